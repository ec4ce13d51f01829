#pragma once
// JSON helpers for the headless host: floats printed as their shortest decimal form, settings
// values as their stored type, and the checked reading of a scenario's lines and arguments
// (a scenario may come from anyone: a recording sent to be verified, a fuzzer).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace quorvell::sim {

using Json = nlohmann::ordered_json;

// A command that cannot be carried out.
class CommandError : public std::runtime_error {
  public:
    explicit CommandError(const std::string& what) : std::runtime_error(what) {}
};

// A float as the JSON number that reads back to the same float (293.5, not 293.500000001).
Json FloatJson(float value);
Json SettingJson(const SettingValue& value);

// The longest scenario line, and the deepest nesting of arrays and objects in one.
inline constexpr size_t kMaxLineBytes = 1 << 20;
inline constexpr int kMaxNesting = 32;

// Calls `visit(c)` for each character of a line outside its strings (what its shape is made
// of), until `visit` returns false: the checks made before a line is parsed.
template <class Visit>
void VisitOutsideStrings(std::string_view text, Visit&& visit) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (!visit(c)) {
            return;
        }
    }
}

// One line's JSON value, or nothing with the reason in why: not valid UTF-8, nested deeper
// than kMaxNesting (refused before parsing, so nothing deep is ever built or printed), or not
// JSON (what is wrong and at which byte: a lone surrogate, NaN, a number beyond a double ...).
// A reason never quotes the line. Linear in the line's length, however many keys an object
// has.
std::optional<Json> ParseLine(const std::string& text, std::string& why);

// Whether the line is a frame line as a recording writes it ({"frames":N,"dt":X}, X finite):
// what ParseLine reads to {"dt", "frames"} without the general parser.
bool IsFrameLine(std::string_view text);

// The finite double that text, a JSON number and nothing else, denotes; nothing otherwise.
std::optional<double> JsonNumber(std::string_view text);

// value as an integer from min to max; otherwise CommandError "WHAT must be ...".
long long IntegerArg(const Json& value, const std::string& what, long long min, long long max);
// value as a finite number from min to max; otherwise CommandError "WHAT must be ...".
double NumberArg(const Json& value, const std::string& what, double min, double max);

// The start of text for a message: at most `limit` bytes, cut between whole UTF-8 characters,
// "..." when anything was left off. Never a raw byte: what is not UTF-8, control characters
// and the characters that reorder text are shown as '?'.
std::string Excerpt(const std::string& text, size_t limit = 80);

}  // namespace quorvell::sim
