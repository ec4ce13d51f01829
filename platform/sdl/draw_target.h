#pragma once
// What the UI renderer draws on: a few primitives with two implementations.
//
// - RendererTarget: an SDL_Renderer (a window's GPU renderer, or SDL's software renderer
//   where a window surface cannot be drawn on directly).
// - SurfaceTarget (surface_target.h): our own compositor writing straight into a 32-bit
//   surface (a window surface without a GPU, a screenshot); SDL's software blitters are
//   several times slower at the same job.
// Images are made once from ARGB8888 pixels and drawn many times. Main thread only.

#include <memory>
#include <optional>
#include <span>

#include <SDL.h>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/row_spans.h"

namespace quorvell {

// A picture ready to draw on the target that made it.
class TargetImage {
  public:
    virtual ~TargetImage() = default;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel has full alpha

    // Where a copy of this image moved sideways can look different: the stretches [x0, x1)
    // of positions x in row y (0 to w), left to right, at which pixel x may differ from
    // pixel x - 1, the pixels beyond either end counting as clear. False when the image
    // cannot tell.
    virtual bool RowEdges(int /*y*/, std::span<const Span>& /*out*/) const { return false; }
    // How many stretches RowEdges gives for rows y0 to y1 - 1; -1 when it cannot tell.
    virtual long EdgesInRows(int /*y0*/, int /*y1*/) const { return -1; }
};

class DrawTarget {
  public:
    virtual ~DrawTarget() = default;

    // The drawing area in pixels, and the largest image side the target takes.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int maxImageSide() const { return 4096; }

    // An image of w x h pixels 0xAARRGGBB, not premultiplied, rows `pitch` bytes apart (not
    // kept); null when it fails.
    virtual std::unique_ptr<TargetImage> MakeImage(const void* argb, int pitch, int w, int h) = 0;

    // Opaque black everywhere, whatever the clip.
    virtual void Clear() = 0;
    // Later drawing stays inside `clip` (null: anywhere).
    virtual void SetClip(const PixelRect* clip) = 0;
    // Later drawing also stays inside these stretches (null: no such limit), where the target
    // takes them (ClipsToSpans); the region must outlive its use.
    virtual bool ClipsToSpans() const { return false; }
    virtual void SetSpanClip(const RowSpans* /*spans*/) {}
    // A rectangle of colour (blended by its alpha).
    virtual void Fill(const PixelRect& rect, Rgba8 color) = 0;
    // The image stretched over `to`, each pixel multiplied by `modulate` (white: as it is),
    // mirrored as asked.
    virtual void Draw(const TargetImage& image, const PixelRect& to, Rgba8 modulate, bool flipX,
                      bool flipY) = 0;
    // Makes what was drawn visible in the target (SDL queues drawing until then).
    virtual void Flush() {}
    // Whether drawing pays per pixel, so that hidden parts are worth leaving out.
    virtual bool CullsHidden() const { return false; }
    // Whether the target's images are PixelImages (pixel_image.h), which can then be made
    // without MakeImage, a band of rows at a time, or read back from a file.
    virtual bool DrawsPixelImages() const { return false; }
};

// A target on an SDL_Renderer, which must outlive it.
class RendererTarget : public DrawTarget {
  public:
    explicit RendererTarget(SDL_Renderer* renderer);

    int width() const override;
    int height() const override;
    int maxImageSide() const override { return maxSide_; }
    std::unique_ptr<TargetImage> MakeImage(const void* argb, int pitch, int w, int h) override;
    void Clear() override;
    void SetClip(const PixelRect* clip) override;
    void Fill(const PixelRect& rect, Rgba8 color) override;
    void Draw(const TargetImage& image, const PixelRect& to, Rgba8 modulate, bool flipX,
              bool flipY) override;
    void Flush() override { SDL_RenderFlush(renderer_); }

  private:
    // `rect` less what is outside the clip; false when nothing is left.
    bool ClipTo(const PixelRect& rect, PixelRect& visible) const;

    SDL_Renderer* renderer_;
    int maxSide_ = 4096;
    std::optional<PixelRect> clip_;  // drawing is cut to it before it reaches the renderer
};

}  // namespace quorvell
