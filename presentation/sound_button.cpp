/*
 * Keeps the toggle and the stored sound setting in step through the SoundController: SetToggle
 * carries the setting to the toggle, SetSound carries the toggle to the setting and volume.
 */
#include "presentation/sound_button.h"

#include "platform/engine.h"
#include "platform/graphics.h"
#include "presentation/sound_controller.h"

namespace quorvell {

void SoundButton::Awake() {
    Toggle* toggle = gameObject().GetComponent<Toggle>();
    if (toggle && !toggle->onValueChanged) toggle->onValueChanged = [this](bool) { SetSound(); };
}

void SoundButton::SetToggle() {
    Toggle* toggle = gameObject().GetComponent<Toggle>();
    SoundController* sound = SoundController::instance();
    if (!toggle || !sound) {
        engine().log().Error(DebugName() + ": needs a toggle on its object and a sound controller");
        return;
    }
    // With a notification this would run SetSound and overwrite a stored volume of, say, 0.4 with
    // 1.
    toggle->SetIsOnWithoutNotify(sound->SoundSettings());
}

void SoundButton::SetSound() {
    Toggle* toggle = gameObject().GetComponent<Toggle>();
    SoundController* sound = SoundController::instance();
    if (!toggle || !sound) {
        engine().log().Error(DebugName() + ": needs a toggle on its object and a sound controller");
        return;
    }
    const bool on = toggle->isOn();
    sound->SetSoundSettings(on);
    // Switching on may have just started the music at the old stored volume, 0 after a switch-off;
    // this lifts it.
    sound->SetVolumeLevel(on ? 1.0f : 0.0f);
}

}  // namespace quorvell
