#pragma once
// The player's options, kept in the settings store beside the game's own keys (which keep
// their meaning: "Voice" switches all sound, "Volume" is the level every fixed source starts
// at). Reading never trusts the store: a value of the wrong type or out of range reads as the
// option's default. Every change raises OptionsChanged, so what shows an option follows it.
// Reduced motion keeps every duration and every moment the rules depend on: what would travel
// jumps (a card is on the stash at once and lands when it would have), shakes become dims and
// the scenery stands still.
//
// | key             | type   | default | meaning                                               |
// | "MusicVolume"   | float  | 1.0     | the music's share of "Volume", 0 to 1                 |
// | "EffectsVolume" | float  | 1.0     | every other sound's share of "Volume", 0 to 1         |
// | "CardFaces"     | int    | 2       | 4: a colour per suit; anything else: red and black    |
// | "LargeIndices"  | int    | 0       | 1: the rank and suit fill the strip a covered card shows |
// | "LeftHanded"    | int    | 0       | 1: the deck, the stash and undo on the other side     |
// | "ReducedMotion" | int    | absent  | 1 on, 0 off; absent: as the device asks               |
// | "Language"      | string | absent  | "en", "de", "nl", "es" or "fr"; absent: the device's  |

#include <optional>
#include <string>

namespace quorvell {

class Engine;
class SettingsStore;

class PlayerOptions {
  public:
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kEffectsVolume = "EffectsVolume";
    static constexpr const char* kCardFaces = "CardFaces";
    static constexpr const char* kLargeIndices = "LargeIndices";
    static constexpr const char* kLeftHanded = "LeftHanded";
    static constexpr const char* kReducedMotion = "ReducedMotion";
    static constexpr const char* kLanguage = "Language";

    explicit PlayerOptions(Engine& engine) : engine_(engine) {}

    float MusicVolume() const;
    float EffectsVolume() const;
    bool FourColours() const;
    bool LargeIndices() const;
    bool LeftHanded() const;
    // The player's choice, or the device's preference until there is one.
    bool ReducedMotion() const;
    bool ReducedMotionChosen() const;
    // The chosen language code; empty until the player chooses (the device's then holds).
    std::string Language() const;

    // Each stores the option and raises OptionsChanged. Volumes are clamped to 0..1; a
    // language that is not one of the five codes is refused (false, nothing stored).
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetFourColours(bool on);
    void SetLargeIndices(bool on);
    void SetLeftHanded(bool on);
    void SetReducedMotion(bool on);
    bool SetLanguage(const std::string& code);

    // The engine's animations follow ReducedMotion (travel tweens jump, see tween.h): at the
    // start of the game, and by SetReducedMotion whenever it changes.
    void ApplyMotion();

    // Whether `code` is one of the game's five languages.
    static bool IsLanguage(const std::string& code);

  private:
    float Volume(const char* key) const;
    bool Flag(const char* key, int onValue) const;
    void Changed();

    Engine& engine_;
};

}  // namespace quorvell
