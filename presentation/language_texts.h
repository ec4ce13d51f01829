#pragma once
// The texts of the language resource: for each text key, its text in each language code.
//
// The resource is a JSON document {"data": {KEY: {"en": TEXT, "de": TEXT, ...}, ...}}; other
// root properties are ignored. A text that is a number or another scalar is kept in its JSON
// text form; an entry that is not an object holds no languages.

#include <map>
#include <stdexcept>
#include <string>

namespace quorvell {

// The resource is not valid JSON or has no "data" object.
class LanguageFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LanguageTexts {
  public:
    LanguageTexts() = default;
    // Throws LanguageFileError.
    explicit LanguageTexts(const std::string& data);

    // Text key -> language code -> text.
    std::map<std::string, std::map<std::string, std::string>> text;
};

}  // namespace quorvell
