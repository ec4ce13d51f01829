/*
 * Reads the whole language resource into the text map during construction: a document unusable as
 * a whole throws LanguageFileError, while a single unusable entry or value is passed over.
 */
#include "presentation/language_texts.h"

#include <nlohmann/json.hpp>

namespace quorvell {

namespace {
// Strings come out without their JSON quotes; other scalars keep their JSON form, so 12 gives "12"
// and null gives "null".
std::string PlainText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}
}  // namespace

LanguageTexts::LanguageTexts(const std::string& data) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(data);
    } catch (const nlohmann::json::parse_error& e) {
        throw LanguageFileError(std::string("language: not valid JSON: ") + e.what());
    }
    if (!document.is_object() || !document.contains("data") || !document["data"].is_object())
        throw LanguageFileError("language: no \"data\" object at the root");
    for (const auto& [key, entry] : document["data"].items()) {
        // Created before the object check, so a key with a malformed entry still exists, with no
        // languages.
        std::map<std::string, std::string>& languages = text[key];
        if (!entry.is_object()) continue;
        for (const auto& [code, value] : entry.items())
            if (value.is_primitive()) languages[code] = PlainText(value);
    }
}

}  // namespace quorvell
