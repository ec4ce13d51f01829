#pragma once
// The language resource "language": the game's texts by key in English, German, Dutch,
// Spanish and French. Its texts live in content/language/*.json, one file per part of the
// game, each of the resource's own form {"data": {KEY: {"en": ..., "de": ..., "nl": ...,
// "es": ..., "fr": ...}}}; they are compiled in and joined into one document.

#include <string>
#include <vector>

#include "presentation/language_controller.h"

namespace quorvell {
class Engine;
namespace content {

struct LanguageFile {
    std::string name;  // e.g. "screens.json"
    std::string text;
};

// Every language file, by name.
const std::vector<LanguageFile>& LanguageFiles();

// The language codes every text key has.
inline const std::vector<std::string> kLanguageCodes{LanguageController::kLanguages.begin(),
                                                     LanguageController::kLanguages.end()};

// The files joined into one document. A file that is not a valid language file, or a key
// that an earlier file already has, is left out and reported in `problems`.
std::string JoinLanguageFiles(const std::vector<LanguageFile>& files,
                              std::vector<std::string>* problems = nullptr);

// Registers the joined document as the text resource "language" (problems go to the log).
void RegisterLanguage(Engine& engine);

}  // namespace content
}  // namespace quorvell
