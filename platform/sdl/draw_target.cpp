#include "platform/sdl/draw_target.h"

#include <algorithm>
#include <optional>

namespace quorvell {

namespace {

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

class TextureImage : public TargetImage {
  public:
    ~TextureImage() override {
        if (texture) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture = nullptr;
};

bool IsOpaque(const void* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          size_t(y) * size_t(pitch));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

}  // namespace

RendererTarget::RendererTarget(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int side = std::min(info.max_texture_width, info.max_texture_height);
        if (side > 0) maxSide_ = std::min(side, 4096);
    }
}

int RendererTarget::width() const {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, nullptr);
    return w;
}

int RendererTarget::height() const {
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &h);
    return h;
}

std::unique_ptr<TargetImage> RendererTarget::MakeImage(const void* argb, int pitch, int w, int h) {
    auto image = std::make_unique<TextureImage>();
    image->w = w;
    image->h = h;
    image->opaque = IsOpaque(argb, pitch, w, h);
    image->texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!image->texture) return nullptr;
    SDL_UpdateTexture(image->texture, nullptr, argb, pitch);
    return image;
}

void RendererTarget::Clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void RendererTarget::SetClip(const PixelRect* clip) {
    clip_ = clip ? std::optional<PixelRect>(*clip) : std::nullopt;
}

bool RendererTarget::ClipTo(const PixelRect& rect, PixelRect& visible) const {
    visible = rect;
    if (!clip_) return rect.w > 0 && rect.h > 0;
    const int x0 = std::max(rect.x, clip_->x), y0 = std::max(rect.y, clip_->y);
    const int x1 = std::min(rect.x + rect.w, clip_->x + clip_->w);
    const int y1 = std::min(rect.y + rect.h, clip_->y + clip_->h);
    visible = {x0, y0, x1 - x0, y1 - y0};
    return x0 < x1 && y0 < y1;
}

void RendererTarget::Fill(const PixelRect& rect, Rgba8 c) {
    PixelRect visible;
    if (!ClipTo(rect, visible)) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r = ToSdl(visible);
    SDL_RenderFillRect(renderer_, &r);
}

namespace {

// Where along one axis the part [at, at + size) of an image drawn over [to, to + drawn)
// comes from: image pixels map one to one, or the image is one pixel across (a gradient),
// which any part of it shows whole. False when the image is scaled along the axis.
bool SourceSpan(int imageSize, int to, int drawn, int at, int size, bool mirrored, int& from,
                int& length) {
    if (imageSize == 1) {
        from = 0;
        length = 1;
        return true;
    }
    if (imageSize != drawn) return false;
    from = mirrored ? drawn - (at - to) - size : at - to;
    length = size;
    return true;
}

}  // namespace

void RendererTarget::Draw(const TargetImage& image, const PixelRect& to, Rgba8 m, bool flipX,
                          bool flipY) {
    PixelRect visible;
    if (!ClipTo(to, visible)) return;
    SDL_Texture* t = static_cast<const TextureImage&>(image).texture;
    SDL_SetTextureColorMod(t, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(t, m.a);
    SDL_SetTextureBlendMode(t,
                            image.opaque && m.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // What the clip leaves of the image is drawn by itself: no pixels of it are filled only to
    // be cut away (a card under the next in a pile shows a strip), and no clip state is kept
    // in the renderer. An image scaled along an axis is clipped by the renderer instead.
    SDL_Rect source{0, 0, image.w, image.h};
    SDL_Rect destination = ToSdl(to);
    const bool exact =
        SourceSpan(image.w, to.x, to.w, visible.x, visible.w, flipX, source.x, source.w) &&
        SourceSpan(image.h, to.y, to.h, visible.y, visible.h, flipY, source.y, source.h);
    if (exact) {
        destination = ToSdl(visible);
    } else {
        source = {0, 0, image.w, image.h};
        const SDL_Rect scissor = ToSdl(visible);
        SDL_RenderSetClipRect(renderer_, &scissor);
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip) {
        SDL_RenderCopyEx(renderer_, t, &source, &destination, 0, nullptr, SDL_RendererFlip(flip));
    } else {
        SDL_RenderCopy(renderer_, t, &source, &destination);
    }
    if (!exact) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace quorvell
