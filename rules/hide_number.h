#pragma once
// An int kept in masked form (value XOR a fixed mask), so the score is not lying in memory in
// plain sight. Arithmetic wraps around in 32 bits, done in unsigned arithmetic.

#include <cstdint>

namespace quorvell {

class HideNumber {
  public:
    static constexpr int32_t kMask = static_cast<int32_t>(0x5A3C96E1u);

    explicit HideNumber(int value = 0) { Set(value); }
    int Value() const { return xorCode ^ data; }
    void Set(int value) { data = value ^ xorCode; }
    // Value = Value + n, wrapping around in 32 bits.
    void Add(int n) {
        Set(static_cast<int32_t>(static_cast<uint32_t>(Value()) + static_cast<uint32_t>(n)));
    }

    int xorCode = kMask;
    int data = 0;
};

}  // namespace quorvell
