#pragma once
// The one language controller: loads the language resource once, picks the player's
// language (the one chosen in the settings, or else the device's system language), and gives
// each text key's text in it. A language chosen while playing applies at once: every caption
// showing is looked up again. It survives scene loads; a second controller destroys its own
// object.
//
// The texts load when the controller starts, or at the first lookup if a text asks before
// that (text components of the same scene become active before anything starts).

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ref.h"
#include "platform/single_instance.h"
#include "presentation/language_texts.h"

namespace quorvell {

// A key missing from the texts, or a key without the chosen language.
class TextLookupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LanguageController : public Component, public SingleInstance<LanguageController> {
  public:
    // The game's languages, every text key has each: in the order the settings go through
    // them.
    static constexpr std::array<const char*, 5> kLanguages{"en", "de", "nl", "es", "fr"};

    LanguageTexts languageText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The text of `textInstance` in the chosen language. Throws TextLookupError; there is
    // no fallback to another language.
    std::string SetText(const std::string& textInstance);
    // The same, for callers that go on without the text: a failure is logged as an error
    // and gives nothing.
    std::optional<std::string> Lookup(const std::string& key);

    // The chosen language code ("en", "de", "nl", "es" or "fr").
    const std::string& language();
    // The player chooses a language (one of the five codes; anything else is refused): it is
    // stored, and every caption on an active object shows its text in it now.
    bool ChooseLanguage(const std::string& code);

    // The language code for a system language in the engine's numbering; "en" for every
    // language without texts of its own.
    static std::string LanguageCodeFor(int systemLanguage);

  private:
    void Load();
    std::string language_;
    bool loaded_ = false;
};

// The text of `key` in the player's language with "{0}" replaced by `value`; the key itself
// where there is no text for it (the lookup logs why).
std::string TextWith(const std::string& key, const std::string& value = "");
// The text of `key` in the player's language, "{0}", "{1}" ... filled with the values; the
// English given stands where there is no text for it (the lookup logs why).
std::string TextOr(const std::string& key, const char* english,
                   const std::vector<std::string>& values = {});

}  // namespace quorvell
