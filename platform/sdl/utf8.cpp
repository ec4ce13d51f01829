#include "platform/sdl/utf8.h"

namespace quorvell {

uint32_t DecodeUtf8(std::string_view text, size_t& length) {
    length = 1;
    if (text.empty()) return kReplacementCharacter;
    const auto lead = uint8_t(text[0]);
    // Lead bytes of 1 to 6 byte forms: the bits of the value they carry and the count of
    // continuation bytes that must follow.
    uint32_t c = kReplacementCharacter;
    size_t left = 0;
    if (lead < 0x80) {
        c = lead;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        c = lead & 0x1F, left = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        c = lead & 0x0F, left = 2;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        c = lead & 0x07, left = 3;
    } else if (lead >= 0xF8 && lead < 0xFC) {
        c = lead & 0x03, left = 4;
    } else if (lead >= 0xFC && lead < 0xFE) {
        c = lead & 0x01, left = 5;
    }
    for (; left > 0; --left) {
        if (length >= text.size()) return kReplacementCharacter;  // cut short
        const auto next = uint8_t(text[length]);
        if ((next & 0xC0) != 0x80) return kReplacementCharacter;  // the next byte starts anew
        c = c << 6 | (next & 0x3F);
        ++length;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF)
        return kReplacementCharacter;
    return c;
}

}  // namespace quorvell
