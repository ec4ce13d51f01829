#pragma once
// The game window's place and size between runs: "window.json" in the data folder, written
// when the window closes and read when it opens. A file that is missing, damaged or holds a
// size the window cannot have is as good as none: the window opens centred at its default.

#include <optional>
#include <string>

#include "platform/sdl/window.h"

namespace quorvell {

inline constexpr const char* kWindowFile = "window.json";

std::optional<WindowGeometry> LoadWindowGeometry(const std::string& dataDir);
// False with the reason in `error` when it cannot be written.
bool SaveWindowGeometry(const std::string& dataDir, const WindowGeometry& geometry,
                        std::string& error);

// The file's text for a geometry, and back (none for text that is not one).
std::string WindowGeometryJson(const WindowGeometry& geometry);
std::optional<WindowGeometry> WindowGeometryFromJson(const std::string& text);

}  // namespace quorvell
