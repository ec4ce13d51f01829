/*
 * Turns SDL mouse and finger events into the engine's pointer events, one event per call.
 * Translate takes the position from the event, scales it to drawable pixels with FromPoints for
 * the mouse or FromUnit for a finger, and passes it to Make, which maps it through the layout. The
 * only state kept between calls is mouseDown_; fingers leave none behind.
 */
#include "platform/sdl/input.h"

namespace quorvell {

namespace {

// In a window 400 points and 800 pixels wide the scale is 2, so x = 10 gives (10 + 0.5) * 2 = 21.
// A point size of zero or less divides by 1 instead.
Vec2 FromPoints(int x, int y, const WindowMetrics& w) {
    // The centre of the pixel under the mouse.
    const float sx = float(w.pixelWidth) / float(w.pointWidth > 0 ? w.pointWidth : 1);
    const float sy = float(w.pixelHeight) / float(w.pointHeight > 0 ? w.pointHeight : 1);
    return {(float(x) + 0.5f) * sx, (float(y) + 0.5f) * sy};
}

Vec2 FromUnit(float x, float y, const WindowMetrics& w) {
    return {x * float(w.pixelWidth), y * float(w.pixelHeight)};
}

ScreenPointer Make(PointerPhase phase, int id, Vec2 windowPixel, const ScreenLayout& layout) {
    const Vec2 p = WindowToScreenTopDown(layout, windowPixel);
    return {phase, id, p.x, p.y};
}

}  // namespace

std::optional<ScreenPointer> PointerInput::Translate(const SDL_Event& event,
                                                     const WindowMetrics& window,
                                                     const ScreenLayout& layout) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Only pairs reach the engine: a second down or an up without a down is dropped.
            if (down == mouseDown_) return std::nullopt;
            mouseDown_ = down;
            return Make(down ? PointerPhase::Down : PointerPhase::Up, 0,
                        FromPoints(b.x, b.y, window), layout);
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            // The stored flag decides, not the button state in the event, so after Reset motion is
            // dropped until the next press.
            if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            return Make(PointerPhase::Drag, 0, FromPoints(m.x, m.y, window), layout);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Drag;
            // The + 1 keeps SDL's finger 0 apart from the mouse, which is pointer 0.
            return Make(phase, int(f.fingerId + 1), FromUnit(f.x, f.y, window), layout);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace quorvell
