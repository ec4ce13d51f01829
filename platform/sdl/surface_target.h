#pragma once
// A target that composites straight into a 32-bit surface whose pixels are 0xAARRGGBB
// (ARGB8888 or XRGB8888: window surfaces on X11, screenshots).
//
// Images are PixelImages (pixel_image.h): premultiplied, with each row split into runs of
// fully opaque and partly covered pixels: transparent stretches are skipped (and not stored),
// opaque runs copied, and only the rest blended (four pixels at a time with SSE2 where the
// compiler has it). An image whose rows are each one colour (a gradient backdrop, a one-pixel-wide
// texture) keeps one colour per row and is drawn as fills at any width. Images drawn at another
// size than their own are sampled nearest-neighbour; the renderer avoids that by rasterizing at the
// drawn size. The surface must outlive the target, or be replaced with SetTarget first.

#include <cstdint>
#include <vector>

#include "platform/sdl/draw_target.h"

namespace quorvell {

class SurfaceTarget : public DrawTarget {
  public:
    // Whether the surface's pixels can be drawn on (32 bits, 0x..RRGGBB masks).
    static bool Supports(const SDL_Surface* surface);

    explicit SurfaceTarget(SDL_Surface* target) { SetTarget(target); }
    void SetTarget(SDL_Surface* target);

    int width() const override { return target_ ? target_->w : 0; }
    int height() const override { return target_ ? target_->h : 0; }
    std::unique_ptr<TargetImage> MakeImage(const void* argb, int pitch, int w, int h) override;
    void Clear() override;
    void SetClip(const PixelRect* clip) override;
    void Fill(const PixelRect& rect, Rgba8 color) override;
    void Draw(const TargetImage& image, const PixelRect& to, Rgba8 modulate, bool flipX,
              bool flipY) override;
    bool CullsHidden() const override { return true; }
    bool ClipsToSpans() const override { return true; }
    void SetSpanClip(const RowSpans* spans) override { spans_ = spans; }
    bool DrawsPixelImages() const override { return true; }

  private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    Box Clipped(const PixelRect& r) const;
    uint32_t* Row(int y) const;
    // Calls draw(x0, x1) for each stretch of window row y between x0 and x1 that the span
    // clip lets through (all of it without one).
    template <class F>
    void ForEachStretch(int y, int x0, int x1, F&& draw) const;
    void DrawRows(const class PixelImage& image, const PixelRect& to, Box box, Rgba8 m, bool flipY);
    void DrawScaled(const class PixelImage& image, const PixelRect& to, Box box, Rgba8 m,
                    bool flipX, bool flipY);

    SDL_Surface* target_ = nullptr;
    std::vector<uint32_t> scaledRow_;  // a source row in full, for scaled drawing
    Box clip_;
    bool clipped_ = false;
    const RowSpans* spans_ = nullptr;
};

}  // namespace quorvell
