/*
 * Helpers that carry a test from picture to pixel: Canvas makes a sized picture, Rasterize draws
 * it into a surface the caller owns, and PixelAt reads that surface.
 */
#pragma once
// Reading pixels back from rasterized pictures, for the art tests.

#include <SDL.h>

#include <memory>

#include "platform/picture.h"
#include "platform/sdl/picture_raster.h"

namespace quorvell::art_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr Rasterize(const Picture& picture, FontCache& fonts, float scale = 1) {
    return SurfacePtr(RasterizePicture(picture, scale, fonts), &SDL_FreeSurface);
}

inline Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart and pixels four; x and y must lie on the surface.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool FontAvailable() {
    return !FontCache::FindFontFile(false).empty() && !FontCache::FindFontFile(true).empty();
}

inline Picture Canvas(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    return p;
}

}  // namespace quorvell::art_test
