#pragma once
// SDL input events as pointer events for the engine's input seam.
//
// - The mouse is one pointer (id 0): left button down, motion while it is held, left button up.
// - Each touch finger is its own pointer (SDL finger id + 1).
// - SDL also reports a touch as mouse events (which = SDL_TOUCH_MOUSEID) and may report the
//   mouse as touches (touchId = SDL_MOUSE_TOUCHID); those copies are dropped, so a tap is
//   never counted twice.
// Positions go from window points (mouse) or the window's unit square (touch) to drawable
// pixels, then through the ScreenLayout into the engine's screen pixels, origin at the top-left
// and y down, as the input seam takes them.

#include <optional>

#include <SDL.h>

#include "platform/input_seam.h"
#include "platform/sdl/screen_layout.h"

namespace quorvell {

// The window's size in points (mouse coordinates) and in drawable pixels; they differ on
// high-DPI displays.
struct WindowMetrics {
    int pointWidth = 1, pointHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

class PointerInput {
  public:
    // The pointer event for an SDL event, or none (not a pointer event, a copy, another
    // button, motion with no button held). Call on the main thread, once per event, in order.
    std::optional<ScreenPointer> Translate(const SDL_Event& event, const WindowMetrics& window,
                                           const ScreenLayout& layout);

    // Forgets a held mouse button (the window lost the mouse).
    void Reset() { mouseDown_ = false; }

  private:
    bool mouseDown_ = false;
};

}  // namespace quorvell
