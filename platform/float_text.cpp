/*
 * Turns a float into the shortest decimal text that parses back to the same value, searching
 * upward through precisions where the library lacks float to_chars.
 */
#include "platform/float_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace quorvell {

std::string ShortestFloatText(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return ShortestFloatTextByPrecision(value);
#endif
}

std::string ShortestFloatTextByPrecision(float value) {
    char buffer[48];
    // Nine significant digits always read back to the same float.
    for (int precision = 1; precision < 9; ++precision) {
        // 0.5625 fails as "0.6", "0.56" and "0.562", then returns at precision 4.
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    // NaN ends here too, as it equals nothing.
    std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
    return buffer;
}

}  // namespace quorvell
