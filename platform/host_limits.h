#pragma once
// Bounds every host of the engine keeps to (the desktop window, the headless host).

namespace quorvell {

// The longest time step of one frame, in seconds. The window clamps a longer gap between
// frames (a dragged window, a debugger) to it so that the game is not flung forward; the
// headless host refuses a longer step, so a scenario or recording cannot ask for more than
// the game ever gets.
inline constexpr float kMaxFrameStep = 0.1f;

// The largest screen side in pixels a host accepts (8K is 7680): a screenshot of the largest
// screen takes 256 MiB.
inline constexpr int kMaxScreenSide = 8192;

}  // namespace quorvell
