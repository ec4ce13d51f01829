#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/picture_raster.h"

namespace quorvell {

namespace {

enum KeyKind { kSpriteKey = 1, kTextureKey = 2, kTextKey = 3 };

uint32_t Pack(Rgba8 c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

bool IsOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (!f->Amask) return true;
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// Texture sampling, bottom row first, as Texture stores it.
Color Texel(const Texture& t, int x, int y) {
    if (t.clamp) {
        x = std::clamp(x, 0, t.width - 1);
        y = std::clamp(y, 0, t.height - 1);
    } else {
        x = ((x % t.width) + t.width) % t.width;
        y = ((y % t.height) + t.height) % t.height;
    }
    return t.pixels[size_t(y) * size_t(t.width) + size_t(x)];
}

Color Mix(const Color& a, const Color& b, float k) {
    return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}

// u, v in texels, with pixel centres at +0.5.
Color Sample(const Texture& t, float u, float v) {
    if (!t.bilinear) return Texel(t, int(std::floor(u)), int(std::floor(v)));
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float ax = fx - float(x0), ay = fy - float(y0);
    const Color bottom = Mix(Texel(t, x0, y0), Texel(t, x0 + 1, y0), ax);
    const Color top = Mix(Texel(t, x0, y0 + 1), Texel(t, x0 + 1, y0 + 1), ax);
    return Mix(bottom, top, ay);
}

// The texture's colour at window row `row` of a rectangle `height` rows tall (top row first).
Color RowColor(const Texture& t, int row, int height, float u) {
    const float v = (float(height - 1 - row) + 0.5f) * float(t.height) / float(height);
    return Sample(t, u, v);
}

uint8_t Scaled(float unit, uint8_t by) {
    return uint8_t(std::lround(std::clamp(unit, 0.f, 1.f) * float(by)));
}

Rgba8 Tint(const Color& c, Rgba8 tint) {
    return {Scaled(c.r, tint.r), Scaled(c.g, tint.g), Scaled(c.b, tint.b), Scaled(c.a, tint.a)};
}

bool HasWrapPoint(const std::string& s) { return s.find_first_of(" \n") != std::string::npos; }

bool TextureUsable(const Texture& t) {
    return t.width > 0 && t.height > 0 && t.pixels.size() >= size_t(t.width) * size_t(t.height);
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int side = std::min(info.max_texture_width, info.max_texture_height);
        if (side > 0) maxSide_ = std::min(side, kMaxRasterSide);
    }
}

UiRenderer::~UiRenderer() { ClearCache(); }

void UiRenderer::ClearCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

void UiRenderer::Report(const std::string& problem) {
    if (!error_.empty()) return;
    error_ = problem;
    std::fprintf(stderr, "quorvell: %s\n", problem.c_str());
}

// ---- the frame ----

void UiRenderer::Draw(const DrawList& list) {
    layout_ = list.layout;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect screen = ToSdl(layout_.screen);
    const bool clipped = screen.x > 0 || screen.y > 0 || screen.w < layout_.windowWidth ||
                         screen.h < layout_.windowHeight;
    if (clipped) SDL_RenderSetClipRect(renderer_, &screen);
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Fill:
            case DrawItem::Kind::Dim: DrawFill(item); break;
            case DrawItem::Kind::Sprite: DrawSprite(item); break;
            case DrawItem::Kind::Texture: DrawTexture(item); break;
            case DrawItem::Kind::Text: DrawText(item); break;
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::DrawFill(const DrawItem& item) {
    const Rgba8 c = item.color;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r = ToSdl(item.rect);
    SDL_RenderFillRect(renderer_, &r);
}

void UiRenderer::Copy(const Entry& entry, const DrawItem& item, const SDL_Rect& to) {
    SDL_Texture* t = entry.texture;
    const Rgba8 c = item.color;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, entry.opaque && c.a == 255 ? SDL_BLENDMODE_NONE
                                                          : SDL_BLENDMODE_BLEND);
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip) {
        SDL_RenderCopyEx(renderer_, t, nullptr, &to, 0, nullptr, SDL_RendererFlip(flip));
    } else {
        SDL_RenderCopy(renderer_, t, nullptr, &to);
    }
}

// A picture far bigger than the window (zoomed far in) is rasterized at a bounded size and
// stretched, so that one stray tween cannot ask for hundreds of megabytes.
int UiRenderer::RasterSide(int side) const {
    const int window = std::max(layout_.windowWidth, layout_.windowHeight);
    return std::clamp(side, 1, std::min(maxSide_, 2 * window));
}

void UiRenderer::DrawSprite(const DrawItem& item) {
    const Sprite& sprite = *item.sprite;
    Key key;
    key.kind = kSpriteKey;
    key.source = &sprite;
    key.w = RasterSide(item.rect.w);
    key.h = RasterSide(item.rect.h);
    const Entry* entry = Find(key);
    if (!entry) entry = Insert(key, RasterizeSprite(sprite, key.w, key.h), item.sprite);
    if (entry) Copy(*entry, item, ToSdl(item.rect));
}

SDL_Surface* UiRenderer::RasterizeSprite(const Sprite& sprite, int w, int h) {
    const Picture& picture = *sprite.picture;
    const float pw = float(std::max(picture.width, 1)), ph = float(std::max(picture.height, 1));
    const float scale = std::max(float(w) / pw, float(h) / ph);
    SDL_Surface* raster = nullptr;
    try {
        raster = RasterizePicture(picture, scale, fonts_);
    } catch (const FontError& e) {
        Report(e.what());
        return nullptr;
    }
    if (!raster || (raster->w == w && raster->h == h)) return raster;
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, raster->format->format);
    if (exact) {
        SDL_SetSurfaceBlendMode(raster, SDL_BLENDMODE_NONE);
        // A raster one pixel too large only from rounding has nothing in that pixel: crop it.
        // A picture drawn out of its aspect is squeezed into place.
        const bool rounding = pw * scale < float(w) + 0.01f && ph * scale < float(h) + 0.01f;
        SDL_Rect crop{0, 0, w, h};
        if (rounding) {
            SDL_BlitSurface(raster, &crop, exact, nullptr);
        } else if (SDL_SoftStretchLinear(raster, nullptr, exact, nullptr) != 0) {
            SDL_BlitScaled(raster, nullptr, exact, nullptr);
        }
    }
    SDL_FreeSurface(raster);
    return exact;
}

void UiRenderer::DrawTexture(const DrawItem& item) {
    const Texture& texture = *item.texture;
    if (!TextureUsable(texture)) return;
    if (texture.width == 1) return DrawGradientRows(item);
    Key key;
    key.kind = kTextureKey;
    key.source = &texture;
    key.version = texture.version;
    key.w = RasterSide(item.rect.w);
    key.h = RasterSide(item.rect.h);
    const Entry* entry = Find(key);
    if (!entry) entry = Insert(key, Resample(texture, key.w, key.h), item.texture);
    if (entry) Copy(*entry, item, ToSdl(item.rect));
}

SDL_Surface* UiRenderer::Resample(const Texture& texture, int w, int h) {
    SDL_Surface* s = NewSurface(w, h);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              size_t(y) * size_t(s->pitch));
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) * float(texture.width) / float(w);
            const Rgba8 c = Tint(RowColor(texture, y, h, u), Rgba8{});
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    }
    return s;
}

// Each row of a one-pixel-wide texture has one colour: fills, merged where rows agree, are
// far cheaper than stretching a texture on a software renderer.
void UiRenderer::DrawGradientRows(const DrawItem& item) {
    const Texture& texture = *item.texture;
    const PixelRect& r = item.rect;
    const int first = std::max(0, -r.y), last = std::min(r.h, layout_.windowHeight - r.y);
    DrawItem fill;
    fill.rect = {r.x, r.y + first, r.w, 0};
    for (int row = first; row < last; ++row) {
        const Rgba8 c = Tint(RowColor(texture, row, r.h, 0.5f), item.color);
        if (row > first && !(c == fill.color)) {
            if (fill.color.a > 0) DrawFill(fill);
            fill.rect.y = r.y + row;
            fill.rect.h = 0;
        }
        fill.color = c;
        ++fill.rect.h;
    }
    if (fill.rect.h > 0 && fill.color.a > 0) DrawFill(fill);
}

void UiRenderer::DrawText(const DrawItem& item) {
    const Text& text = *item.text;
    Key key;
    key.kind = kTextKey;
    key.text = text.text;
    key.w = item.fontPixels;
    key.bold = text.bold;
    Rgba8 opaque = item.color;
    opaque.a = 255;
    key.color = Pack(opaque);
    key.outline = item.outlinePixels > 0 ? Pack(item.outline) : 0;
    key.outlinePixels = item.outlinePixels;
    key.wrap = HasWrapPoint(text.text) ? std::max(1, item.rect.w) : 0;
    key.align = int(text.alignment);
    const Entry* entry = Find(key);
    if (!entry) entry = Insert(key, RenderText(item, key), nullptr);
    if (!entry) return;

    // The outline widens the run by `pad` on every side; the glyphs stay where they would be.
    const PixelRect& box = item.rect;
    const int pad = item.outlinePixels;
    SDL_Rect to{box.x - pad, box.y - pad, entry->w, entry->h};
    if (text.alignment == TextAlign::Center) to.x = box.x + (box.w - entry->w) / 2;
    if (text.alignment == TextAlign::Right) to.x = box.x + box.w - entry->w + pad;
    if (text.verticalAlignment == VerticalAlign::Middle) to.y = box.y + (box.h - entry->h) / 2;
    if (text.verticalAlignment == VerticalAlign::Bottom) to.y = box.y + box.h - entry->h + pad;
    DrawItem plain = item;
    plain.color = Rgba8{255, 255, 255, item.color.a};
    Copy(*entry, plain, to);
}

SDL_Surface* UiRenderer::RenderText(const DrawItem& item, const Key& key) {
    const std::string& s = key.text;
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    try {
        font = fonts_.Get(item.fontPixels, key.bold);
        if (key.outlinePixels > 0) outlineFont = fonts_.Get(item.fontPixels, key.bold, key.outlinePixels);
    } catch (const FontError& e) {
        Report(e.what());
        return nullptr;
    }
    int width = 0, height = 0;
    TTF_SizeUTF8(font, s.c_str(), &width, &height);
    const bool wrapped = key.wrap > 0 && (s.find('\n') != std::string::npos || width > key.wrap);
    const int align = key.align == int(TextAlign::Left)    ? TTF_WRAPPED_ALIGN_LEFT
                      : key.align == int(TextAlign::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER;
    auto render = [&](TTF_Font* f, SDL_Color color) {
        if (!wrapped) return TTF_RenderUTF8_Blended(f, s.c_str(), color);
        TTF_SetFontWrappedAlign(f, align);
        return TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), color, Uint32(key.wrap));
    };
    const Rgba8 fill = item.color;
    SDL_Surface* glyphs = render(font, SDL_Color{fill.r, fill.g, fill.b, 255});
    if (!glyphs || !outlineFont) return glyphs;
    const Rgba8 edge = item.outline;
    SDL_Surface* halo = render(outlineFont, SDL_Color{edge.r, edge.g, edge.b, edge.a});
    if (!halo) return glyphs;
    SDL_Rect at{key.outlinePixels, key.outlinePixels, glyphs->w, glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs, nullptr, halo, &at);
    SDL_FreeSurface(glyphs);
    return halo;
}

// ---- cache ----

const UiRenderer::Entry* UiRenderer::Find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.use);
    return &it->second;
}

const UiRenderer::Entry* UiRenderer::Insert(const Key& key, SDL_Surface* surface,
                                            std::shared_ptr<const void> source) {
    if (!surface) return nullptr;
    // One pixel format for every texture, the one window surfaces and screenshots use, so
    // that software blits take SDL's fast paths.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    Entry entry;
    entry.w = surface->w;
    entry.h = surface->h;
    entry.opaque = IsOpaque(surface);
    entry.bytes = size_t(surface->w) * size_t(surface->h) * 4;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!entry.texture) {
        Report(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    entry.source = std::move(source);
    order_.push_front(key);
    entry.use = order_.begin();
    bytes_ += entry.bytes;
    const Entry* added = &entries_.emplace(key, std::move(entry)).first->second;
    Evict();
    return added;
}

void UiRenderer::Evict() {
    // The entry just inserted (the front) always stays.
    while (bytes_ > budget_ && order_.size() > 1) {
        auto it = entries_.find(order_.back());
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        order_.pop_back();
    }
}

}  // namespace quorvell
