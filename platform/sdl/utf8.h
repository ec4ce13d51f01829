#pragma once
// Reading UTF-8 one code point at a time, forgivingly: text comes from our own files, but a
// damaged string must draw as replacement characters rather than fail.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvell {

constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kByteOrderMark = 0xFEFF;

// The code point at the start of `text` (not empty) and, in `length`, the bytes it takes
// (at least 1). A malformed sequence gives U+FFFD and takes its lead byte and the
// continuation bytes that follow it; so do surrogates, U+FFFE, U+FFFF and values above
// U+10FFFF. Overlong forms are read as what they spell.
uint32_t DecodeUtf8(std::string_view text, size_t& length);

}  // namespace quorvell
