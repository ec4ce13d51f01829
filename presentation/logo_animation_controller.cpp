/*
 * Defers the logo's start: PlayAnimation only raises a flag, and the first Update that finds a
 * display set restarts the animation and lowers it.
 */
#include "presentation/logo_animation_controller.h"

#include "platform/engine.h"

namespace quorvell {

void LogoAnimationController::PlayAnimation() {
    isPlaying_ = true;
    engine().log().Debug("ANIMATION PROBLEM 2 " + (skeletonAnimation
                                                       ? skeletonAnimation->gameObject().name()
                                                       : std::string("(no display)")));
}

void LogoAnimationController::Update(float) {
    // The flag stays up while no display is set, so the request waits instead of being lost.
    if (!isPlaying_ || !skeletonAnimation) return;
    skeletonAnimation->SetAnimation(0, "animation", false);
    skeletonAnimation->freeze = false;
    isPlaying_ = false;
}

void LogoAnimationController::StopAnimation() {
    if (!skeletonAnimation) return;
    skeletonAnimation->freeze = true;
    skeletonAnimation->SetAnimation(0, "animation", false);
}

}  // namespace quorvell
