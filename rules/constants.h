#pragma once
// The game's constants and enumerations that a hand's rules need: the game types, the suits
// of the card codes, the packs and jokers of a hand and its time limit.
//
// The game types: the tutorial's fixed hand, a local hand (practice, an unseeded deal), a
// tournament match (dealt from the service's random value, its score reported) and the daily
// deal (dealt from its date's value as a match is, reported nowhere; rules/daily_deal.h).

namespace quorvell {

struct Constants {
    enum class GameType : int { Tutorial = 0, SinglePlay = 1, MultiPlay = 2, Daily = 3 };

    enum class SUITS : int {
        SUIT_HEARTS = 0,
        SUIT_DIAMONDS = 1,
        SUIT_SPADES = 2,
        SUIT_CLUBS = 3,
        JOKER = 4
    };

    static constexpr int DECKS = 2;
    static constexpr int JOKERS = 2;
    static constexpr float TIMELIMIT = 300.0f;
};

}  // namespace quorvell
