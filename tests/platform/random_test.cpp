#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/random.h"

namespace quorvell {
namespace {

// Every client of a match must draw the same numbers: these are the published outputs of
// the 32-bit Mersenne Twister for its default seed.
TEST(RandomTest, RawOutputIsTheStandardMersenneTwister) {
    Random random(5489);
    const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (uint32_t expected : first) EXPECT_EQ(random.NextRaw(), expected);

    random.Seed(5489);
    for (int i = 1; i < 10000; ++i) random.NextRaw();
    EXPECT_EQ(random.NextRaw(), 4123659995u);
}

TEST(RandomTest, SeedingRestartsTheSequenceAndIsRemembered) {
    Random random(42);
    const uint32_t a = random.NextRaw();
    random.NextRaw();
    random.Seed(42);
    EXPECT_EQ(random.NextRaw(), a);
    EXPECT_EQ(random.seed(), 42);

    // A negative seed is the unsigned value with the same bits.
    Random negative(-1);
    Random unsignedSeed(static_cast<int>(UINT32_MAX));
    EXPECT_EQ(negative.NextRaw(), unsignedSeed.NextRaw());
}

// The reduction of a raw draw to a range is part of the deal: pinned from the first raw
// output of seed 5489 (3499211612, which is 0.8147 of the 32-bit span).
TEST(RandomTest, RangeMapsTheFirstDrawOfSeed5489AsPinned) {
    struct Case {
        int a, b, expected;
    };
    const Case cases[] = {
        {0, 10, 8},
        {10, 0, 2},
        {-5, 5, 3},
        {5, -5, -3},
        {0, 1, 0},
        {1, 0, 1},
        {0, 100, 81},
        {100, 0, 19},
        {INT_MIN, INT_MAX, 1351727963},
        {INT_MAX, INT_MIN, -1351727964},
    };
    for (const Case& c : cases) {
        Random random(5489);
        EXPECT_EQ(random.Range(c.a, c.b), c.expected) << c.a << ".." << c.b;
    }
}

TEST(RandomTest, EqualBoundsGiveTheBoundWithoutDrawing) {
    Random random(7);
    Random untouched(7);
    for (int bound : {0, -3, INT_MIN, INT_MAX}) EXPECT_EQ(random.Range(bound, bound), bound);
    EXPECT_EQ(random.NextRaw(), untouched.NextRaw());
}

TEST(RandomTest, RangeStaysWithinItsBoundsAndReachesBothEnds) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {
        {0, 3}, {3, 0}, {-2, 2}, {2, -2}, {INT_MIN, INT_MIN + 2}, {INT_MAX, INT_MAX - 2}};
    Random random(2024);
    for (const Case& c : cases) {
        // From a included to b excluded, in whichever direction they run.
        const int low = c.a < c.b ? c.a : c.b + 1;
        const int high = c.a < c.b ? c.b - 1 : c.a;
        bool sawLow = false, sawHigh = false;
        for (int n = 0; n < 400; ++n) {
            const int value = random.Range(c.a, c.b);
            ASSERT_GE(value, low) << c.a << ".." << c.b;
            ASSERT_LE(value, high) << c.a << ".." << c.b;
            sawLow |= value == low;
            sawHigh |= value == high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << c.a << ".." << c.b;
    }
}

}  // namespace
}  // namespace quorvell
