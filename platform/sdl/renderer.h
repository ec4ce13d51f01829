#pragma once
// Draws a DrawList (draw_list.h) with an SDL_Renderer: a window's hardware or software
// renderer, or a software renderer on a surface for screenshots.
//
// - Sprites are rasterized (picture_raster.h) at exactly the pixel size they are drawn at, on
//   first draw, so drawing is a 1:1 copy; fully opaque pictures are copied without blending.
// - Text is rendered with SDL_ttf (font_cache.h) per (string, pixel size, colour, outline,
//   wrap width); its alpha is applied when drawn, so a fade costs no re-rendering. A string
//   with spaces wider than its box wraps at the box's width.
// - Raw images are resampled with bilinear filtering and clamping; a one-pixel-wide texture
//   (a vertical gradient) is drawn as one fill per row.
// - Textures live in one LRU cache with a byte budget; each keeps its source (sprite or
//   texture) alive so that an address is never mistaken for another's.
// - Outside the engine's screen area the window is black and nothing is drawn there.
// Main thread only; the SDL_Renderer must outlive this object.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_cache.h"

namespace quorvell {

class UiRenderer {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(32) << 20;

    explicit UiRenderer(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudgetBytes);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears the target and draws the list into it; the caller presents. Items that cannot be
    // drawn (a missing font, say) are left out and reported once through error().
    void Draw(const DrawList& list);

    // The first problem met while drawing, empty when there was none.
    const std::string& error() const { return error_; }

    // Cache figures (tests, benchmarks) and emptying the cache.
    size_t cachedTextures() const { return entries_.size(); }
    size_t cachedBytes() const { return bytes_; }
    void ClearCache();

private:
    struct Key {
        int kind = 0;
        const void* source = nullptr;
        int version = 0, w = 0, h = 0;
        std::string text;
        uint32_t color = 0, outline = 0;
        int outlinePixels = 0, wrap = 0, align = 0;
        bool bold = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        size_t bytes = 0;
        std::shared_ptr<const void> source;
        std::list<Key>::iterator use;
    };

    void DrawFill(const DrawItem& item);
    void DrawSprite(const DrawItem& item);
    void DrawTexture(const DrawItem& item);
    void DrawGradientRows(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void Copy(const Entry& entry, const DrawItem& item, const SDL_Rect& to);

    // Cache: Find marks an entry as just used; Insert takes ownership of the surface's pixels
    // (as a texture) and frees the surface.
    const Entry* Find(const Key& key);
    const Entry* Insert(const Key& key, SDL_Surface* surface, std::shared_ptr<const void> source);
    void Evict();

    SDL_Surface* RasterizeSprite(const Sprite& sprite, int w, int h);
    SDL_Surface* RenderText(const DrawItem& item, const Key& key);
    SDL_Surface* Resample(const Texture& texture, int w, int h);
    int RasterSide(int side) const;
    void Report(const std::string& problem);

    SDL_Renderer* renderer_;
    FontCache fonts_;
    size_t budget_;
    size_t bytes_ = 0;
    int maxSide_ = 4096;
    ScreenLayout layout_;  // of the list being drawn
    std::map<Key, Entry> entries_;
    std::list<Key> order_;  // most recently used first
    std::string error_;
};

}  // namespace quorvell
