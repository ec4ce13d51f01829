#include "sim/json_util.h"

#include <cmath>
#include <cstdlib>

#include "platform/float_text.h"

namespace quorvell::sim {

namespace {

// The deepest nesting of [ and { outside strings.
int Nesting(const std::string& text) {
    int depth = 0, deepest = 0;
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
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string Range(long long min, long long max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

// A bound as written in the code: a float bound (0.1f) as the float's shortest form.
std::string Shortest(double value) {
    const auto asFloat = static_cast<float>(value);
    if (static_cast<double>(asFloat) == value) return ShortestFloatText(asFloat);
    return nlohmann::json(value).dump();
}

}  // namespace

Json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

Json SettingJson(const SettingValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return FloatJson(*f);
    return std::get<std::string>(value);
}

std::optional<Json> ParseLine(const std::string& text, std::string& why) {
    if (Nesting(text) > kMaxNesting) {
        why = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return std::nullopt;
    }
    // Parsed with sorted objects first: an ordered object finds each new key by a linear
    // search, so a line of many keys would take quadratic time. Copying the sorted objects
    // over keeps their order and is linear.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    return Json(parsed);
}

long long IntegerArg(const Json& value, const std::string& what, long long min, long long max) {
    const std::string expected = what + " must be an integer from " + Range(min, max);
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(max))
            throw CommandError(expected);
        return value.get<long long>();
    }
    if (!value.is_number_integer()) throw CommandError(expected);
    const long long n = value.get<long long>();
    if (n < min || n > max) throw CommandError(expected);
    return n;
}

double NumberArg(const Json& value, const std::string& what, double min, double max) {
    const std::string expected =
        what + " must be a number from " + Shortest(min) + " to " + Shortest(max);
    if (!value.is_number()) throw CommandError(expected);
    const double n = value.get<double>();
    if (!std::isfinite(n) || n < min || n > max) throw CommandError(expected);
    return n;
}

std::string Excerpt(const std::string& text, size_t limit) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80    ? 1
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC0 ? 2
                                             : 1;
        if (out.size() + length > limit || i + length > text.size()) break;
        if (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead < 0xC0))
            out += '?';
        else
            out.append(text, i, length);
        i += length;
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace quorvell::sim
