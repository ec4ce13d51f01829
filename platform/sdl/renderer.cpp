#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/picture_raster.h"

namespace quorvell {

namespace {

enum KeyKind { kSpriteKey = 1, kTextureKey = 2, kTextKey = 3 };

uint32_t Pack(Rgba8 c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint32*>(s->pixels) + size_t(y) * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a != 255) {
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
    const size_t i = size_t(y) * size_t(t.width) + size_t(x);
    return i < t.pixels.size() ? t.pixels[i] : Color::Clear();
}

Color Sample(const Texture& t, float u, float v) {
    // u, v in texels, pixel centres at +0.5.
    if (!t.bilinear) return Texel(t, int(std::floor(u)), int(std::floor(v)));
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float ax = fx - float(x0), ay = fy - float(y0);
    auto mix = [](const Color& a, const Color& b, float k) {
        return Color{Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
    };
    const Color bottom = mix(Texel(t, x0, y0), Texel(t, x0 + 1, y0), ax);
    const Color top = mix(Texel(t, x0, y0 + 1), Texel(t, x0 + 1, y0 + 1), ax);
    return mix(bottom, top, ay);
}

// The texture's colour for window row `row` of a rectangle `height` rows tall (top first).
Color RowColor(const Texture& t, int row, int height, float u) {
    const float v = (float(height - 1 - row) + 0.5f) * float(t.height) / float(height);
    return Sample(t, u, v);
}

Rgba8 Tint(const Color& c, Rgba8 tint) {
    return {uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * tint.r)),
            uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * tint.g)),
            uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * tint.b)),
            uint8_t(std::lround(std::clamp(c.a, 0.f, 1.f) * tint.a))};
}

bool HasWrapPoint(const std::string& s) { return s.find_first_of(" \n") != std::string::npos; }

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
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const ScreenLayout& layout = list.layout;
    const SDL_Rect screen = ToSdl(layout.screen);
    const bool clipped = screen.x > 0 || screen.y > 0 || screen.w < layout.windowWidth ||
                         screen.h < layout.windowHeight;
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

// A sprite far bigger than the window is rasterized at a bounded size and stretched.
static int RasterSide(int side, int limit) { return std::clamp(side, 1, limit); }

void UiRenderer::DrawSprite(const DrawItem& item) {
    const Sprite& sprite = *item.sprite;
    const ScreenLayout& layout = DrawList().layout;
    (void)layout;
    Key key;
    key.kind = kSpriteKey;
    key.source = &sprite;
    key.w = RasterSide(item.rect.w, maxSide_);
    key.h = RasterSide(item.rect.h, maxSide_);
    const Entry* entry = Find(key);
    if (!entry) entry = Insert(key, RasterizeSprite(sprite, key.w, key.h), item.sprite);
    if (entry) Copy(*entry, item, ToSdl(item.rect));
}

SDL_Surface* UiRenderer::RasterizeSprite(const Sprite& sprite, int w, int h) {
    const Picture& picture = *sprite.picture;
    const float pw = float(std::max(picture.width, 1)), ph = float(std::max(picture.height, 1));
    // Just under the exact scale, so that the rounded-up raster is the wanted size.
    const float scale = std::max((float(w) - 0.01f) / pw, (float(h) - 0.01f) / ph);
    SDL_Surface* raster = nullptr;
    try {
        raster = RasterizePicture(picture, scale, fonts_);
    } catch (const FontError& e) {
        Report(e.what());
        return nullptr;
    }
    if (!raster || (raster->w == w && raster->h == h)) return raster;
    SDL_Surface* exact = NewSurface(w, h);
    if (exact) {
        SDL_SetSurfaceBlendMode(raster, SDL_BLENDMODE_NONE);
        if (SDL_SoftStretchLinear(raster, nullptr, exact, nullptr) != 0)
            SDL_BlitScaled(raster, nullptr, exact, nullptr);
    }
    SDL_FreeSurface(raster);
    return exact;
}

void UiRenderer::DrawTexture(const DrawItem& item) {
    const Texture& texture = *item.texture;
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() < size_t(texture.width) * size_t(texture.height)) {
        return;
    }
    if (texture.width == 1) return DrawGradientRows(item);
    Key key;
    key.kind = kTextureKey;
    key.source = &texture;
    key.version = texture.version;
    key.w = RasterSide(item.rect.w, maxSide_);
    key.h = RasterSide(item.rect.h, maxSide_);
    const Entry* entry = Find(key);
    if (!entry) {
        SDL_Surface* s = NewSurface(key.w, key.h);
        if (s) {
            auto* pixels = static_cast<Uint32*>(s->pixels);
            for (int y = 0; y < key.h; ++y) {
                for (int x = 0; x < key.w; ++x) {
                    const float u = (float(x) + 0.5f) * float(texture.width) / float(key.w);
                    const Rgba8 c = Tint(RowColor(texture, y, key.h, u), Rgba8{});
                    pixels[size_t(y) * size_t(s->pitch / 4) + size_t(x)] =
                        SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
                }
            }
        }
        entry = Insert(key, s, item.texture);
    }
    if (entry) Copy(*entry, item, ToSdl(item.rect));
}

// Each row of a one-pixel-wide texture has one colour: fills, merged where rows agree, are far
// cheaper than stretching a texture on a software renderer.
void UiRenderer::DrawGradientRows(const DrawItem& item) {
    const Texture& texture = *item.texture;
    const PixelRect& r = item.rect;
    int viewTop = 0, viewBottom = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &viewBottom);
    const int first = std::max(0, viewTop - r.y), last = std::min(r.h, viewBottom - r.y);
    int runStart = first;
    Rgba8 run{};
    for (int row = first; row <= last; ++row) {
        const bool end = row == last;
        const Rgba8 c = end ? run : Tint(RowColor(texture, row, r.h, 0.5f), item.color);
        if (row > first && (end || !(c == run))) {
            DrawItem fill;
            fill.rect = {r.x, r.y + runStart, r.w, row - runStart};
            fill.color = run;
            if (run.a > 0) DrawFill(fill);
            runStart = row;
        }
        run = c;
    }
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

    const PixelRect& box = item.rect;
    const int pad = item.outlinePixels;
    SDL_Rect to{box.x - pad, box.y, entry->w, entry->h};
    switch (text.alignment) {
        case TextAlign::Left: break;
        case TextAlign::Center: to.x = box.x + (box.w - entry->w) / 2; break;
        case TextAlign::Right: to.x = box.x + box.w - entry->w + pad; break;
    }
    switch (text.verticalAlignment) {
        case VerticalAlign::Top: to.y = box.y - pad; break;
        case VerticalAlign::Middle: to.y = box.y + (box.h - entry->h) / 2; break;
        case VerticalAlign::Bottom: to.y = box.y + box.h - entry->h + pad; break;
    }
    DrawItem plain = item;
    plain.color = Rgba8{255, 255, 255, item.color.a};
    Copy(*entry, plain, to);
}

SDL_Surface* UiRenderer::RenderText(const DrawItem& item, const Key& key) {
    const std::string& s = key.text;
    const bool bold = key.bold;
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    try {
        font = fonts_.Get(item.fontPixels, bold);
        if (key.outlinePixels > 0) outlineFont = fonts_.Get(item.fontPixels, bold, key.outlinePixels);
    } catch (const FontError& e) {
        Report(e.what());
        return nullptr;
    }
    int width = 0, height = 0;
    TTF_SizeUTF8(font, s.c_str(), &width, &height);
    const bool wrapped =
        key.wrap > 0 && (s.find('\n') != std::string::npos || width > key.wrap);
    const int align = key.align == int(TextAlign::Left)     ? TTF_WRAPPED_ALIGN_LEFT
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
    auto [it, added] = entries_.emplace(key, std::move(entry));
    (void)added;
    Evict();
    return &it->second;
}

void UiRenderer::Evict() {
    // The entry just inserted (front) always stays.
    while (bytes_ > budget_ && order_.size() > 1) {
        auto it = entries_.find(order_.back());
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        order_.pop_back();
    }
}

}  // namespace quorvell
