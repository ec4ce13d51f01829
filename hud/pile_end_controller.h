#pragma once
// The banner for a cleared pile: the picture for the n-th pile cleared this hand grows from a
// fifth of its size while fading in (0.3 s), sounds at full size (0.6 s), swells to 1.3 times
// while fading out (to 1.2 s). Piles cleared meanwhile queue up and show one after another.
// The banners belong to the hand: CancelAll puts the showing one away at once and drops the
// waiting ones (a new deal, leaving the screen).

#include <vector>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class PileEndController : public Component {
  public:
    // Set in the scene.
    std::vector<SpritePtr> sprites;  // index n - 1: the banner for the n-th pile; at least 7
    Ref<Image> image;                // the banner

    Vec2 defaultPosition;             // the banner's anchored position when it became active
    std::vector<int> endedPilesList;  // waiting counts, oldest first; the first is showing
    bool isPlaying = false;

    // Queues the banner for the endedPiles-th pile cleared this hand (1 to 7).
    void AnimatePileEnd(int endedPiles);

    // Whether a banner shows or waits.
    bool Busy() const { return isPlaying || !endedPilesList.empty(); }
    void CancelAll();

    void OnEnable() override;
    void OnDisable() override { CancelAll(); }

  private:
    // Starts the first waiting banner unless one is showing.
    void AnimationQue();
    void ResetPosition();
};

}  // namespace quorvell
