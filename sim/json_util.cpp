#include "sim/json_util.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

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

namespace {

// The length of the JSON number at the start of text
// (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?), or 0 when there is none.
size_t NumberLength(std::string_view text) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0) return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return 0;
    }
    return i;
}

// The double a JSON number denotes, correctly rounded, as the general parser's strtod reads
// it; from_chars where the library has it for doubles, being several times quicker.
double ReadDouble(std::string_view number) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size()) return value;
#endif
    return std::strtod(std::string(number).c_str(), nullptr);  // beyond a double's range too
}

// A recording is nearly all lines of one frame, written exactly as {"frames":N,"dt":X}: those
// are read here, to the same value the general parser gives (N unsigned, X by strtod), at a
// small part of its cost. Any other spelling is left to the general parser.
std::optional<Json> ParseFrameLine(std::string_view text) {
    constexpr std::string_view kHead = "{\"frames\":", kStep = ",\"dt\":";
    if (!text.starts_with(kHead) || !text.ends_with('}')) return std::nullopt;
    text.remove_prefix(kHead.size());
    text.remove_suffix(1);
    size_t count = 0;
    while (count < text.size() && count < 9 && text[count] >= '0' && text[count] <= '9') ++count;
    if (count == 0 || (count > 1 && text[0] == '0')) return std::nullopt;
    const std::string_view frames = text.substr(0, count);
    text.remove_prefix(count);
    if (!text.starts_with(kStep)) return std::nullopt;
    text.remove_prefix(kStep.size());
    // The recorder writes the step as a double, with a point or an exponent.
    if (NumberLength(text) != text.size() || text.find_first_of(".eE") == text.npos)
        return std::nullopt;
    const double dt = ReadDouble(text);
    if (!std::isfinite(dt)) return std::nullopt;  // the general parser refuses it
    // Keys in sorted order, as the general parser leaves them.
    Json line = Json::object();
    Json::object_t& fields = line.get_ref<Json::object_t&>();
    fields.reserve(2);
    fields.emplace_back("dt", dt);
    fields.emplace_back("frames",
                        static_cast<Json::number_unsigned_t>(std::stoul(std::string(frames))));
    return line;
}

}  // namespace

std::optional<Json> ParseLine(const std::string& text, std::string& why) {
    if (std::optional<Json> frame = ParseFrameLine(text)) return frame;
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

// The messages are made only when an argument is refused: every frame line of a recording
// passes through these.
long long IntegerArg(const Json& value, const std::string& what, long long min, long long max) {
    auto refuse = [&] {
        return CommandError(what + " must be an integer from " + Range(min, max));
    };
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(max)) throw refuse();
        return value.get<long long>();
    }
    if (!value.is_number_integer()) throw refuse();
    const long long n = value.get<long long>();
    if (n < min || n > max) throw refuse();
    return n;
}

double NumberArg(const Json& value, const std::string& what, double min, double max) {
    auto refuse = [&] {
        return CommandError(what + " must be a number from " + Shortest(min) + " to " +
                            Shortest(max));
    };
    if (!value.is_number()) throw refuse();
    const double n = value.get<double>();
    if (!std::isfinite(n) || n < min || n > max) throw refuse();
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
