#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace quorvell {

FramePacer::FramePacer(int refreshRate) : interval_(1.0 / std::clamp(refreshRate, 20, 500)) {}

float FramePacer::BeginFrame(double now) {
    float step = float(interval_);
    // A stall (a dragged window, a debugger) is not stepped past the planned wait.
    const double longest = std::max(double(kMaxStep), due_ - frameStart_ + interval_);
    if (started_) step = float(std::clamp(now - frameStart_, 0.0, longest));
    if (!started_) lastInput_ = now;  // the start counts as input: the game is new on screen
    started_ = true;
    frameStart_ = now;
    return step;
}

int FramePacer::Steps(float frameStep) {
    int steps = std::max(1, int(std::ceil(double(frameStep) / double(kMaxStep))));
    // As the engine gets it: a float quotient that rounds up past the cap takes one step more.
    while (frameStep / float(steps) > kMaxStep) ++steps;
    return steps;
}

double FramePacer::EndFrame(bool changed, bool input, bool lively, double nextLookDueIn) {
    if (input) lastInput_ = frameStart_;
    if (lively) {
        if (frameStart_ - lastLively_ <= kLivelyWindow) movingUntil_ = frameStart_ + kLivelyWindow;
        lastLively_ = frameStart_;
    }
    stillFrames_ = changed || input ? 0 : stillFrames_ + 1;
    int refreshes = stillFrames_ < 30 ? 1 : stillFrames_ < 120 ? 2 : 4;
    const bool moving = lively || frameStart_ < movingUntil_;
    due_ = frameStart_ + interval_ * refreshes;
    if (watched() && !moving)
        due_ = frameStart_ + std::clamp(nextLookDueIn + kDueMargin * interval_, interval_,
                                        kWatchedLongest);
    return due_;
}

double FramePacer::InputArrived() {
    stillFrames_ = 0;
    lastInput_ = frameStart_;
    due_ = std::min(due_, frameStart_ + interval_);
    return due_;
}

}  // namespace quorvell
