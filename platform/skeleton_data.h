#pragma once
// Skeleton data for the skeletal-animation stand-in: a set of named animations, each with a
// duration and the frames the renderer shows over that duration (a flip-book: frame i covers
// the i-th equal slice of the animation's time). A display with no frames for an animation
// shows its setup picture.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace quorvell {

struct SkeletonAnimationData {
    std::string name;
    float duration = 1.0f;  // seconds
    std::vector<SpritePtr> frames;
};

struct SkeletonData {
    std::string name;
    SpritePtr setupPose;  // shown when no animation is set
    std::map<std::string, SkeletonAnimationData> animations;

    const SkeletonAnimationData* Find(const std::string& animation) const {
        auto it = animations.find(animation);
        return it == animations.end() ? nullptr : &it->second;
    }
};
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace quorvell
