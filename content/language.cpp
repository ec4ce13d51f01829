/*
 * Folds the language files into one JSON document in list order, then registers its text with the
 * engine's resources. Faults don't stop the merge: each adds a message to a list, which is logged
 * after registration.
 */
#include "content/language.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace quorvell::content {

std::string JoinLanguageFiles(const std::vector<LanguageFile>& files,
                              std::vector<std::string>* problems) {
    // With a null `problems`, faulty files and keys are still skipped, but silently.
    auto report = [&](const std::string& problem) {
        if (problems) problems->push_back(problem);
    };
    // Starting from an empty object, an empty file list yields {"data":{}} rather than a null
    // "data".
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const LanguageFile& file : files) {
        nlohmann::ordered_json document;
        try {
            document = nlohmann::ordered_json::parse(file.text);
        } catch (const nlohmann::json::parse_error& e) {
            report(file.name + ": not valid JSON: " + e.what());
            continue;
        }
        if (!document.is_object() || !document.contains("data") || !document["data"].is_object()) {
            report(file.name + ": no \"data\" object at the root");
            continue;
        }
        for (const auto& [key, entry] : document["data"].items()) {
            // The first file wins: if files 1 and 2 both hold "playOn", file 2's entry is dropped
            // but its other keys are still merged.
            if (data.contains(key)) {
                report(file.name + ": text key \"" + key + "\" is already in another file");
                continue;
            }
            data[key] = entry;
        }
    }
    nlohmann::ordered_json root;
    root["data"] = std::move(data);
    return root.dump();
}

void RegisterLanguage(Engine& engine) {
    std::vector<std::string> problems;
    engine.resources().RegisterText("language", JoinLanguageFiles(LanguageFiles(), &problems));
    for (const std::string& problem : problems) engine.log().Error("language: " + problem);
}

}  // namespace quorvell::content
