#include "platform/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace quorvell {
namespace {

// The browser build formats floats the "%g" way; the dumps and log lines it writes must read
// back to the same numbers as the native build's.
TEST(FloatTextTest, PrecisionWayReadsBackExactlyWithToCharsDigits) {
    const float values[] = {0.f,   -0.f,     0.5625f, 1.7777778f, 0.1f,       1.f / 3.f,
                            300.f, -42.5f,   1e-7f,   3.4e38f,    16777216.f, 1234567.9f,
                            0.45f, 2.0e-45f, 0.0001f, 100000.f};
    for (float value : values) {
        const std::string text = ShortestFloatTextByPrecision(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(std::signbit(std::strtof(text.c_str(), nullptr)), std::signbit(value)) << text;
        char buffer[48];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        // The same significant digits: neither way may round where the other does not.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr),
                  std::strtod(std::string(buffer, end).c_str(), nullptr))
            << text << " vs " << std::string(buffer, end);
    }
}

TEST(FloatTextTest, NonFiniteValuesAreNamed) {
    EXPECT_EQ(ShortestFloatTextByPrecision(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(ShortestFloatTextByPrecision(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(ShortestFloatTextByPrecision(std::numeric_limits<float>::quiet_NaN()).find("nan"),
              0u);
}

}  // namespace
}  // namespace quorvell
