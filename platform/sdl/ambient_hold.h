#pragma once
// Ambient motion (platform/ambient.h) shown in steps while nobody touches the window.
//
// Slow scenery crosses a pixel at a different moment in every layer, and a full-width layer
// that moves by a pixel repaints a wide band of the window. While the window is only watched,
// the hold keeps every ambient item where it was last shown until it is a step away from it
// (kStepPixels on a window 540 pixels across, more on a larger one in proportion: the same
// look and the same few repaints a second up to kLargeSide across; beyond that the step grows
// with the window's area, so that a large window, whose pixels are small to the eye, spends on
// a second of steps what one kLargeSide across does, in fewer, longer steps); then it steps to
// where the engine has it, and with it every ambient item whose painted band overlaps its own,
// so that one repaint moves the layers drawn over each other. Any other change to the ambient
// items (a picture, a size, a colour, an item more or fewer) shows at once, and so does
// everything while the player is at the window. Bookkeeping on draw lists only: the host says
// when to hold.

#include <cstddef>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace quorvell {

class AmbientHold {
  public:
    static constexpr int kStepPixels = 2;
    static constexpr int kStepWindowSide = 540;
    static constexpr int kLargeSide = 1080;

    // The step on a screen of this layout: in proportion to its shorter side.
    static int StepPixels(const ScreenLayout& layout);

    // With `hold`, moves the list's ambient items back to where they were last shown unless
    // it is time for them to step; otherwise the list is what is shown. `shownBounds`, one
    // per item of the list, is where each painted when last drawn (the renderer's; without
    // it an item's band is its rectangle). Returns whether the list was changed (and hashed
    // again).
    bool Apply(DrawList& list, bool hold, const std::vector<PixelRect>& shownBounds = {});

  private:
    struct Shown {
        DrawItem::Kind kind;
        PixelRect rect;
        const void* source;
        Rgba8 color;
        bool flipX, flipY;
    };
    static Shown Describe(const DrawItem& item);
    // Whether the list's ambient items are those shown, each at most moved.
    bool SameItems(const DrawList& list) const;
    void Remember(const DrawList& list);

    std::vector<size_t> ambient_;  // indices of the list's ambient items
    std::vector<Shown> shown_;
    std::vector<bool> stepping_;
    std::vector<PixelRect> bands_;
};

}  // namespace quorvell
