#pragma once
// The controls of one pause popup variant: the sound toggle and the volume slider, the score,
// and the ways out (resume, the game rules, the privacy settings, ending the hand). The
// countdown is held from the moment the variant shows until the popup is closed or the hand
// ends; opening the game rules hands the hold on to the tips popup.
//
// Volume steps: sound switches on only when the slider reaches exactly 1 and off only at
// exactly 0; a value between changes the volume alone. The toggle moves the slider to an end.

#include <functional>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class ScoreBoard;
class SoundButton;
class Timer;

class PausePopup : public Component {
  public:
    // Set in the scene.
    Ref<SoundButton> soundButton;
    Ref<Slider> volumeSlider;
    Ref<Text> scoreText;
    Ref<ScoreBoard> scoreBoard;
    Ref<Timer> timer;
    // The hand being paused (the board lies above this layer): ending it from the popup, and
    // whether the tutorial holds its clock, so that closing the popup leaves it still.
    std::function<void()> endHand;
    std::function<bool()> clockHeldByTutorial;

    // The controls' actions.
    void SetSound(bool on);
    void SetVolume();
    void ClosePopup();
    void OpenGameRules();
    // The settings popup in this one's place; the countdown stays held, and closing the
    // settings comes back here.
    void OpenSettings();
    void OpenPrivacyPolicy();
    void EndGame();

    // Start-up step: the slider shows the stored volume, the countdown is held and the score
    // shown.
    void OnEnable() override;

  private:
    float oldValue = 0;  // the slider value after the last volume change
};

}  // namespace quorvell
