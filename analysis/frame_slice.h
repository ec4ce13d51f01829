#pragma once
// How much a search run frame by frame in the game looks at in one frame.

#include <algorithm>
#include <cstdint>

namespace quorvell::analysis {

// `perFrame` positions in a frame of 1/60 s, and as many more in a longer frame: a window that
// draws 12 frames a second while nothing but the scenery moves (results standing still, a hand
// waiting for a tap) then finishes a search in the same time as one drawing every frame. Up to
// five frames' worth, so that a stalled frame never turns into one long search. A count, not a
// time: the same frames look at the same positions on every machine.
inline int64_t PositionsForFrame(int64_t perFrame, float deltaTime) {
    constexpr float kFrame = 1.f / 60;
    constexpr float kMostFrames = 5;
    const float frames = std::clamp(deltaTime / kFrame, 1.f, kMostFrames);
    return static_cast<int64_t>(static_cast<float>(perFrame) * frames);
}

}  // namespace quorvell::analysis
