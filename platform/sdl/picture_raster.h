#pragma once
// Turns a Picture (platform/picture.h) into pixels, the first time the renderer needs it.
//
// Implements:
// - RoundRect, Ellipse, Polygon (non-zero fill) and Line, anti-aliased from each shape's
//   signed distance: one evaluation per pixel of the shape's bounding box;
// - plain and vertical-gradient fills, outlines centred on the shape's edge;
// - Text through our FreeType text layer (FontCache), placed by the alignment rules of picture.h; a Text
//   shape's fillBottom gives a top-to-bottom gradient and its stroke an outline, as for the
//   other shapes;
// - source-over compositing in shape order;
// - painting a band of rows at a time, each shape prepared once for all bands (the glyphs of
//   text rendered once): a large picture goes into the compositor's compact form
//   (pixel_image.h) without its whole raster ever existing, with the very pixels a whole
//   raster would have.
// Needs no SDL_Init and no window; main thread only.

#include <functional>
#include <memory>

#include <SDL.h>

#include "platform/picture.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/pixel_image.h"

namespace quorvell {

// Largest side of a rasterized picture, in pixels; larger requests are clamped.
constexpr int kMaxRasterSide = 4096;

// A new SDL_PIXELFORMAT_RGBA32 surface (straight alpha, blend mode BLEND) of
// ceil(width * scale) by ceil(height * scale) pixels, at least 1 by 1; the caller frees it
// with SDL_FreeSurface. A scale that is not a positive number counts as 1; shapes with
// unusable geometry (too few points, non-finite values) are skipped. Returns nullptr only
// when SDL cannot allocate the surface. Throws FontError when a Text shape needs a font
// that cannot be found or cannot draw it.
SDL_Surface* RasterizePicture(const Picture& picture, float scale, FontCache& fonts);
// The same on a surface of exactly `width` by `height` pixels (at least 1 by 1): cut at the
// right and the foot, or with see-through margins there, without a second copy.
SDL_Surface* RasterizePicture(const Picture& picture, float scale, FontCache& fonts, int width,
                              int height);

// Receives rows [firstRow, firstRow + rows) of a picture being rasterized: straight RGBA bytes,
// rows `pitch` bytes apart, valid only during the call.
using RasterBand = std::function<void(const Uint8* rgba, int pitch, int firstRow, int rows)>;

// The same picture as RasterizePicture(picture, scale, fonts, width, height) gives, handed to
// `band` from the top down, `bandRows` rows at a time (the last band may be shorter). Throws
// FontError before the first band.
void RasterizePictureInBands(const Picture& picture, float scale, FontCache& fonts, int width,
                             int height, int bandRows, const RasterBand& band);

// The same picture in the compositor's form, cropped to its painted part (`painted` says
// where that lies in the width x height raster), made band by band. Throws FontError.
std::unique_ptr<PixelImage> RasterizePictureImage(const Picture& picture, float scale,
                                                  FontCache& fonts, int width, int height,
                                                  PixelRect& painted);

}  // namespace quorvell
