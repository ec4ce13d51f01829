/*
 * Reads and writes the options directly in the engine's settings store and keeps no copy, so each
 * read reflects what is stored at that moment. Getters turn an absent or unusable value into a
 * default. Setters store first and raise OptionsChanged afterwards, so a listener that reads back
 * gets the new value. Reduced motion is also handed to the engine's tweens, which is why
 * ApplyMotion must run once before any change is made.
 */
#include "presentation/player_options.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "presentation/language_controller.h"

namespace quorvell {

namespace {
// NaN and infinities give full volume, because std::clamp would let NaN through; 1.7 gives 1 and
// -0.2 gives 0.
float ClampedVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}
}  // namespace

bool PlayerOptions::IsLanguage(const std::string& code) {
    const auto& all = LanguageController::kLanguages;
    return std::find(all.begin(), all.end(), code) != all.end();
}

float PlayerOptions::Volume(const char* key) const {
    // A whole number written by hand ("MusicVolume": 0) counts as that volume.
    const std::optional<SettingValue> stored = engine_.settings().Find(key);
    // Stays 1 when the key is absent or holds neither a float nor an int.
    float volume = 1;
    if (stored && std::holds_alternative<float>(*stored))
        volume = std::get<float>(*stored);
    else if (stored && std::holds_alternative<int>(*stored))
        volume = float(std::get<int>(*stored));
    return ClampedVolume(volume);
}

// An absent key reads as 0, which must differ from onValue for the option to be off by default.
bool PlayerOptions::Flag(const char* key, int onValue) const {
    return engine_.settings().GetInt(key, 0) == onValue;
}

float PlayerOptions::MusicVolume() const {
    return Volume(kMusicVolume);
}
float PlayerOptions::EffectsVolume() const {
    return Volume(kEffectsVolume);
}
bool PlayerOptions::FourColours() const {
    return Flag(kCardFaces, 4);
}
bool PlayerOptions::LargeIndices() const {
    return Flag(kLargeIndices, 1);
}
bool PlayerOptions::LeftHanded() const {
    return Flag(kLeftHanded, 1);
}

// A stored 0 is a choice too: it overrides a device that asks for reduced motion.
bool PlayerOptions::ReducedMotionChosen() const {
    const std::optional<SettingValue> stored = engine_.settings().Find(kReducedMotion);
    return stored && std::holds_alternative<int>(*stored);
}

bool PlayerOptions::ReducedMotion() const {
    if (ReducedMotionChosen()) return Flag(kReducedMotion, 1);
    return engine_.systemReducedMotion();
}

std::string PlayerOptions::Language() const {
    const std::string code = engine_.settings().GetString(kLanguage, "");
    return IsLanguage(code) ? code : "";
}

void PlayerOptions::Changed() {
    EventManager::TriggerEvent(NotificationType::OptionsChanged);
}

void PlayerOptions::SetMusicVolume(float volume) {
    engine_.settings().SetFloat(kMusicVolume, ClampedVolume(volume));
    Changed();
}
void PlayerOptions::SetEffectsVolume(float volume) {
    engine_.settings().SetFloat(kEffectsVolume, ClampedVolume(volume));
    Changed();
}
void PlayerOptions::SetFourColours(bool on) {
    engine_.settings().SetInt(kCardFaces, on ? 4 : 2);
    Changed();
}
void PlayerOptions::SetLargeIndices(bool on) {
    engine_.settings().SetInt(kLargeIndices, on ? 1 : 0);
    Changed();
}
void PlayerOptions::SetLeftHanded(bool on) {
    engine_.settings().SetInt(kLeftHanded, on ? 1 : 0);
    Changed();
}
void PlayerOptions::SetReducedMotion(bool on) {
    engine_.settings().SetInt(kReducedMotion, on ? 1 : 0);
    // Set before the event, so a listener that starts tweens in response already gets the new
    // mode.
    engine_.tweens().SetReducedMotion(on);
    Changed();
}

void PlayerOptions::ApplyMotion() {
    engine_.tweens().SetReducedMotion(ReducedMotion());
}

// A refused code returns before Changed, so no listener runs for it.
bool PlayerOptions::SetLanguage(const std::string& code) {
    if (!IsLanguage(code)) return false;
    engine_.settings().SetString(kLanguage, code);
    Changed();
    return true;
}

}  // namespace quorvell
