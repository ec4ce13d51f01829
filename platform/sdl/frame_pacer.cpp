#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace quorvell {

FramePacer::FramePacer(int refreshRate) : interval_(1.0 / std::clamp(refreshRate, 20, 500)) {}

float FramePacer::BeginFrame(double now) {
    float step = float(interval_);
    if (started_) step = float(std::clamp(now - frameStart_, 0.0, double(kMaxStep)));
    if (!started_) lastInput_ = now;  // the start counts as input: the game is new on screen
    started_ = true;
    frameStart_ = now;
    return step;
}

double FramePacer::EndFrame(bool changed, bool input, bool lively) {
    if (input) lastInput_ = frameStart_;
    if (lively) {
        if (frameStart_ - lastLively_ <= kLivelyWindow) movingUntil_ = frameStart_ + kLivelyWindow;
        lastLively_ = frameStart_;
    }
    stillFrames_ = changed || input ? 0 : stillFrames_ + 1;
    int refreshes = stillFrames_ < 30 ? 1 : stillFrames_ < 120 ? 2 : 4;
    const bool moving = lively || frameStart_ < movingUntil_;
    if (watched() && !moving) refreshes = std::max(refreshes, kWatchedRefreshes);
    due_ = frameStart_ + interval_ * refreshes;
    return due_;
}

double FramePacer::InputArrived() {
    stillFrames_ = 0;
    lastInput_ = frameStart_;
    due_ = std::min(due_, frameStart_ + interval_);
    return due_;
}

}  // namespace quorvell
