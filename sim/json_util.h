#pragma once
// JSON helpers for the headless host: floats printed as their shortest decimal form, settings
// values as their stored type, and the checked reading of a scenario's lines and arguments
// (a scenario may come from anyone: a recording sent to be verified, a fuzzer).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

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

// One line's JSON value, or nothing with the reason in why: not JSON, or nested deeper than
// kMaxNesting (refused before parsing, so nothing deep is ever built or printed). Linear in
// the line's length, however many keys an object has.
std::optional<Json> ParseLine(const std::string& text, std::string& why);

// value as an integer from min to max; otherwise CommandError "WHAT must be ...".
long long IntegerArg(const Json& value, const std::string& what, long long min, long long max);
// value as a finite number from min to max; otherwise CommandError "WHAT must be ...".
double NumberArg(const Json& value, const std::string& what, double min, double max);

// The start of text for a message: at most `limit` bytes, cut between whole UTF-8 characters,
// control characters shown as '?', and "..." when anything was left off.
std::string Excerpt(const std::string& text, size_t limit = 80);

}  // namespace quorvell::sim
