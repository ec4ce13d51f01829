#include "platform/random.h"

namespace quorvell {

int Random::Range(int a, int b) {
    if (a == b) return a;
    // The span is computed in 64 bits so that extreme bounds cannot overflow.
    if (a < b) {
        auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + Scale(NextRaw(), span));
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(a) - Scale(NextRaw(), span));
}

}  // namespace quorvell
