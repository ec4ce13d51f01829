#pragma once
// The game's icon (content's art::AppIcon) as pixels: for the window and, as PNG files, for a
// desktop launcher (`quorvell icon FILE`, used by `scripts/play --install`).

#include <cstdint>
#include <string>
#include <vector>

namespace quorvell {

// size x size straight RGBA pixels, rows top first.
std::vector<uint8_t> AppIconPixels(int size);
// The icon as a size x size PNG file; false with the reason in `error`.
bool WriteAppIcon(const std::string& path, int size, std::string& error);

}  // namespace quorvell
