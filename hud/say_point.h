#pragma once
// One floating score text: "+N" pops in at its start, grows, flies to its target, fades and
// only then raises ScoreUpdate with its award, so the score display adds the points on
// landing. Busy (isPlaying) from Say until the end of its fade; the controller's pools reuse
// free ones. Cancel drops the award on its way: no ScoreUpdate, back to rest at once.

#include <optional>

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
    // The award on its way (none when at rest).
    const std::optional<ScoreData>& award() const { return award_; }
    // Drops the award on its way, if any: it never reaches the score display.
    void Cancel();

    void OnEnable() override { ResetText(); }
    void OnDisable() override { Cancel(); }
    void Start() override;

  private:
    void Land();
    std::optional<ScoreData> award_;
};

}  // namespace quorvell
