#pragma once
// The main screen's controller. Each time the screen shows it sets the game type of the next
// hand from the stored "tutorial" flag (the tutorial until it is done, tournament matches
// afterwards), places the sound panel's backdrop, starts the logo and its sound and shows the
// high-score, daily deal and practice controls only once the tutorial is done.

#include <functional>

#include "bus/payload.h"
#include "platform/object.h"

namespace quorvell {

class LogoAnimationController;

class MainscreenController : public Component {
  public:
    // Set in the layout.
    Ref<LogoAnimationController> logoAnimation;
    Ref<GameObject> muteBackground;
    Ref<GameObject> mutePanel;
    Ref<GameObject> highScoresButton;
    Ref<GameObject> practiceButton;
    Ref<GameObject> dailyButton;
    // Places the screen's controls for an orientation (1 portrait, 3 landscape).
    std::function<void(int orientation)> arrangeControls;

    void ArrangeScreen(const Payload& payload);
    // Control actions.
    void PlaySingleGame();       // the game screen, with the game type as it is
    void PlayMultiplayerGame();  // the tutorial hand, or the tournament lobby once it is done
    void PlayPractice();         // a local hand (SinglePlay)
    void OpenDaily();            // the daily deal's popup ("DailyDeal", flow/daily_popup.h)

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ArrangeControls();
};

// The game screen's way back to the main screen, offered in a local hand only.
class BackButton : public Component {
  public:
    void BackToMainScreen();
};

}  // namespace quorvell
