#include "app/desktop_icon.h"

#include <cstring>

#include "content/art.h"
#include "platform/safe_files.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/picture_raster.h"
#include "platform/sdl/png_file.h"

namespace quorvell {

namespace {

// The share of the square the icon keeps to when its backdrop bleeds: a maskable icon's
// launcher keeps at least the circle of 40 % of the side about the middle, and the icon's
// cards reach 38 % of its side from its middle.
constexpr float kBleedScale = 0.8f;

// The icon shrunk about its middle over its first shape (its backdrop) stretched to the
// square's edges.
Picture FullBleed(const Picture& icon) {
    Picture out = icon;
    const Vec2 mid{icon.width * 0.5f, icon.height * 0.5f};
    auto in = [&](Vec2 p) { return mid + (p - mid) * kBleedScale; };
    for (Shape& shape : out.shapes) {
        const Vec2 corner = in({shape.box.x, shape.box.y});
        shape.box = {corner.x, corner.y, shape.box.width * kBleedScale,
                     shape.box.height * kBleedScale};
        for (Vec2& p : shape.points) p = in(p);
        shape.radius *= kBleedScale;
        shape.strokeWidth *= kBleedScale;
        shape.fontSize *= kBleedScale;
    }
    if (!icon.shapes.empty()) {
        Shape backdrop = icon.shapes.front();
        backdrop.kind = Shape::Kind::RoundRect;
        backdrop.box = {0, 0, float(icon.width), float(icon.height)};
        backdrop.radius = 0;
        backdrop.stroke = Color::Clear();
        out.shapes.insert(out.shapes.begin(), backdrop);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> AppIconPixels(int size, bool fullBleed) {
    const Picture icon = fullBleed ? FullBleed(art::AppIcon()) : art::AppIcon();
    FontCache fonts;  // the icon has no text: no font is ever opened
    SDL_Surface* surface =
        RasterizePicture(icon, float(size) / float(icon.width), fonts, size, size);
    std::vector<uint8_t> rgba;
    if (!surface) return rgba;
    rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        std::memcpy(
            rgba.data() + size_t(y) * size_t(size) * 4,
            static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
            size_t(size) * 4);
    SDL_FreeSurface(surface);
    return rgba;
}

bool WriteAppIcon(const std::string& path, int size, std::string& error, bool fullBleed) {
    const std::vector<uint8_t> rgba = AppIconPixels(size, fullBleed);
    if (rgba.empty()) {
        error = "cannot draw the icon";
        return false;
    }
    const std::vector<uint8_t> png = EncodePng(rgba.data(), size * 4, size, size);
    return ReplaceFile(
        path, {std::string_view(reinterpret_cast<const char*>(png.data()), png.size())}, error);
}

}  // namespace quorvell
