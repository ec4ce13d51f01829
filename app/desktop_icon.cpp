#include "app/desktop_icon.h"

#include <cstring>

#include "content/art.h"
#include "platform/safe_files.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/picture_raster.h"
#include "platform/sdl/png_file.h"

namespace quorvell {

std::vector<uint8_t> AppIconPixels(int size) {
    const Picture icon = art::AppIcon();
    FontCache fonts;  // the icon has no text: no font is ever opened
    SDL_Surface* surface =
        RasterizePicture(icon, float(size) / float(icon.width), fonts, size, size);
    std::vector<uint8_t> rgba;
    if (!surface) return rgba;
    rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        std::memcpy(rgba.data() + size_t(y) * size_t(size) * 4,
                    static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                    size_t(size) * 4);
    SDL_FreeSurface(surface);
    return rgba;
}

bool WriteAppIcon(const std::string& path, int size, std::string& error) {
    const std::vector<uint8_t> rgba = AppIconPixels(size);
    if (rgba.empty()) {
        error = "cannot draw the icon";
        return false;
    }
    const std::vector<uint8_t> png = EncodePng(rgba.data(), size * 4, size, size);
    return ReplaceFile(path, {std::string_view(reinterpret_cast<const char*>(png.data()), png.size())},
                       error);
}

}  // namespace quorvell
