#pragma once
// Game and layout constants and the game's enumerations.

#include "bus/notification_type.h"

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

    using NotificationType = quorvell::NotificationType;

    enum class SoundType : int { Multiplier = 0, Unlock = 1, Score = 2, LogoSound = 3 };

    enum class DudeStates : int { Smell = 0, Drink = 1, Laught = 2, Spit = 3 };

    static constexpr int DECKS = 2;
    static constexpr int JOKERS = 2;
    static constexpr float TIMELIMIT = 300.0f;

    // Layout, in canvas units.
    static constexpr float CARDWIDTH_LANDSCAPE = 130, CARDHEIGHT_LANDSCAPE = 162;
    static constexpr float CARDWIDTH_PORTRAIT = 130, CARDHEIGHT_PORTRAIT = 162;
    static constexpr float CARDWIDTH_PORTRAIT_EXTRA = 178, CARDHEIGHT_PORTRAIT_EXTRA = 223;
    static constexpr float DECK_CARDWIDTH_LANDSCAPE = 178, DECK_CARDHEIGHT_LANDSCAPE = 223;
    static constexpr float DECK_CARDWIDTH_PORTRAIT = 178, DECK_CARDHEIGHT_PORTRAIT = 223;
    static constexpr float CARD_TOP_OFFSET = 175;
    static constexpr float CARD_GAP_VERTICAL_LANDSCAPE = 35, CARD_GAP_VERTICAL_PORTRAIT = 25;
    static constexpr float CARD_GAP_HORIZANTAL_LANDSCAPE = 25, CARD_GAP_HORIZANTAL_PORTRAIT = 8;
    static constexpr float PORTRAIT_DECK_CARD_GAP = 3;
    static constexpr float LEFTOFFSET = 240;
    static constexpr float TOPOFFSET = 55;
    static constexpr float DECK_GAP = 100;
};

}  // namespace quorvell
