#pragma once
// The settings popup ("Settings"), from the main screen and from the pause popup: the sound
// switch (the same SoundButton as everywhere), the music and effects volumes, the card faces
// (four colours, large indices), the left-handed layout, reduced motion and the language.
// Every control shows the stored option when the popup opens and stores its change at once
// (PlayerOptions); the sound switch keeps its own meaning ("Voice" and "Volume").
//
// Opened from the pause popup, it holds the countdown as the pause popup did, and closing it
// goes back there.

#include <string>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class SettingsPopup : public Component {
  public:
    // Set in the layout.
    Ref<Slider> musicSlider, effectsSlider;
    Ref<Toggle> fourColoursToggle, largeIndicesToggle, leftHandedToggle, reducedMotionToggle;
    Ref<Text> languageName;  // a caption: the name of the language in use
    bool returnToPause = false;

    // The controls' actions.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetFourColours(bool on);
    void SetLargeIndices(bool on);
    void SetLeftHanded(bool on);
    void SetReducedMotion(bool on);
    // The next or the previous of the five languages, going round.
    void NextLanguage() { StepLanguage(+1); }
    void PreviousLanguage() { StepLanguage(-1); }
    void Close();

    // The text key of a language's own name ("languageDe" for "de").
    static std::string LanguageNameKey(const std::string& code);

    // Shows the stored options without running the controls' actions.
    void OnEnable() override;

  private:
    void StepLanguage(int step);
    void ShowLanguage();
};

}  // namespace quorvell
