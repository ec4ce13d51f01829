#include "sim/json_util.h"

#include <algorithm>
#include <cctype>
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
    VisitOutsideStrings(text, [&](char c) {
        if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        if (c == ']' || c == '}') --depth;
        return true;
    });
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
struct FrameLineParts {
    std::string_view frames;
    double dt;
};

std::optional<FrameLineParts> ScanFrameLine(std::string_view text) {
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
    return FrameLineParts{frames, dt};
}

std::optional<Json> ParseFrameLine(std::string_view text) {
    const std::optional<FrameLineParts> parts = ScanFrameLine(text);
    if (!parts) return std::nullopt;
    // Keys in sorted order, as the general parser leaves them.
    Json line = Json::object();
    Json::object_t& fields = line.get_ref<Json::object_t&>();
    fields.reserve(2);
    fields.emplace_back("dt", parts->dt);
    fields.emplace_back("frames", static_cast<Json::number_unsigned_t>(
                                      std::stoul(std::string(parts->frames))));
    return line;
}

}  // namespace

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0: no overlong forms, no surrogates,
// nothing above U+10FFFF.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // U+D800..U+DFFF are no characters
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Where text stops being UTF-8, or npos.
size_t FirstInvalidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // Plain ASCII a word at a time would be quicker; lines are short and this is linear.
        const size_t length = Utf8Length(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

// What the parser says is wrong, without the bytes it quotes ("last read: '...'").
std::string ParserReason(const std::string& what) {
    std::string reason = what;
    const size_t column = reason.find("column ");
    const size_t colon = column == std::string::npos ? column : reason.find(": ", column);
    if (colon != std::string::npos) reason.erase(0, colon + 2);
    const size_t quoted = reason.find("; last read: '");
    if (quoted != std::string::npos) {
        const size_t expected = reason.rfind("'; expected ");
        reason = reason.substr(0, quoted) +
                 (expected != std::string::npos && expected > quoted ? reason.substr(expected + 1)
                                                                     : "");
    }
    return Excerpt(reason, 200);
}

// The word of letters, signs and digits that ends at text[end] (where the parser stopped).
std::string WordEndingAt(const std::string& text, size_t end) {
    size_t from = std::min(end, text.size());
    while (from > 0 && (std::isalnum(static_cast<unsigned char>(text[from - 1])) ||
                        text[from - 1] == '-' || text[from - 1] == '+'))
        --from;
    size_t to = std::min(end, text.size());
    while (to < text.size() && std::isalpha(static_cast<unsigned char>(text[to]))) ++to;
    return text.substr(from, to - from);
}

}  // namespace

bool IsFrameLine(std::string_view text) {
    return ScanFrameLine(text).has_value();
}

std::optional<double> JsonNumber(std::string_view text) {
    if (text.empty() || NumberLength(text) != text.size()) return std::nullopt;
    const double value = ReadDouble(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Json> ParseLine(const std::string& text, std::string& why) {
    if (std::optional<Json> frame = ParseFrameLine(text)) return frame;
    if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        why = "not valid UTF-8 (at byte " + std::to_string(bad + 1) + ")";
        return std::nullopt;
    }
    if (Nesting(text) > kMaxNesting) {
        why = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return std::nullopt;
    }
    // Parsed with sorted objects first: an ordered object finds each new key by a linear
    // search, so a line of many keys would take quadratic time. Copying the sorted objects
    // over keeps their order and is linear.
    try {
        return Json(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        const std::string word = WordEndingAt(text, e.byte == 0 ? 0 : e.byte - 1);
        for (const char* literal : {"NaN", "Infinity", "-Infinity", "nan", "inf", "-inf"})
            if (word == literal) {
                why = "not JSON: " + word + " is no JSON number (at byte " +
                      std::to_string(e.byte) + ")";
                return std::nullopt;
            }
        why = "not JSON: " + ParserReason(e.what()) + " (at byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::out_of_range&) {
        why = "not JSON: a number beyond the range of a double";
    } catch (const std::exception&) {
        why = "not JSON";
    }
    return std::nullopt;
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

namespace {

// Characters shown as '?' in a message: controls (C0, DEL, C1), which a terminal may act on,
// and the ones that reorder or break the text around them.
bool Hidden(std::string_view character) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(character[k]); };
    if (character.size() == 1) return byte(0) < 0x20 || byte(0) == 0x7F;
    if (character.size() == 2) return byte(0) == 0xC2 && byte(1) < 0xA0;  // U+0080..U+009F
    if (character.size() == 3 && byte(0) == 0xE2 && byte(1) == 0x80)
        return byte(2) == 0x8E || byte(2) == 0x8F ||                   // U+200E, U+200F
               (byte(2) >= 0xA8 && byte(2) <= 0xAE);                   // U+2028..U+202E
    if (character.size() == 3 && byte(0) == 0xE2 && byte(1) == 0x81)
        return byte(2) >= 0xA6 && byte(2) <= 0xA9;                     // U+2066..U+2069
    return false;
}

}  // namespace

std::string Excerpt(const std::string& text, size_t limit) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = Utf8Length(text, i);
        // Bytes that are no UTF-8 are shown one '?' each.
        const std::string_view character(text.data() + i, length == 0 ? 1 : length);
        const bool shown = length != 0 && !Hidden(character);
        if (out.size() + (shown ? character.size() : 1) > limit) break;
        if (shown)
            out.append(character);
        else
            out += '?';
        i += character.size();
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace quorvell::sim
