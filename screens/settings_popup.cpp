/*
 * Connects the settings controls to the stored options. Opening copies the options into the
 * controls silently, and each control's action writes its option straight back through
 * PlayerOptions. Volume changes are also passed to the sound controller, and language changes go
 * through the language controller.
 */
#include "screens/settings_popup.h"

#include <algorithm>
#include <cctype>

#include "platform/engine.h"
#include "presentation/language_controller.h"
#include "presentation/player_options.h"
#include "presentation/sound_controller.h"
#include "presentation/text_controller.h"
#include "screens/popup_manager.h"

namespace quorvell {

namespace {
// A control the layout lacks is skipped. Setting it without notification keeps the act of showing
// an option from storing it again.
void Show(const Ref<Toggle>& toggle, bool on) {
    if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}
void Show(const Ref<Slider>& slider, float value) {
    if (Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}
}  // namespace

std::string SettingsPopup::LanguageNameKey(const std::string& code) {
    std::string key = "language" + code;
    // "language" has 8 characters, so index 8 is the first letter of the code. An empty code
    // leaves the key at 8 characters and is not touched. The cast is needed because toupper is
    // undefined for negative char values.
    if (key.size() > 8) key[8] = char(std::toupper(static_cast<unsigned char>(key[8])));
    return key;
}

void SettingsPopup::OnEnable() {
    const PlayerOptions options(engine());
    Show(musicSlider, options.MusicVolume());
    Show(effectsSlider, options.EffectsVolume());
    Show(fourColoursToggle, options.FourColours());
    Show(largeIndicesToggle, options.LargeIndices());
    Show(leftHandedToggle, options.LeftHanded());
    Show(reducedMotionToggle, options.ReducedMotion());
    ShowLanguage();
}

void SettingsPopup::SetMusicVolume(float volume) {
    PlayerOptions(engine()).SetMusicVolume(volume);
    // SetVolumes is given no value, so the new volume is stored before the call.
    if (SoundController* sound = SoundController::instance()) sound->SetVolumes();
}

void SettingsPopup::SetEffectsVolume(float volume) {
    PlayerOptions(engine()).SetEffectsVolume(volume);
    if (SoundController* sound = SoundController::instance()) sound->SetVolumes();
}

// This switch and the three below just store the option; this class calls nothing else for them.
void SettingsPopup::SetFourColours(bool on) {
    PlayerOptions(engine()).SetFourColours(on);
}
void SettingsPopup::SetLargeIndices(bool on) {
    PlayerOptions(engine()).SetLargeIndices(on);
}
void SettingsPopup::SetLeftHanded(bool on) {
    PlayerOptions(engine()).SetLeftHanded(on);
}
void SettingsPopup::SetReducedMotion(bool on) {
    PlayerOptions(engine()).SetReducedMotion(on);
}

void SettingsPopup::StepLanguage(int step) {
    LanguageController* language = LanguageController::instance();
    if (!language) {
        engine().log().Error(DebugName() + ": no language controller to choose a language");
        return;
    }
    const auto& all = LanguageController::kLanguages;
    const auto at = std::find(all.begin(), all.end(), language->language());
    const int count = int(all.size());
    // A language not in the list counts as the first, so stepping forward from it gives the
    // second.
    const int index = at == all.end() ? 0 : int(at - all.begin());
    // Adding count keeps the index from going negative, as % keeps the sign in C++. With five
    // languages, back from 0 gives (0 - 1 + 5) % 5 = 4, and forward from 4 gives (4 + 1 + 5) % 5 =
    // 0.
    language->ChooseLanguage(all[size_t((index + step % count + count) % count)]);
    ShowLanguage();
}

void SettingsPopup::ShowLanguage() {
    LanguageController* language = LanguageController::instance();
    Text* name = languageName.get();
    if (!language || !name) return;
    auto* caption = name->gameObject().GetComponent<TextController>();
    if (!caption) return;
    // The caption gets a text key, not the name itself; SetText then refreshes what is shown.
    caption->text = LanguageNameKey(language->language());
    caption->SetText();
}

void SettingsPopup::Close() {
    PopupManager* popups = PopupManager::instance();
    if (!popups) return;
    // Must come before the pause popup opens: ClosePopup hides the popup opened last, which would
    // otherwise be the pause popup. The timer is not touched here, so after a pause it stays
    // stopped.
    popups->ClosePopup();
    if (returnToPause) popups->OpenPausePopup();
}

}  // namespace quorvell
