#include "platform/sdl/picture_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>
#include <vector>

namespace quorvell {

namespace {

// NaN counts as 0, so that no float-to-int conversion below sees it.
float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

float NonNegative(float v) {
    return v > 0 ? v : 0;
}

Uint8 ToByte(float unit) {
    return Uint8(Clamp01(unit) * 255.f + 0.5f);
}

// The rows being painted: straight-alpha RGBA bytes of rows [top, top + rows) of a picture
// `width` by `height` pixels (the whole picture, or a band of it). Coordinates are the
// picture's. Opaque pixels (most of them) are single stores; only edges and translucent
// paint blend.
struct Pixels {
    int width = 0, height = 0, pitch = 0;
    int top = 0, rows = 0;
    Uint8* bytes = nullptr;

    Uint8* At(int x, int y) const {
        return bytes + size_t(y - top) * size_t(pitch) + size_t(x) * 4;
    }

    // Source-over of a straight-alpha colour covering `coverage` of pixel (x, y).
    void Blend(int x, int y, const Color& c, float coverage) const {
        const float a = c.a * coverage;
        if (a <= 0) return;
        Uint8* p = At(x, y);
        if (a >= 1) {
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = 255;
            return;
        }
        const float below = float(p[3]) / 255.f * (1 - a);
        const float out = a + below;
        const float wa = a / out, wb = below / out;
        p[0] = ToByte(c.r * wa + float(p[0]) / 255.f * wb);
        p[1] = ToByte(c.g * wa + float(p[1]) / 255.f * wb);
        p[2] = ToByte(c.b * wa + float(p[2]) / 255.f * wb);
        p[3] = ToByte(out);
    }

    // Full coverage of pixels x0..x1 (inclusive) of row y.
    void Span(int x0, int x1, int y, const Color& c) const {
        if (c.a < 1) {
            for (int x = x0; x <= x1; ++x) Blend(x, y, c, 1);
            return;
        }
        const Uint8 rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
        for (Uint8 *p = At(x0, y), *end = At(x1, y) + 4; p < end; p += 4) {
            std::memcpy(p, rgba, 4);
        }
    }
};

// Pixel rectangle [x0, x1) by [y0, y1), clipped to the picture.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The picture's size in pixels.
struct Extent {
    int width = 1, height = 1;
};

PixelBox ClipBox(float left, float top, float right, float bottom, Extent px) {
    PixelBox box;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
        !std::isfinite(bottom)) {
        return box;
    }
    const float w = float(px.width), h = float(px.height);
    box.x0 = int(std::floor(std::clamp(left, 0.f, w)));
    box.y0 = int(std::floor(std::clamp(top, 0.f, h)));
    box.x1 = int(std::ceil(std::clamp(right, 0.f, w)));
    box.y1 = int(std::ceil(std::clamp(bottom, 0.f, h)));
    return box;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A shape's fill colour by pixel row: plain, or the vertical gradient over [top, bottom].
struct Paint {
    Color top, bottom;
    bool gradient = false;
    float y0 = 0, y1 = 1;

    Paint(const Shape& shape, float top_, float bottom_)
        : top(shape.fill),
          bottom(shape.fillBottom),
          gradient(shape.fillBottom.a > 0),
          y0(top_),
          y1(bottom_) {}
    Color At(float y) const {
        if (!gradient || y1 <= y0) return top;
        return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0)));
    }
};

// How a shape is painted: its fill, its outline, both in pixel units.
struct Ink {
    Paint fill;
    bool hasFill;
    Color stroke;
    float halfStroke;
};

// Evaluates `distance` (signed, in pixels, negative inside) per pixel of `box` and turns
// it into fill and outline coverage. A distance never changes faster than 1 / step per
// pixel, so a pixel far from the edge vouches for its neighbours: runs of them are skipped
// (outside) or filled at full coverage (inside) without evaluating them.
template <class Distance>
void Cover(const Pixels& px, PixelBox box, const Ink& ink, const Distance& distance) {
    box.y0 = std::max(box.y0, px.top);
    box.y1 = std::min(box.y1, px.top + px.rows);
    const bool hasStroke = ink.stroke.a > 0 && ink.halfStroke > 0;
    const float strokeMax = std::min(1.f, 2 * ink.halfStroke);
    const float margin = (hasStroke ? ink.halfStroke : 0.f) + 0.5f;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = float(y) + 0.5f;
        const Color fill = ink.fill.At(py);
        for (int x = box.x0; x < box.x1; ++x) {
            const float d = distance(float(x) + 0.5f, py);
            if (std::fabs(d) > margin) {
                const int run =
                    int(std::min((std::fabs(d) - margin) * distance.step, float(box.x1 - 1 - x)));
                if (d < 0 && ink.hasFill) px.Span(x, x + run, y, fill);
                x += run;
                continue;
            }
            if (ink.hasFill) {
                const float c = Clamp01(0.5f - d);
                if (c > 0) px.Blend(x, y, fill, c);
            }
            if (hasStroke) {
                const float c = std::min(Clamp01(ink.halfStroke + 0.5f - std::fabs(d)), strokeMax);
                if (c > 0) px.Blend(x, y, ink.stroke, c);
            }
        }
    }
}

struct RoundRectDistance {
    float cx, cy, hx, hy, r;
    float step = 1;
    float operator()(float x, float y) const {
        const float qx = std::fabs(x - cx) - (hx - r);
        const float qy = std::fabs(y - cy) - (hy - r);
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    }
};

// Circles are exact; other ellipses use the first-order estimate (value over gradient
// length), which is accurate near the edge, where coverage is decided.
struct EllipseDistance {
    float cx, cy, rx, ry;
    float step = 0.5f;  // the estimate may run ahead of the true distance away from the edge
    float operator()(float x, float y) const {
        const float dx = x - cx, dy = y - cy;
        if (rx == ry) return std::sqrt(dx * dx + dy * dy) - rx;
        const float ux = dx / rx, uy = dy / ry;
        const float k0 = std::sqrt(ux * ux + uy * uy);
        const float vx = ux / rx, vy = uy / ry;
        const float k1 = std::sqrt(vx * vx + vy * vy);
        if (k1 <= 0) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    }
};

// Distance to the nearest edge, inside by non-zero winding.
struct PolygonDistance {
    std::vector<Vec2> points;
    float step = 1;
    float operator()(float x, float y) const {
        float best = 1e30f;
        int winding = 0;
        const size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = points[j], b = points[i];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float wx = x - a.x, wy = y - a.y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.f;
            const float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            const float side = ex * wy - ey * wx;
            if (a.y <= y && b.y > y && side > 0) ++winding;
            if (b.y <= y && a.y > y && side < 0) --winding;
        }
        const float d = std::sqrt(best);
        return winding != 0 ? -d : d;
    }
};

struct SegmentDistance {
    Vec2 a, b;
    float halfWidth;
    float step = 1;
    float operator()(float x, float y) const {
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float wx = x - a.x, wy = y - a.y;
        const float len2 = ex * ex + ey * ey;
        const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.f;
        const float dx = wx - ex * t, dy = wy - ey * t;
        return std::sqrt(dx * dx + dy * dy) - halfWidth;
    }
};

Ink MakeInk(const Shape& shape, float scale, float top, float bottom) {
    return {Paint(shape, top, bottom), shape.fill.a > 0 || shape.fillBottom.a > 0, shape.stroke,
            NonNegative(shape.strokeWidth) * scale * 0.5f};
}

// A shape made ready for painting: what it covers and how, in pixels, worked out once for
// all the bands it crosses.
struct CoveredShape {
    PixelBox box;
    Ink ink;
    std::variant<RoundRectDistance, EllipseDistance, PolygonDistance, SegmentDistance> distance;
};

// Text made ready for painting: the glyphs' coverage, one byte a pixel, and where it goes.
struct GlyphShape {
    std::vector<Uint8> alpha;
    int w = 0, h = 0, left = 0, top = 0;
    Paint paint{Shape(), 0, 1};
};

using Prepared = std::variant<CoveredShape, GlyphShape>;

void PrepareBoxShape(std::vector<Prepared>& out, Extent px, const Shape& shape, float scale) {
    float left = shape.box.x * scale, top = shape.box.y * scale;
    float w = shape.box.width * scale, h = shape.box.height * scale;
    if (w < 0) left += w, w = -w;
    if (h < 0) top += h, h = -h;
    if (!(w > 0 && h > 0)) return;
    const Ink ink = MakeInk(shape, scale, top, top + h);
    const float pad = ink.halfStroke + 1;
    const PixelBox box = ClipBox(left - pad, top - pad, left + w + pad, top + h + pad, px);
    if (box.Empty()) return;
    const float cx = left + w / 2, cy = top + h / 2;
    if (shape.kind == Shape::Kind::Ellipse) {
        out.push_back(CoveredShape{
            box, ink, EllipseDistance{cx, cy, w / 2, h / 2, w == h ? 1.f : 0.5f}});
    } else {
        const float r = std::clamp(shape.radius * scale, 0.f, std::min(w, h) / 2);
        out.push_back(CoveredShape{
            box, ink, RoundRectDistance{cx, cy, w / 2, h / 2, std::isfinite(r) ? r : 0, 1}});
    }
}

void PreparePolygon(std::vector<Prepared>& out, Extent px, const Shape& shape, float scale) {
    if (shape.points.size() < 3) return;
    PolygonDistance distance;
    distance.points.reserve(shape.points.size());
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (const Vec2& p : shape.points) {
        const Vec2 q = p * scale;
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
        left = std::min(left, q.x), right = std::max(right, q.x);
        top = std::min(top, q.y), bottom = std::max(bottom, q.y);
        distance.points.push_back(q);
    }
    const Ink ink = MakeInk(shape, scale, top, bottom);
    const float pad = ink.halfStroke + 1;
    const PixelBox box = ClipBox(left - pad, top - pad, right + pad, bottom + pad, px);
    if (!box.Empty()) out.push_back(CoveredShape{box, ink, std::move(distance)});
}

void PrepareLine(std::vector<Prepared>& out, Extent px, const Shape& shape, float scale) {
    if (shape.points.size() < 2 || !(shape.strokeWidth > 0)) return;
    const Vec2 a = shape.points[0] * scale, b = shape.points[1] * scale;
    const float half = shape.strokeWidth * scale / 2;
    Ink ink{Paint(shape, std::min(a.y, b.y) - half, std::max(a.y, b.y) + half), true,
            Color::Clear(), 0};
    const float pad = half + 1;
    const PixelBox box = ClipBox(std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad,
                                 std::max(a.x, b.x) + pad, std::max(a.y, b.y) + pad, px);
    if (!box.Empty()) out.push_back(CoveredShape{box, ink, SegmentDistance{a, b, half, 1}});
}

// Renders `text` in white and keeps its coverage (false for text of no width: nothing).
bool RenderGlyphs(Font& font, const std::string& text, GlyphShape& out) {
    SDL_Surface* s = font.Render(text, SDL_Color{255, 255, 255, 255});  // ARGB8888
    if (!s) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    out.w = s->w;
    out.h = s->h;
    out.alpha.resize(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        Uint8* alpha = out.alpha.data() + size_t(y) * size_t(s->w);
        for (int x = 0; x < s->w; ++x) alpha[x] = Uint8(row[x] >> 24);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

void PrepareText(std::vector<Prepared>& out, const Shape& shape, float scale, FontCache& fonts) {
    const float pixels = shape.fontSize * scale;
    const float limit = float(kMaxRasterSide) * 4;  // beyond this nothing lands on the picture
    if (shape.text.empty() || !(pixels >= 0.5f) || !(std::fabs(shape.box.x * scale) < limit) ||
        !(std::fabs(shape.box.y * scale) < limit)) {
        return;
    }
    const int size = int(std::lround(std::min(pixels, float(FontCache::kMaxPixelSize))));
    GlyphShape glyphs;
    if (!RenderGlyphs(fonts.Get(size, shape.bold), shape.text, glyphs))
        return;  // text of no width draws nothing
    float left = shape.box.x * scale, top = shape.box.y * scale;
    if (shape.align == TextAlign::Center) left -= float(glyphs.w) / 2.f;
    if (shape.align == TextAlign::Right) left -= float(glyphs.w);
    if (shape.box.height > 0 && shape.box.height * scale < limit) {
        top += (shape.box.height * scale - float(glyphs.h)) / 2;
    }
    const int x = int(std::lround(left)), y = int(std::lround(top));

    const int outline = int(std::lround(std::min(NonNegative(shape.strokeWidth * scale), pixels)));
    if (shape.stroke.a > 0 && outline > 0) {
        GlyphShape halo;
        if (RenderGlyphs(fonts.Get(size, shape.bold, outline), shape.text, halo)) {
            Shape plain;
            plain.fill = shape.stroke;
            halo.left = x - outline;
            halo.top = y - outline;
            halo.paint = Paint(plain, 0, 1);
            out.push_back(std::move(halo));
        }
    }
    glyphs.left = x;
    glyphs.top = y;
    glyphs.paint = Paint(shape, float(y), float(y + glyphs.h));
    out.push_back(std::move(glyphs));
}

// Blends the glyphs' coverage into the rows of `px`; row colours come from their paint.
void BlendGlyphs(const Pixels& px, const GlyphShape& g) {
    const int y0 = std::max(px.top - g.top, 0);
    const int y1 = std::min(g.h, px.top + px.rows - g.top);
    const int x0 = std::max(0, -g.left), x1 = std::min(g.w, px.width - g.left);
    for (int y = y0; y < y1; ++y) {
        const Uint8* row = g.alpha.data() + size_t(y) * size_t(g.w);
        const Color c = g.paint.At(float(g.top + y) + 0.5f);
        for (int x = x0; x < x1; ++x) {
            if (row[x]) px.Blend(g.left + x, g.top + y, c, float(row[x]) / 255.f);
        }
    }
}

int PixelSide(int side, float scale) {
    const float n = std::ceil(float(std::max(side, 1)) * scale);
    return int(std::clamp(n, 1.f, float(kMaxRasterSide)));
}

float UsableScale(float scale) {
    return scale > 0 && std::isfinite(scale) ? scale : 1.f;
}

// Every shape of the picture made ready, in order. Throws FontError as RasterizePicture says.
std::vector<Prepared> Prepare(const Picture& picture, float scale, Extent px, FontCache& fonts) {
    std::vector<Prepared> out;
    out.reserve(picture.shapes.size());
    for (const Shape& shape : picture.shapes) {
        switch (shape.kind) {
            case Shape::Kind::RoundRect:
            case Shape::Kind::Ellipse:
                PrepareBoxShape(out, px, shape, scale);
                break;
            case Shape::Kind::Polygon:
                PreparePolygon(out, px, shape, scale);
                break;
            case Shape::Kind::Line:
                PrepareLine(out, px, shape, scale);
                break;
            case Shape::Kind::Text:
                PrepareText(out, shape, scale, fonts);
                break;
        }
    }
    return out;
}

// Paints the rows of `px` (cleared) with every shape that reaches them, in order.
void PaintRows(const Pixels& px, const std::vector<Prepared>& shapes) {
    const int bottom = px.top + px.rows;
    for (const Prepared& prepared : shapes) {
        if (const auto* g = std::get_if<GlyphShape>(&prepared)) {
            if (g->top < bottom && g->top + g->h > px.top) BlendGlyphs(px, *g);
            continue;
        }
        const auto& covered = std::get<CoveredShape>(prepared);
        if (covered.box.y0 >= bottom || covered.box.y1 <= px.top) continue;
        std::visit([&](const auto& distance) { Cover(px, covered.box, covered.ink, distance); },
                   covered.distance);
    }
}

Extent ClampedExtent(int width, int height) {
    return {std::clamp(width, 1, kMaxRasterSide), std::clamp(height, 1, kMaxRasterSide)};
}

}  // namespace

SDL_Surface* RasterizePicture(const Picture& picture, float scale, FontCache& fonts) {
    scale = UsableScale(scale);
    return RasterizePicture(picture, scale, fonts, PixelSide(picture.width, scale),
                            PixelSide(picture.height, scale));
}

SDL_Surface* RasterizePicture(const Picture& picture, float scale, FontCache& fonts, int width,
                              int height) {
    scale = UsableScale(scale);
    const Extent extent = ClampedExtent(width, height);
    const std::vector<Prepared> shapes = Prepare(picture, scale, extent, fonts);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, extent.width, extent.height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_FillRect(surface, nullptr, 0);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    Pixels px;
    px.width = extent.width, px.height = extent.height, px.pitch = surface->pitch;
    px.rows = extent.height;
    px.bytes = static_cast<Uint8*>(surface->pixels);
    PaintRows(px, shapes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return surface;
}

void RasterizePictureInBands(const Picture& picture, float scale, FontCache& fonts, int width,
                             int height, int bandRows, const RasterBand& band) {
    scale = UsableScale(scale);
    const Extent extent = ClampedExtent(width, height);
    const std::vector<Prepared> shapes = Prepare(picture, scale, extent, fonts);
    bandRows = std::clamp(bandRows, 1, extent.height);
    std::vector<Uint8> bytes(size_t(extent.width) * 4 * size_t(bandRows));
    Pixels px;
    px.width = extent.width, px.height = extent.height, px.pitch = extent.width * 4;
    px.bytes = bytes.data();
    for (px.top = 0; px.top < extent.height; px.top += bandRows) {
        px.rows = std::min(bandRows, extent.height - px.top);
        std::fill(bytes.begin(), bytes.end(), Uint8(0));
        PaintRows(px, shapes);
        band(bytes.data(), px.pitch, px.top, px.rows);
    }
}

std::unique_ptr<PixelImage> RasterizePictureImage(const Picture& picture, float scale,
                                                  FontCache& fonts, int width, int height,
                                                  PixelRect& painted) {
    const Extent extent = ClampedExtent(width, height);
    // Bands of about 256 KiB: small enough to stay in the cache, large enough that going
    // over the shape list once a band costs nothing much.
    const int bandRows = std::max(1, (256 << 10) / (extent.width * 4));
    PixelImageBuilder builder(extent.width, extent.height);
    std::vector<uint32_t> row(static_cast<size_t>(extent.width));
    RasterizePictureInBands(
        picture, scale, fonts, extent.width, extent.height, bandRows,
        [&](const Uint8* rgba, int pitch, int, int rows) {
            for (int y = 0; y < rows; ++y) {
                const Uint8* p = rgba + size_t(y) * size_t(pitch);
                for (uint32_t& out : row) {
                    out = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                    p += 4;
                }
                builder.AddRow(row.data());
            }
        });
    return builder.Finish(true, &painted);
}

}  // namespace quorvell
