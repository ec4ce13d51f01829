/*
 * Links the pause controls to the sound controller, the timer and the popup navigator. OnEnable
 * loads the current values and stops the timer. Both sound controls end in SetVolume, which takes
 * the slider as the truth. ClosePopup is the one action here that sets the timer running again.
 */
#include "screens/pause_popup.h"

#include <string>

#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/sdk.h"
#include "presentation/sound_button.h"
#include "presentation/sound_controller.h"
#include "screens/popup_manager.h"

namespace quorvell {

void PausePopup::OnEnable() {
    // Shown without running their actions: opening the popup changes no setting.
    if (SoundController* sound = SoundController::instance(); sound && volumeSlider)
        volumeSlider->SetValueWithoutNotify(sound->VolumeLevel());
    if (soundButton && SoundController::instance()) soundButton->SetToggle();
    if (timer) timer->isPlaying = false;
    if (scoreText && scoreBoard) scoreText->text = std::to_string(scoreBoard->score);
}

void PausePopup::SetSound(bool on) {
    if (SoundController* sound = SoundController::instance()) sound->SetSoundSettings(on);
    // Moved silently so that the slider's own action does not run as well; the call below does the
    // work, reading the value just set.
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
    SetVolume();
}

void PausePopup::SetVolume() {
    SoundController* sound = SoundController::instance();
    if (!sound || !volumeSlider) {
        engine().log().Error(DebugName() + ": needs a volume slider and a sound controller");
        return;
    }
    // Dragging from 0 to 0.4 sets the level to 0.4 but leaves the sound setting off, since neither
    // exact end was reached.
    const float v = volumeSlider->value();
    // The toggle is refreshed whenever the sound setting flips, so that it always agrees.
    if (v == 1.0f) {
        sound->SetSoundSettings(true);
        if (soundButton) soundButton->SetToggle();
    } else if (v == 0.0f) {
        sound->SetSoundSettings(false);
        if (soundButton) soundButton->SetToggle();
    }
    engine().log().Debug("volume " + std::to_string(v));
    sound->SetVolumeLevel(v);
    oldValue = v;
}

void PausePopup::ClosePopup() {
    // With no clockHeldByTutorial set, the clock counts as not held and runs again.
    if (timer && !(clockHeldByTutorial && clockHeldByTutorial())) timer->isPlaying = true;
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup();
}

void PausePopup::OpenGameRules() {
    PopupManager* popups = PopupManager::instance();
    if (!popups) return;
    // This is the navigator's ClosePopup, not this class's own, so the timer stays stopped while
    // the tips are read.
    popups->ClosePopup();
    popups->OpenTips();
}

void PausePopup::OpenSettings() {
    if (PopupManager* popups = PopupManager::instance()) popups->OpenSettings(true);
}

void PausePopup::OpenPrivacyPolicy() {
    engine().sdks().publisher->ShowPrivacySettings();
}

void PausePopup::EndGame() {
    // The hand ends while the popup is still up; the close that follows hides whichever popup was
    // opened last by then.
    if (endHand) endHand();
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup();
}

}  // namespace quorvell
