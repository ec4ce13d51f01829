#pragma once
// Ambient motion (platform/ambient.h) shown in steps while nobody touches the window.
//
// Slow scenery crosses a pixel at a different moment in every layer, and a full-width layer
// that moves by a pixel repaints most of the window. While the window is only watched, the
// hold keeps every ambient item where it was last shown until one of them is a step away from
// it (kStepPixels on a window 540 pixels across, more on a larger one in proportion: the same
// look and the same few repaints a second at any size); then all of them step to where the
// engine has them, together, so that one repaint moves the whole landscape. Any other change to the
// ambient items (a picture, a size, a colour, an item more or fewer) shows at once, and so does
// everything while the player is at the window. Bookkeeping on draw lists only: the host says when
// to hold.

#include <cstddef>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace quorvell {

class AmbientHold {
  public:
    static constexpr int kStepPixels = 2;
    static constexpr int kStepWindowSide = 540;

    // The step on a screen of this layout: in proportion to its shorter side.
    static int StepPixels(const ScreenLayout& layout);

    // With `hold`, moves the list's ambient items back to where they were last shown unless
    // it is time for them to step; otherwise the list is what is shown. Returns whether the
    // list was changed (and hashed again).
    bool Apply(DrawList& list, bool hold);

  private:
    struct Shown {
        DrawItem::Kind kind;
        PixelRect rect;
        const void* source;
        Rgba8 color;
        bool flipX, flipY;
    };
    static Shown Describe(const DrawItem& item);
    // Whether the list's ambient items are those shown, each at most moved, and how far the
    // farthest has moved.
    bool SameItems(const DrawList& list, int& farthest) const;
    void Remember(const DrawList& list);

    std::vector<size_t> ambient_;  // indices of the list's ambient items
    std::vector<Shown> shown_;
};

}  // namespace quorvell
