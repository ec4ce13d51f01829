#pragma once
// Draws a DrawList (draw_list.h) on a DrawTarget (draw_target.h): a window's GPU renderer, or our
// compositor on a window surface or a screenshot's surface.
//
// - Sprites are rasterized (picture_raster.h) at exactly the pixel size they are drawn at, on
//   first draw, so drawing is a 1:1 copy; a picture drawn out of its aspect is laid out anew
//   at that size rather than squeezed. On a target that draws PixelImages (our compositor)
//   they are rasterized a band of rows at a time straight into that form.
// - Text is rendered with our FreeType text layer (font.h, font_cache.h) per (string, pixel
//   size, colour, outline, wrap width); its alpha is applied when drawn, so a fade costs no re-rendering. A string
//   with spaces wider than its box wraps at the box's width.
// - Raw images are resampled with bilinear filtering and clamping at the drawn size; a
//   one-pixel-wide texture (a vertical gradient) only along its height, then stretched.
// - Textures live in one LRU cache with a byte budget; each keeps its source (sprite or
//   texture) alive so that an address is never mistaken for another's. What a frame draws
//   grows with the window's pixels, and so does the budget on windows larger than
//   kBudgetPixels: a frame whose pictures do not all fit would make some of them again at
//   every frame.
// - Outside the engine's screen area the window is black and nothing is drawn there.
// - On targets that ask for it (our CPU compositor), parts of items hidden under later opaque
//   items are not drawn: stacked cards cost little more than the cards that show. On the
//   others (a GPU), where each item is a draw call, items hidden whole are left out and one
//   that shows in a single rectangle is drawn only there.
// Main thread only; the target must outlive this object.

#include <compare>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/art_cache.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/draw_target.h"
#include "platform/sdl/font_cache.h"

namespace quorvell {

class UiRenderer {
  public:
    static constexpr size_t kDefaultBudgetBytes = size_t(32) << 20;
    static constexpr long kBudgetPixels = 1080L * 1920;

    // `budgetBytes` is the cache's budget for a window of up to kBudgetPixels pixels.
    explicit UiRenderer(DrawTarget& target, size_t budgetBytes = kDefaultBudgetBytes);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears the target and draws the list on it; the caller presents. Items that cannot be
    // drawn (a missing font, say) are left out and reported once through error().
    // With partial redraws on, a list of as many items as the last one drawn is painted only
    // where items changed (each changed item's old and new bounds, less what unchanged opaque
    // items over it hide). Returns the areas painted, in window pixels (the whole window for
    // a full draw).
    const std::vector<PixelRect>& Draw(const DrawList& list);

    // For targets that keep their pixels from one frame to the next (a window surface). Off
    // by default: a GPU's back buffer, a screenshot start from nothing.
    void SetPartialRedraw(bool on) { partial_ = on; }
    // Where each item of the list drawn last painted, in window pixels.
    const std::vector<PixelRect>& paintedBounds() const { return previousBounds_; }
    // The target's pixels are lost (a resize, an expose): the next Draw paints everything.
    void Invalidate() { previousHashes_.clear(); }

    // The first problem met while drawing, empty when there was none.
    const std::string& error() const { return error_; }

    // Keeps pictures drawn at rest during start-up in `cache` between runs, and reads them
    // back from it instead of rasterizing them; only on targets that draw PixelImages.
    void UseArtCache(std::shared_ptr<ArtCache> cache) { art_ = std::move(cache); }
    // A picture made within this many draws of the renderer's first is start-up artwork;
    // one drawn in this many separate draws is at rest (not a size a tween passes through).
    static constexpr uint64_t kStartupDraws = 300;
    static constexpr int kRestDraws = 3;

    // Cache figures (tests, benchmarks) and emptying the cache.
    size_t cachedTextures() const { return entries_.size(); }
    size_t cachedBytes() const { return bytes_; }
    uint64_t imagesMade() const { return serials_; }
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
        // Spelled out: libc++ 13 has no operator<=> on std::string, so `auto` would be deleted.
        std::strong_ordering operator<=>(const Key&) const = default;
    };
    struct Entry {
        std::unique_ptr<TargetImage> image;
        PixelRect opaque;  // the largest rectangle of fully opaque pixels, image coordinates
        // Where the image lies in the whole raster of fullW x fullH pixels: a picture's image
        // leaves out its fully transparent edges.
        PixelRect content;
        int fullW = 0, fullH = 0;
        size_t bytes = 0;
        uint64_t lastUsed = 0;  // frame
        uint64_t serial = 0;    // one per image made: an address may be reused, this is not
        std::shared_ptr<const void> source;
        std::list<Key>::iterator use;
        int drawsUsed = 1;
        uint64_t artKey = 0;  // to store in the art cache once at rest; 0: not to store
    };

    // The frame, item by item: its cached image (found or made before anything is drawn),
    // where it paints, where it paints opaquely, and drawing it.
    const Entry* Resolve(const DrawItem& item);
    PixelRect Bounds(const DrawItem& item, const Entry* entry) const;
    // Where a picture's or texture's image is drawn: its part of the item's rectangle.
    PixelRect Placed(const DrawItem& item, const Entry& entry) const;
    PixelRect Cover(const DrawItem& item, const Entry* entry) const;
    void Paint(const DrawItem& item, const Entry* entry);
    void PaintImage(const DrawItem& item, const Entry& entry);
    // The target's clip, kept so that an item shown in part can narrow it and put it back.
    void SetClip(const PixelRect* clip);
    // Where item i shows inside `area` (its bounds there) past the later opaque items, as
    // pieces_; false when nothing of it does.
    bool VisiblePieces(const DrawList& list, size_t i, const PixelRect& area, PixelRect& bounds);
    // Draws item i only where no later item covers it.
    void PaintVisible(const DrawList& list, size_t i, const PixelRect& area);
    // The areas changed since the last Draw, merged; false when a full draw is due. Areas
    // from edgeBandsFrom_ on are bands to paint only inside edges_.
    bool ChangedAreas(const DrawList& list, const PixelRect& window);
    // What each item showed, to tell a picture that only slid along its rows, or one swapped
    // for another in the same place.
    struct Shown {
        uint64_t serial = 0;  // of the image drawn; 0 for none
        const Entry* entry = nullptr;  // that image's, while it is cached
        PixelRect rect, placed;
        Rgba8 color;
        bool flipped = false, oneToOne = false;  // flipped: mirrored or filled part-way
        bool whole = false;  // the raster drawn at its own size over the whole rectangle
    };
    void NoteShown(const DrawList& list);
    bool MovedSideways(size_t i) const;
    bool SwappedInPlace(size_t i) const;
    // Where the swapped pictures of item i differ, in window pixels (found once per pair).
    PixelRect SwapDifference(size_t i);
    // What repainting only where the sliding items' edges passed costs, against what their
    // bands cost repainted whole, in rows outside the bands already repainted whole;
    // `worst` is the item whose edges cost most for its rows and width.
    struct EdgeCost {
        long stretches = 0, bandPixels = 0;
        size_t worst = 0;
        bool worstPays = true;  // its edges cost less than its own band
        bool known = true;      // false: an item cannot tell its edges, or none shows
        bool pays() const { return known && worstPays && stretches < bandPixels; }
    };
    EdgeCost EdgesCost(const PixelRect& screen) const;
    // Adds to edges_ where the sliding items' moves can change the screen, outside the bands
    // repainted whole.
    void AddSweptEdges(const PixelRect& screen);
    void PaintArea(const DrawList& list, const PixelRect& area, bool cull);

    Key SpriteKey(const DrawItem& item) const;
    Key TextureKey(const DrawItem& item) const;
    Key TextKey(const DrawItem& item) const;
    int RasterSide(int side) const;
    // The picture to rasterize for a sprite drawn at w x h pixels, and at what scale.
    struct Layout {
        const Picture* picture;
        float scale;
        std::unique_ptr<Picture> stretched;  // the picture laid out anew, when out of aspect
    };
    static Layout LayOut(const Sprite& sprite, int w, int h);
    SDL_Surface* RasterizeSprite(const Sprite& sprite, int w, int h);
    // For targets that draw PixelImages: the picture rasterized a band at a time straight
    // into its cached form.
    const Entry* InsertPicture(const Key& key, const SpritePtr& sprite);
    // For targets that draw PixelImages: the texture resampled a row at a time straight into
    // its cached form, with no surface of its whole size in between.
    const Entry* InsertTexture(const Key& key, std::shared_ptr<const Texture> texture);
    // The art cache's key for a sprite drawn at w x h; 0 when it has none.
    uint64_t ArtKeyFor(const Sprite& sprite, int w, int h);
    void StoreArt(Entry& entry);
    SDL_Surface* Resample(const Texture& texture, int w, int h);
    // A text's image; a font that cannot draw it is reported and gives nullptr.
    SDL_Surface* RenderText(const DrawItem& item, const Key& key);
    SDL_Surface* RenderTextOrThrow(const DrawItem& item, const Key& key);
    // The font size for a shrink-to-fit text, and whether it wraps at that size.
    int FittingPixels(const DrawItem& item, const Key& key, bool& wrap);

    // Cache: Find marks an entry as used this frame; Insert makes the surface an image of the
    // target and frees it. Entries used this frame are never evicted.
    const Entry* Find(const Key& key);
    const Entry* Insert(const Key& key, SDL_Surface* surface, std::shared_ptr<const void> source);
    const Entry* Add(const Key& key, Entry entry, std::shared_ptr<const void> source);
    void Evict();
    void Report(const std::string& problem);

    DrawTarget& target_;
    FontCache fonts_;
    std::shared_ptr<ArtCache> art_;
    std::string fontIdentity_;  // of fonts_, for art keys; found when first needed
    bool fontIdentityFound_ = false;
    size_t baseBudget_;
    size_t budget_;  // for the window being drawn
    size_t bytes_ = 0;
    int maxSide_;
    uint64_t frame_ = 0;
    ScreenLayout layout_;  // of the list being drawn
    std::map<Key, Entry> entries_;
    std::list<Key> order_;  // most recently used first
    std::vector<const Entry*> resolved_;
    std::optional<PixelRect> clip_;
    std::vector<PixelRect> covers_, pieces_, cut_, changed_;
    std::string error_;
    bool partial_ = false;
    ScreenLayout previousLayout_;
    std::vector<uint64_t> previousHashes_;
    std::vector<PixelRect> previousBounds_, bounds_, painted_;
    std::vector<Shown> previousShown_, shown_;
    std::map<std::pair<uint64_t, uint64_t>, PixelRect> swaps_;  // by serials, raster pixels
    RowSpans edges_;
    std::vector<size_t> sliding_;   // items that only slid along their rows
    // A band repainted whole for a sliding item: the edges of the items drawn under it need
    // no repaint there.
    struct WholeBand {
        PixelRect rect;
        size_t item;
    };
    std::vector<WholeBand> wholeBands_;
    // Calls f(y0, y1) for each run of rows from y0 to y1 in which no band repainted whole
    // for an item over item i covers columns x0 to x1.
    template <class F>
    void ForOpenRows(size_t i, int y0, int y1, int x0, int x1, F&& f) const;
    // Appends the stretch [x0, x1) of item i's row y to sweptMerge_, less what bands
    // repainted whole for items over it cover.
    void AddSwept(size_t i, int y, int x0, int x1);
    std::vector<Span> rowSwept_, sweptMerge_, sweptBoth_;  // one row's, while it is made
    size_t edgeBandsFrom_ = 0;
    uint64_t serials_ = 0;
};

}  // namespace quorvell
