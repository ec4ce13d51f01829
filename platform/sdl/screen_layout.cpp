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

PixelRect ScreenToWindow(const ScreenLayout& layout, const Rect& screenRect) {
    const PixelRect& s = layout.screen;
    const double left = s.x + double(screenRect.x);
    const double top = s.y + double(s.h) - (double(screenRect.y) + screenRect.height);
    const double l = std::floor(left + 0.5), t = std::floor(top + 0.5);
    const double r = std::floor(left + screenRect.width + 0.5);
    const double b = std::floor(top + screenRect.height + 0.5);
    // Far-off rectangles (a scrolled layer, a stray tween) must not overflow int.
    auto clampi = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e8, 1e8)) : 0; };
    return {clampi(l), clampi(t), clampi(r) - clampi(l), clampi(b) - clampi(t)};
}

}  // namespace quorvell
