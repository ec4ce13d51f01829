#pragma once
// When frames run and how long each step is.
//
// A frame's step is the time measured since the previous frame, clamped to kMaxStep (the
// engine's kMaxFrameStep), or for a frame planned further off to that wait and a refresh, so
// that a stall (a dragged window, a debugger) does not fling the game forward. Frames are due at the display's rate; after half a second in which nothing on
// screen changed and no input came, every other refresh, and after two seconds every fourth,
// so an idle window costs little
// (a short still spell, such as a scene loading behind a still picture, runs at full rate).
// A change or input brings frames back to the display's rate at once. Two seconds after the
// last input the game is being watched, not played: while only the scenery, the clock and
// the idle loops (the mascot's six pictures a second) change, a frame runs when the next of
// those looks is due (the loop's next picture, the clock's next second, both told by the
// frame before), a little after it so that the step reaches it, and at least every
// kWatchedLongest for the scenery's steps; the mascot alone then costs six frames a second.
// Such a frame may come later than kMaxStep: its time is stepped in parts no longer than that
// (Steps). A lively change (anything else) is looked at again one refresh later; a second one
// within kLivelyWindow is motion (a card or key flying, an award counting up, a one-shot
// flip-book), and frames stay at the display's rate until kLivelyWindow passes without one.
// A lone change, such as the clock's next second, costs that one frame.
// Pure arithmetic on times in seconds; the host does the waiting.

#include "platform/host_limits.h"

namespace quorvell {

class FramePacer {
  public:
    static constexpr float kMaxStep = kMaxFrameStep;
    static constexpr double kWatchedAfter = 2.0;  // seconds without input
    static constexpr double kWatchedLongest = 0.2;  // seconds between watched frames, at most
    static constexpr double kDueMargin = 0.6;        // refreshes after a look is due
    static constexpr double kNoLookDue = 1e9;
    static constexpr double kLivelyWindow = 0.15;  // seconds: the slowest one-shot's picture

    explicit FramePacer(int refreshRate);

    // The frame starting at `now`: the time it steps, up to kMaxStep past the wait planned.
    float BeginFrame(double now);
    // How many equal engine steps, none longer than kMaxStep, a frame's time is run in.
    static int Steps(float frameStep);
    // The frame is over: whether its picture changed, whether input came during it, whether
    // the change was lively (more than the scenery, the clock and idle loops) and in how many
    // seconds the next of those looks is due. Returns when the next frame is due.
    double EndFrame(bool changed, bool input, bool lively = false,
                    double nextLookDueIn = kNoLookDue);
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
