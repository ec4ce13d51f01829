#pragma once
// The game's one pseudo-random generator.
//
// Every client of a tournament match must deal the same cards from the same seed, so the
// generator and the way a range is drawn are fixed here exactly: the 32-bit Mersenne Twister
// (whose output sequence the C++ standard fixes) and a multiply-shift range reduction.
// Standard distributions are not used: their results differ between standard libraries.

#include <cstdint>
#include <random>

namespace quorvell {

class Random {
  public:
    explicit Random(int seed = 1) { Seed(seed); }

    // Seeds as std::mt19937 does for the value (uint32_t)seed.
    void Seed(int seed) {
        seed_ = seed;
        engine_.seed(static_cast<uint32_t>(seed));
    }
    int seed() const { return seed_; }

    // An int between the bounds: a == b gives a without drawing; a < b gives a value from a
    // (included) to b (excluded); a > b gives a value from a (included) down to b (excluded).
    int Range(int a, int b);

    uint32_t NextRaw() { return static_cast<uint32_t>(engine_()); }

  private:
    static uint32_t Scale(uint32_t x, uint32_t n) {
        return static_cast<uint32_t>((static_cast<uint64_t>(x) * n) >> 32);
    }

    std::mt19937 engine_;
    int seed_ = 1;
};

}  // namespace quorvell
