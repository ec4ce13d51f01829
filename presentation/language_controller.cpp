/*
 * Resolves text keys into the player's language. Load runs once, at Start or at the first request,
 * to pick the language and parse the text resource. SetText throws when a text is missing, Lookup
 * turns that into a log entry and an empty result, and TextWith and TextOr then fall back on the
 * key or the given English before filling in the values.
 */
#include "presentation/language_controller.h"

#include <optional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "presentation/player_options.h"
#include "presentation/text_controller.h"

namespace quorvell {

void LanguageController::Awake() {
    if (!ClaimSingle(*this)) return;
    // Kept from the start: a scene replaced before this one's first frame would otherwise
    // take the controller along.
    gameObject().DontDestroyOnLoad();
}

void LanguageController::Start() {
    // A controller that lost the claim can still get here, and must not load.
    if (IsSingle(*this)) Load();
}

void LanguageController::OnDestroy() {
    ReleaseSingle(*this);
}

void LanguageController::Load() {
    if (loaded_) return;
    // Set before the work, so a missing or broken resource is reported once and not read again at
    // every lookup. The language is chosen before the resource is read, so language() has an
    // answer even then.
    loaded_ = true;
    const std::string chosen = PlayerOptions(engine()).Language();
    language_ = chosen.empty() ? LanguageCodeFor(engine().systemLanguage()) : chosen;
    const std::optional<std::string> data = engine().resources().GetText("language");
    if (!data) {
        engine().log().Error("language: no text resource \"language\"");
        return;
    }
    try {
        languageText = LanguageTexts(*data);
    } catch (const LanguageFileError& e) {
        engine().log().Error(e.what());
    }
}

std::string LanguageController::SetText(const std::string& textInstance) {
    // Callers may ask before Start has run.
    Load();
    const auto entry = languageText.text.find(textInstance);
    if (entry == languageText.text.end())
        throw TextLookupError("language: no text key \"" + textInstance + "\"");
    const auto text = entry->second.find(language_);
    if (text == entry->second.end())
        throw TextLookupError("language: text key \"" + textInstance + "\" has no \"" + language_ +
                              "\" text");
    return text->second;
}

std::optional<std::string> LanguageController::Lookup(const std::string& key) {
    try {
        return SetText(key);
    } catch (const TextLookupError& e) {
        engine().log().Error(e.what());
        return std::nullopt;
    }
}

// Only the first {0} is replaced: "Won {0}" with "5" gives "Won 5". Without a controller or a
// text, the key itself is the pattern.
std::string TextWith(const std::string& key, const std::string& value) {
    std::string text = key;
    if (LanguageController* language = LanguageController::instance())
        if (auto found = language->Lookup(key)) text = *found;
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string TextOr(const std::string& key, const char* english,
                   const std::vector<std::string>& values) {
    std::string text = english;
    if (LanguageController* language = LanguageController::instance())
        if (auto found = language->Lookup(key)) text = *found;
    // Each value replaces the first mark of its number: "{0} of {1}" with "3" and "10" gives "3 of
    // 10". A mark without a value stays in the text, and a value without a mark is ignored.
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

const std::string& LanguageController::language() {
    Load();
    return language_;
}

bool LanguageController::ChooseLanguage(const std::string& code) {
    Load();
    // An unknown code is refused before anything changes, so neither the current language nor the
    // stored option is touched.
    if (!PlayerOptions::IsLanguage(code)) return false;
    language_ = code;
    PlayerOptions(engine()).SetLanguage(code);
    // Captions look their text up when they become active; the ones showing now do it again.
    for (TextController* caption : engine().FindComponents<TextController>())
        if (caption->isActiveAndEnabled()) caption->SetText();
    return true;
}

// Used only while the player has made no choice; a system language without a case here gets
// English.
std::string LanguageController::LanguageCodeFor(int systemLanguage) {
    switch (systemLanguage) {
        case 9:
            return "nl";
        case 14:
            return "fr";
        case 15:
            return "de";
        case 34:
            return "es";
        default:
            return "en";
    }
}

}  // namespace quorvell
