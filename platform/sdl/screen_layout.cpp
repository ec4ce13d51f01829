/*
 * Maps between window pixels and engine screen pixels through one ScreenLayout, which holds the
 * window size and the screen's rectangle inside it. Layouts are built first, with sizes raised to
 * at least 1, and the conversions then only read them. Both rectangle conversions flip y, round in
 * double and share one clamping helper.
 */
#include "platform/sdl/screen_layout.h"

#include <algorithm>
#include <cmath>

namespace quorvell {

ScreenLayout LayoutForWindow(int windowWidth, int windowHeight) {
    return CentredLayout(windowWidth, windowHeight, windowWidth, windowHeight);
}

ScreenLayout CentredLayout(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    ScreenLayout layout;
    layout.windowWidth = std::max(1, windowWidth);
    layout.windowHeight = std::max(1, windowHeight);
    layout.screen.w = std::max(1, screenWidth);
    layout.screen.h = std::max(1, screenHeight);
    // A screen larger than the window gets a negative origin: 160 wide in a window of 100 starts
    // at -30.
    layout.screen.x = (layout.windowWidth - layout.screen.w) / 2;
    layout.screen.y = (layout.windowHeight - layout.screen.h) / 2;
    return layout;
}

Vec2 WindowToScreen(const ScreenLayout& layout, Vec2 windowPoint) {
    const PixelRect& s = layout.screen;
    return {windowPoint.x - float(s.x), float(s.y + s.h) - windowPoint.y};
}

Vec2 WindowToScreenTopDown(const ScreenLayout& layout, Vec2 windowPoint) {
    const PixelRect& s = layout.screen;
    return {windowPoint.x - float(s.x), windowPoint.y - float(s.y)};
}

namespace {

// Far-off rectangles (a scrolled layer, a stray tween) must not overflow int.
int ClampToInt(double v) {
    // A NaN passes through std::clamp, and converting it to int is undefined, hence the finite
    // test first.
    return std::isfinite(v) ? int(std::clamp(v, -1e8, 1e8)) : 0;
}

PixelRect WindowEdges(double l, double t, double r, double b) {
    return {ClampToInt(l), ClampToInt(t), ClampToInt(r) - ClampToInt(l),
            ClampToInt(b) - ClampToInt(t)};
}

}  // namespace

PixelRect ScreenToWindow(const ScreenLayout& layout, const Rect& screenRect) {
    const PixelRect& s = layout.screen;
    const double left = s.x + double(screenRect.x);
    // The rectangle's top is its y plus height, measured up from the screen's bottom edge: in a
    // screen 100 high at window y 0, y 10 and height 20 give 70.
    const double top = s.y + double(s.h) - (double(screenRect.y) + screenRect.height);
    return WindowEdges(std::floor(left + 0.5), std::floor(top + 0.5),
                       std::floor(left + screenRect.width + 0.5),
                       std::floor(top + screenRect.height + 0.5));
}

PixelRect ScreenToWindowKeepingSize(const ScreenLayout& layout, const Rect& screenRect) {
    const PixelRect& s = layout.screen;
    const double left = std::floor(s.x + double(screenRect.x) + 0.5);
    const double top =
        std::floor(s.y + double(s.h) - (double(screenRect.y) + screenRect.height) + 0.5);
    // A size a rounding error above a whole number of pixels stays that number.
    constexpr double kSlack = 1e-3;
    // A width of 10.0005 gives 10 and one of 10.2 gives 11.
    return WindowEdges(left, top, left + std::ceil(double(screenRect.width) - kSlack),
                       top + std::ceil(double(screenRect.height) - kSlack));
}

}  // namespace quorvell
