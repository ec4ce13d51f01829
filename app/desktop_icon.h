#pragma once
// The game's icon (content's art::AppIcon) as pixels: for the window and, as PNG files, for a
// desktop launcher (`quorvell icon FILE`, used by `scripts/play --install`) and the browser
// build's home-screen icons (web/make_icons.cpp).

#include <cstdint>
#include <string>
#include <vector>

namespace quorvell {

// size x size straight RGBA pixels, rows top first. `fullBleed` is the icon for launchers
// that cut their own shape (a maskable web icon, iOS's home screen): its backdrop fills the
// whole square, and the rest keeps to the middle, inside the circle such a launcher keeps.
std::vector<uint8_t> AppIconPixels(int size, bool fullBleed = false);
// The icon as a size x size PNG file; false with the reason in `error`.
bool WriteAppIcon(const std::string& path, int size, std::string& error, bool fullBleed = false);

}  // namespace quorvell
