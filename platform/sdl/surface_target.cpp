/*
 * Composites fills and images in software, straight into the pixels of an SDL surface. Each
 * drawing call cuts its rectangle to the surface and the clip, walks the remaining rows, and lets
 * ForEachStretch narrow each row to what the span clip leaves visible. The stretches end in small
 * run helpers that overwrite, blend or modulate premultiplied pixels, four at a time with SSE2.
 * Draw picks between three paths: single-colour rows, stored runs at the image's own size, and
 * nearest-neighbour sampling for the rest. SetTarget drops both clips, so they have to be set
 * again after it.
 */
#include "platform/sdl/surface_target.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/pixel_image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvell {

namespace {

// x / 255, rounded, exact for products of two bytes.
inline uint32_t Div255(uint32_t x) {
    // For 255 * 128 = 32640 the sum is 32768, and (32768 + 128) >> 8 gives 128, without a
    // division.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source over destination, both 0xAARRGGBB, source premultiplied. Two channels per multiply.
inline uint32_t Over(uint32_t s, uint32_t d) {
    // The final sum has no carry guard: it relies on no source colour byte exceeding the source
    // alpha, which keeps each channel at 255 or below. A source that is not premultiplied would
    // spill into the neighbouring channel.
    const uint32_t inv = 255 - (s >> 24);
    uint32_t rb = (d & 0x00ff00ffu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    // Alpha and green are shifted down for the multiply, and their results come out already in the
    // upper byte of each half, so this pair needs no shift back.
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return s + rb + ag;
}

// Per-channel multipliers of a premultiplied pixel: alpha by the modulating alpha, colour by
// the modulating colour and alpha.
struct Modulate {
    // Colour factors include the modulating alpha so that the result stays premultiplied: white at
    // alpha 128 makes all four factors 128 and turns 0xffffffff into 0x80808080.
    uint32_t a, r, g, b;
    explicit Modulate(Rgba8 m)
        : a(m.a),
          r(Div255(uint32_t(m.r) * m.a)),
          g(Div255(uint32_t(m.g) * m.a)),
          b(Div255(uint32_t(m.b) * m.a)) {}
    uint32_t Apply(uint32_t p) const {
        return Div255((p >> 24) * a) << 24 | Div255(((p >> 16) & 255) * r) << 16 |
               Div255(((p >> 8) & 255) * g) << 8 | Div255((p & 255) * b);
    }
};

#if defined(__SSE2__)
// The largest product, 65025, plus 128 and its own high byte comes to 65407, so the sums still fit
// unsigned 16-bit lanes.
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i inv = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    // The inverse alpha is copied into both halves of its 32-bit lane, and the unpacks below
    // double that, giving all four channels of a pixel the same factor.
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    const __m128i lo =
        Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inv, inv)));
    const __m128i hi =
        Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inv, inv)));
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

// The factors in m must be in blue, green, red, alpha order, the order of the pixel's bytes in
// memory, and repeated for two pixels.
inline __m128i Modulate4(__m128i s, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m));
    return _mm_packus_epi16(lo, hi);
}
#endif

// Plain stores, not streamed past the cache: nearly every fill (the sky, a backdrop) has
// layers blended over it at once, which would then read the lines back from memory.
void FillPixels(uint32_t* p, int n, uint32_t v) {
    std::fill(p, p + n, v);
}

void BlendRun(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(sv, alphaMask);
        // Four opaque pixels replace the destination without reading it, and four with zero alpha
        // leave it untouched; only mixed groups pay for a blend.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sv, dv));
    }
#endif
    // Takes the last zero to three pixels, or the whole run when there is no SSE2.
    for (; i < n; ++i) d[i] = Over(s[i], d[i]);
}

void BlendRunModulated(uint32_t* d, const uint32_t* s, int n, const Modulate& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mv = _mm_setr_epi16(short(m.b), short(m.g), short(m.r), short(m.a), short(m.b),
                                      short(m.g), short(m.r), short(m.a));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Modulate4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), mv);
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sv, dv));
    }
#endif
    for (; i < n; ++i) d[i] = Over(m.Apply(s[i]), d[i]);
}

void BlendConstant(uint32_t* d, int n, uint32_t color) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i sv = _mm_set1_epi32(int(color));
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sv, dv));
    }
#endif
    for (; i < n; ++i) d[i] = Over(color, d[i]);
}

uint32_t Premultiplied(Rgba8 c) {
    return uint32_t(c.a) << 24 | Div255(uint32_t(c.r) * c.a) << 16 |
           Div255(uint32_t(c.g) * c.a) << 8 | Div255(uint32_t(c.b) * c.a);
}

}  // namespace

bool SurfaceTarget::Supports(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s ? s->format : nullptr;
    // The alpha mask is not compared, which lets XRGB surfaces through. Surfaces that need locking
    // are refused because the drawing code never locks.
    return f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu && !SDL_MUSTLOCK(s);
}

void SurfaceTarget::SetTarget(SDL_Surface* target) {
    // An unsupported or null surface leaves no target: width and height become 0 and the drawing
    // calls return early.
    target_ = Supports(target) ? target : nullptr;
    clipped_ = false;
    spans_ = nullptr;
}

uint32_t* SurfaceTarget::Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                       size_t(y) * size_t(target_->pitch));
}

// The box is half-open and may come out inverted when nothing overlaps, so callers test empty()
// before using it.
SurfaceTarget::Box SurfaceTarget::Clipped(const PixelRect& r) const {
    Box b{std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.w, width()),
          std::min(r.y + r.h, height())};
    if (clipped_) {
        b.x0 = std::max(b.x0, clip_.x0), b.y0 = std::max(b.y0, clip_.y0);
        b.x1 = std::min(b.x1, clip_.x1), b.y1 = std::min(b.y1, clip_.y1);
    }
    return b;
}

// The binary search needs the row's spans sorted from left to right and not overlapping. With
// spans 0 to 10 and 20 to 30, a request for 5 to 25 calls draw(5, 10) and draw(20, 25). Rows below
// the last span row draw nothing.
template <class F>
void SurfaceTarget::ForEachStretch(int y, int x0, int x1, F&& draw) const {
    if (!spans_) {
        draw(x0, x1);
        return;
    }
    if (y >= spans_->height()) return;
    const std::vector<Span>& row = spans_->Row(y);
    auto s = std::partition_point(row.begin(), row.end(), [x0](const Span& s) { return s.x1 <= x0; });
    for (; s != row.end() && s->x0 < x1; ++s) draw(std::max(s->x0, x0), std::min(s->x1, x1));
}

std::unique_ptr<TargetImage> SurfaceTarget::MakeImage(const void* argb, int pitch, int w, int h) {
    if (!argb || w <= 0 || h <= 0) return nullptr;
    return PixelImage::FromPixels(argb, pitch, w, h);
}

void SurfaceTarget::Clear() {
    if (!target_) return;
    // Covers the whole surface with opaque black, whatever clip or spans are set.
    for (int y = 0; y < height(); ++y) FillPixels(Row(y), width(), 0xff000000u);
}

void SurfaceTarget::SetClip(const PixelRect* clip) {
    clipped_ = clip != nullptr;
    // The edges are copied, so the caller's rectangle need not outlive the call.
    if (clip) clip_ = {clip->x, clip->y, clip->x + clip->w, clip->y + clip->h};
}

void SurfaceTarget::Fill(const PixelRect& rect, Rgba8 c) {
    if (!target_ || c.a == 0) return;
    const Box b = Clipped(rect);
    if (b.empty()) return;
    const uint32_t color = Premultiplied(c);
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* row = Row(y);
        ForEachStretch(y, b.x0, b.x1, [&](int x0, int x1) {
            if (c.a == 255) {
                FillPixels(row + x0, x1 - x0, color);
            } else {
                BlendConstant(row + x0, x1 - x0, color);
            }
        });
    }
}

void SurfaceTarget::Draw(const TargetImage& targetImage, const PixelRect& to, Rgba8 m, bool flipX,
                         bool flipY) {
    const auto& image = static_cast<const PixelImage&>(targetImage);
    if (!target_ || m.a == 0 || image.w <= 0 || image.h <= 0) return;
    const Box b = Clipped(to);
    if (b.empty()) return;
    // This test precedes the size test because single-colour rows need no horizontal sampling: any
    // width, and flipX too, gives the same picture.
    if (!image.rowColor.empty()) return DrawRows(image, to, b, m, flipY);
    // Runs are stored left to right, so a horizontal flip takes the sampling path even at the
    // image's own size; a vertical flip only selects another row.
    if (to.w != image.w || to.h != image.h || flipX)
        return DrawScaled(image, to, b, m, flipX, flipY);
    const bool plain = m == Rgba8{};
    const Modulate modulate(m);
    for (int y = b.y0; y < b.y1; ++y) {
        const int sy = flipY ? image.h - 1 - (y - to.y) : y - to.y;
        uint32_t* row = Row(y) + to.x;  // image pixel 0
        const PixelImage::Run* run = image.runs.data() + image.rowStart[size_t(sy)];
        const PixelImage::Run* end = image.runs.data() + image.rowStart[size_t(sy) + 1];
        ForEachStretch(y, b.x0, b.x1, [&](int wx0, int wx1) {
            // From here positions are image columns, the units in which runs are stored.
            const int sx0 = wx0 - to.x, sx1 = wx1 - to.x;
            // Stretches come left to right: the runs before this one are behind.
            run = std::partition_point(run, end, [sx0](const PixelImage::Run& r) { return r.x1 <= sx0; });
            for (const PixelImage::Run* r = run; r != end && r->x0 < sx1; ++r) {
                const int x0 = std::max(r->x0, sx0), x1 = std::min(r->x1, sx1);
                uint32_t* dst = row + x0;
                // In a kFill run the offset field holds the colour itself, not a position in the
                // pixel store. Unmodulated it overwrites the destination, while modulation may
                // make it translucent, so that case blends.
                if (r->kind == PixelImage::kFill) {
                    if (plain) {
                        FillPixels(dst, x1 - x0, r->offset);
                    } else {
                        BlendConstant(dst, x1 - x0, modulate.Apply(r->offset));
                    }
                    continue;
                }
                // When clipping cuts the start of a run, the source pointer advances by the same
                // number of pixels.
                const uint32_t* src = image.RunPixels(*r) + (x0 - r->x0);
                if (!plain) {
                    BlendRunModulated(dst, src, x1 - x0, modulate);
                } else if (r->kind == PixelImage::kOpaque) {
                    std::memcpy(dst, src, size_t(x1 - x0) * 4);
                } else {
                    BlendRun(dst, src, x1 - x0);
                }
            }
        });
    }
}

void SurfaceTarget::DrawRows(const PixelImage& image, const PixelRect& to, Box b, Rgba8 m,
                             bool flipY) {
    const Modulate modulate(m);
    for (int y = b.y0; y < b.y1; ++y) {
        // The 64-bit product cannot overflow, and to.h is positive because the box was not empty.
        // An image 4 rows high drawn 8 high takes row 5 * 4 / 8 = 2 for the sixth line.
        int sy = int(int64_t(y - to.y) * image.h / to.h);
        if (flipY) sy = image.h - 1 - sy;
        const uint32_t color = modulate.Apply(image.rowColor[size_t(sy)]);
        if ((color >> 24) == 0) continue;
        uint32_t* row = Row(y);
        ForEachStretch(y, b.x0, b.x1, [&](int x0, int x1) {
            if ((color >> 24) == 255) {
                FillPixels(row + x0, x1 - x0, color);
            } else {
                BlendConstant(row + x0, x1 - x0, color);
            }
        });
    }
}

void SurfaceTarget::DrawScaled(const PixelImage& image, const PixelRect& to, Box b, Rgba8 m,
                               bool flipX, bool flipY) {
    const bool plain = m == Rgba8{};
    const Modulate modulate(m);
    scaledRow_.resize(size_t(image.w));
    // Remembers which source row scaledRow_ holds, since enlarging repeats rows. Expansion happens
    // inside the stretch callback, so rows wholly hidden by the span clip are not expanded.
    int expanded = -1;
    for (int y = b.y0; y < b.y1; ++y) {
        int sy = int(int64_t(y - to.y) * image.h / to.h);
        if (flipY) sy = image.h - 1 - sy;
        uint32_t* dst = Row(y);
        ForEachStretch(y, b.x0, b.x1, [&](int x0, int x1) {
            if (sy != expanded) image.ExpandRow(sy, scaledRow_.data());
            expanded = sy;
            const uint32_t* src = scaledRow_.data();
            for (int x = x0; x < x1; ++x) {
                // For an image 3 wide drawn 6 wide, offset 5 samples column 2, or column 0 when
                // flipped.
                int sx = int(int64_t(x - to.x) * image.w / to.w);
                if (flipX) sx = image.w - 1 - sx;
                const uint32_t p = plain ? src[sx] : modulate.Apply(src[sx]);
                if (p >> 24) dst[x] = Over(p, dst[x]);
            }
        });
    }
}

}  // namespace quorvell
