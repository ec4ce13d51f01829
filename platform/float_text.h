#pragma once
// The shortest decimal text that reads back to the same float ("0.5625", "1.777778").
// std::to_chars where the library has it for floats; elsewhere (libc++ 13) the shortest
// "%g" precision that reads back exactly.

#include <string>

namespace quorvell {

std::string ShortestFloatText(float value);

// The "%g" way, on every platform, so that tests can hold it against std::to_chars.
std::string ShortestFloatTextByPrecision(float value);

}  // namespace quorvell
