#include "platform/sdl/draw_target.h"

#include <algorithm>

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
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &r);
}

void RendererTarget::Fill(const PixelRect& rect, Rgba8 c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r = ToSdl(rect);
    SDL_RenderFillRect(renderer_, &r);
}

void RendererTarget::Draw(const TargetImage& image, const PixelRect& to, Rgba8 m, bool flipX,
                          bool flipY) {
    SDL_Texture* t = static_cast<const TextureImage&>(image).texture;
    SDL_SetTextureColorMod(t, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(t, m.a);
    SDL_SetTextureBlendMode(t,
                            image.opaque && m.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect r = ToSdl(to);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip) {
        SDL_RenderCopyEx(renderer_, t, nullptr, &r, 0, nullptr, SDL_RendererFlip(flip));
    } else {
        SDL_RenderCopy(renderer_, t, nullptr, &r);
    }
}

}  // namespace quorvell
