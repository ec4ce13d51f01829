#pragma once
// Surfaces written as PNG files: 8-bit RGBA, each row filtered the way that packs best, the
// whole compressed with zlib. Enough for screenshots and art previews; reads nothing.

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace quorvell {

// The PNG file's bytes for w x h pixels given as RGBA bytes, rows `pitch` bytes apart.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int pitch, int w, int h);

// Writes `surface` (any pixel format SDL converts from) to `path`, whole or not at all and
// never through a link (safe_files.h's ReplaceFile); false, with the reason in `error`, when
// it cannot.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace quorvell
