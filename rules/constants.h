#pragma once
// The game's constants and enumerations that a hand's rules need: the game types, the suits
// of the card codes, the packs and jokers of a hand and its time limit.

namespace quorvell {

struct Constants {
    enum class GameType : int { Tutorial = 0, SinglePlay = 1, MultiPlay = 2 };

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
