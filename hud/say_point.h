#pragma once
// One floating score text: "+N" pops in at its start, grows, flies to its target, fades and
// only then raises ScoreUpdate with its award, so the score display adds the points on
// landing. Busy (isPlaying) from Say until the end of its fade; the controller's pools reuse
// free ones.

#include "platform/graphics.h"
#include "platform/object.h"
#include "rules/score_data.h"

namespace quorvell {

class SayPoint : public Component {
  public:
    Ref<Text> sayText;       // a child of this object
    Ref<GameObject> target;  // flight destination, set before each use
    bool isPlaying = false;
    Vec2 firstPosition;  // rest anchored position of sayText, taken at the first start

    // Flies one award; the move takes moveTime seconds, the fade 0.3 s after it.
    void Say(const ScoreData& scoreData, float moveTime);
    // Back to rest: invisible, empty, at firstPosition, unscaled.
    void ResetText();

    void OnEnable() override { ResetText(); }
    void Start() override;
};

}  // namespace quorvell
