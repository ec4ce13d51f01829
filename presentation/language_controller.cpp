#include "presentation/language_controller.h"

#include <optional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace quorvell {

Ref<LanguageController> LanguageController::instance_;

void LanguageController::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // Kept from the start: a scene replaced before this one's first frame would otherwise
    // take the controller along.
    gameObject().DontDestroyOnLoad();
}

void LanguageController::Start() {
    if (instance_.get() == this) Load();
}

void LanguageController::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void LanguageController::Load() {
    if (loaded_) return;
    loaded_ = true;
    language_ = LanguageCodeFor(engine().systemLanguage());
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

const std::string& LanguageController::language() {
    Load();
    return language_;
}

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
