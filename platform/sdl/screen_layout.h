#pragma once
// Where the engine's screen sits in the window, and the conversions between window pixels
// (origin top-left, y down) and engine screen pixels (origin bottom-left, y up).
//
// The engine's screen is the whole drawable area of the window, whatever orientations the
// current screen allows: a desktop window does not rotate, its shape is the player's choice,
// so the game lays out for that shape exactly as the headless host does for a screen of the
// same size. Pure arithmetic, no SDL.

#include "platform/math.h"

namespace quorvell {

// A rectangle of whole window pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ScreenLayout {
    int windowWidth = 1, windowHeight = 1;  // drawable pixels
    PixelRect screen;                       // the engine's screen inside the window
    bool operator==(const ScreenLayout&) const = default;
};

// The layout a window of this drawable size gets: all of it.
ScreenLayout LayoutForWindow(int windowWidth, int windowHeight);

// An engine screen of the given size centred in the window (how a frame is drawn while a
// new screen size waits for the next step).
ScreenLayout CentredLayout(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

// A window point (drawable pixels, y down) in engine screen pixels, y up. Points outside the
// screen area map outside the engine's screen.
Vec2 WindowToScreen(const ScreenLayout& layout, Vec2 windowPoint);
// The same point in the screen's own pixels with the origin at its top-left corner, y down
// (what the engine's input seam takes).
Vec2 WindowToScreenTopDown(const ScreenLayout& layout, Vec2 windowPoint);

// A rectangle of engine screen space in window pixels; edges are rounded separately so that
// rectangles that meet on screen meet in the window.
PixelRect ScreenToWindow(const ScreenLayout& layout, const Rect& screenRect);
// The same for a rectangle that moves by itself (scrolling scenery): its left and top edges
// rounded and its size rounded up, so that the size in pixels never depends on where it is.
// Edges rounded separately would make a scrolling layer a pixel wider at every other
// position, and each width a picture of its own to make, keep and repaint whole. Two such
// rectangles that meet on screen overlap by at most a pixel in the window.
PixelRect ScreenToWindowKeepingSize(const ScreenLayout& layout, const Rect& screenRect);

}  // namespace quorvell
