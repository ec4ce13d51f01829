#pragma once
// When frames run and how long each step is.
//
// A frame's step is the time measured since the previous frame, clamped to kMaxStep (the
// engine's kMaxFrameStep) so that a stall (a dragged window, a debugger) does not fling the
// game forward. Frames are due at the display's rate; after half a second in which nothing on
// screen changed and no input came, every other refresh, and after two seconds every fourth,
// so an idle window costs little
// (a short still spell, such as a scene loading behind a still picture, runs at full rate).
// A change or input brings frames back to the display's rate at once. Two seconds after the
// last input the game is being watched, not played: while only the scenery, the clock and
// the idle loops (the mascot's six pictures a second) change, frames run at every fifth
// refresh, twelve a second at 60 Hz, two for each of the mascot's pictures. A lively change
// (anything else) is looked at again one refresh later; a second one within kLivelyWindow
// is motion (a card or key flying, an award counting up, a one-shot flip-book), and frames
// stay at the display's rate until kLivelyWindow passes without one. A lone change, such as
// the clock's next second, costs that one frame.
// Pure arithmetic on times in seconds; the host does the waiting.

#include "platform/host_limits.h"

namespace quorvell {

class FramePacer {
  public:
    static constexpr float kMaxStep = kMaxFrameStep;
    static constexpr double kWatchedAfter = 2.0;  // seconds without input
    static constexpr int kWatchedRefreshes = 5;
    static constexpr double kLivelyWindow = 0.15;  // seconds: the slowest one-shot's picture

    explicit FramePacer(int refreshRate);

    // The frame starting at `now`: its time step.
    float BeginFrame(double now);
    // The frame is over: whether its picture changed, whether input came during it and
    // whether the change was lively (more than the scenery, the clock and idle loops).
    // Returns when the next frame is due.
    double EndFrame(bool changed, bool input, bool lively = false);
    // Input arrived while waiting: the next frame is due no later than one refresh after the
    // last one started. Returns the new due time.
    double InputArrived();
    // For a host called back once per display refresh (a browser): whether to run a frame
    // now. Refreshes come with some jitter, so a frame due within half a refresh runs now;
    // the first frame is always due.
    bool DueAtRefresh(double now) const { return !started_ || now >= due_ - interval_ * 0.5; }

    double interval() const { return interval_; }
    // Whether the frame begun last comes two seconds or more after the last input (or the
    // start): the game is being watched, not played.
    bool watched() const { return started_ && frameStart_ - lastInput_ >= kWatchedAfter; }

  private:
    double interval_;
    double frameStart_ = 0;
    double due_ = 0;
    bool started_ = false;
    int stillFrames_ = 0;
    double lastInput_ = 0;
    double lastLively_ = -1e9;
    double movingUntil_ = -1e9;
};

}  // namespace quorvell
