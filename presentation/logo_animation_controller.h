#pragma once
// The main screen's logo: plays its "animation" once, starting one frame after the screen is
// shown, and rests frozen on its first pose while the screen is away.

#include "platform/object.h"
#include "platform/skeleton.h"

namespace quorvell {

class LogoAnimationController : public Component {
  public:
    Ref<SkeletonAnimation> skeletonAnimation;  // set in the scene

    // Called when the main screen becomes active: the logo starts on the next frame.
    void PlayAnimation();
    // Called when the main screen becomes inactive.
    void StopAnimation();

    void Update(float deltaTime) override;

  private:
    bool isPlaying_ = false;  // a start is pending for the next frame
};

}  // namespace quorvell
