#pragma once
// The game screen's own layout: shows the combo-light variant of the orientation (the combo
// label only in landscape) and keeps the score background 120 units above the score panel,
// every frame, so it follows the panel when the panel moves.

#include "bus/payload.h"
#include "platform/object.h"

namespace quorvell {

class GameScreenManager : public Component {
  public:
    Ref<GameObject> landscapeComboLights;
    Ref<GameObject> portraitComboLights;
    Ref<GameObject> comboLabel;
    Ref<GameObject> scoreBackground;
    Ref<GameObject> scorePanel;
    bool isPortrait = true;

    // Handler of OrientationChanged; the payload is ignored (the orientation is read from
    // OrientationManager).
    void ArrangeScreen(const Payload& obj);

    void OnEnable() override;
    void Start() override { ArrangeScreen({}); }
    void Update(float deltaTime) override;
    void OnDisable() override;

  private:
    // Parts the HUD has not placed are skipped.
    void FollowScorePanel();
};

}  // namespace quorvell
