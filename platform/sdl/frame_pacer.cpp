#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace quorvell {

FramePacer::FramePacer(int refreshRate) : interval_(1.0 / std::clamp(refreshRate, 20, 500)) {}

float FramePacer::BeginFrame(double now) {
    float step = float(interval_);
    if (started_) step = float(std::clamp(now - frameStart_, 0.0, double(kMaxStep)));
    started_ = true;
    frameStart_ = now;
    return step;
}

double FramePacer::EndFrame(bool changed, bool input) {
    stillFrames_ = changed || input ? 0 : stillFrames_ + 1;
    const int refreshes = stillFrames_ < 30 ? 1 : stillFrames_ < 120 ? 2 : 4;
    due_ = frameStart_ + interval_ * refreshes;
    return due_;
}

double FramePacer::InputArrived() {
    stillFrames_ = 0;
    due_ = std::min(due_, frameStart_ + interval_);
    return due_;
}

}  // namespace quorvell
