#pragma once
// Where a hand's cards sit, in canvas units: the pile and deck card sizes for each orientation
// (pile cards grow on squarer screens), the steps and gaps between them and the offsets of the
// board. Used by the board's layout, the card's hit rectangle, the floating points and the
// undo button.

namespace quorvell {

struct LayoutConstants {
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
