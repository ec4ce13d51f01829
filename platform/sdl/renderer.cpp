#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <tuple>
#include <utility>

#include "platform/sdl/picture_raster.h"
#include "platform/sdl/pixel_image.h"

namespace quorvell {

namespace {

enum KeyKind { kSpriteKey = 1, kTextureKey = 2, kTextKey = 3 };

uint32_t Pack(Rgba8 c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Every texture is ARGB8888, the format window surfaces and screenshots use, so that
// software blits take SDL's fast paths. The rasterizer's RGBA bytes are swapped in place
// rather than copied; the surface's own format description is then stale, and only its
// pixels, pitch and size are read after this.
SDL_Surface* ToTextureFormat(SDL_Surface* s) {
    const Uint32 format = s->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888) return s;
    if (format == SDL_PIXELFORMAT_RGBA32 && SDL_BYTEORDER == SDL_LIL_ENDIAN && !SDL_MUSTLOCK(s)) {
        for (int y = 0; y < s->h; ++y) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
            for (int x = 0; x < s->w; ++x, p += 4) std::swap(p[0], p[2]);
        }
        return s;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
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

// The picture laid out at w x h pixels: positions and sizes follow each axis, while what must
// keep its shape (corner radii, line widths, type) follows the smaller scale.
Picture Stretch(const Picture& source, int w, int h) {
    const float sx = float(w) / float(std::max(source.width, 1));
    const float sy = float(h) / float(std::max(source.height, 1));
    const float keep = std::min(sx, sy);
    Picture out;
    out.width = w;
    out.height = h;
    out.shapes = source.shapes;
    for (Shape& shape : out.shapes) {
        shape.box = {shape.box.x * sx, shape.box.y * sy, shape.box.width * sx,
                     shape.box.height * sy};
        for (Vec2& p : shape.points) p = {p.x * sx, p.y * sy};
        shape.radius *= keep;
        shape.strokeWidth *= keep;
        shape.fontSize *= keep;
    }
    return out;
}

bool HasWrapPoint(const std::string& s) {
    return s.find_first_of(" \n") != std::string::npos;
}

bool TextureUsable(const Texture& t) {
    return t.width > 0 && t.height > 0 && t.pixels.size() >= size_t(t.width) * size_t(t.height);
}

// Largest rectangle of fully opaque pixels (alpha 255) of w x h pixels 0xAA......, row y at
// rowAt(y): the classic histogram sweep. A large image is swept in blocks of 4 x 4 pixels
// that are opaque throughout, sixteen times fewer cells: the rectangle found may then fall a
// few pixels short of the largest, never beyond it.
template <class RowAt>
PixelRect LargestOpaqueRect(int w, int h, const RowAt& rowAt) {
    const int shift = long(w) * h >= 65536 ? 2 : 0, block = 1 << shift;
    const int columns = w >> shift, rows = h >> shift;
    std::vector<int> heights(size_t(columns) + 1, 0), stack;
    std::vector<uint8_t> opaque(static_cast<size_t>(columns));
    PixelRect best;
    long bestArea = 0;
    for (int by = 0; by < rows; ++by) {
        std::fill(opaque.begin(), opaque.end(), uint8_t(1));
        for (int y = by << shift; y < (by + 1) << shift; ++y) {
            const Uint32* row = rowAt(y);
            for (int x = 0; x < columns << shift; ++x)
                opaque[size_t(x >> shift)] &= uint8_t((row[x] >> 24) == 255);
        }
        for (int x = 0; x < columns; ++x)
            heights[size_t(x)] = opaque[size_t(x)] ? heights[size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= columns; ++x) {
            const int top = heights[size_t(x)];
            while (!stack.empty() && heights[size_t(stack.back())] >= top) {
                const int height = heights[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = long(height) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, by - height + 1, x - left, height};
                }
            }
            stack.push_back(x);
        }
    }
    return {best.x * block, best.y * block, best.w * block, best.h * block};
}

// The smallest rectangle holding every pixel that is not fully transparent (empty for none).
PixelRect PaintedBox(const SDL_Surface* s) {
    auto row = [s](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                               size_t(y) * size_t(s->pitch));
    };
    auto painted = [](Uint32 p) { return (p >> 24) != 0; };
    int top = 0, bottom = s->h;
    while (top < bottom && std::none_of(row(top), row(top) + s->w, painted)) ++top;
    while (bottom > top && std::none_of(row(bottom - 1), row(bottom - 1) + s->w, painted)) --bottom;
    if (top == bottom) return {};
    int left = s->w, right = 0;
    for (int y = top; y < bottom; ++y) {
        const Uint32* r = row(y);
        int x0 = 0;
        while (x0 < left && !painted(r[x0])) ++x0;
        int x1 = s->w;
        while (x1 > right && !painted(r[x1 - 1])) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return {left, top, right - left, bottom - top};
}

bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect* out = nullptr) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x0 >= x1 || y0 >= y1) return false;
    if (out) *out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// What of r shows of an item filled part-way: its shown part only.
PixelRect ShownOnly(const DrawItem& item, const PixelRect& r) {
    if (!item.shownPart) return r;
    PixelRect in;
    return Intersect(r, *item.shownPart, &in) ? in : PixelRect{};
}

// r minus o, as up to four rectangles appended to out.
void Subtract(const PixelRect& r, const PixelRect& o, std::vector<PixelRect>& out) {
    PixelRect in;
    if (!Intersect(r, o, &in)) {
        out.push_back(r);
        return;
    }
    if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
    if (in.y + in.h < r.y + r.h) out.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
    if (in.x + in.w < r.x + r.w) out.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
}

// Beyond this many pieces an item is drawn as it is rather than cut further.
constexpr size_t kMaxPieces = 12;
// Beyond this many areas to repaint, the whole window is drawn instead.
constexpr size_t kMaxAreas = 24;
// Swapped pairs whose differences are kept (a flip-book's frames, a few at a time).
constexpr size_t kMaxSwaps = 256;

}  // namespace

UiRenderer::UiRenderer(DrawTarget& target, size_t budgetBytes)
    : target_(target),
      baseBudget_(budgetBytes),
      budget_(budgetBytes),
      maxSide_(std::min(target.maxImageSide(), kMaxRasterSide)) {}

UiRenderer::~UiRenderer() {
    ClearCache();
}

void UiRenderer::ClearCache() {
    for (Shown& shown : previousShown_) shown.entry = nullptr;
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

const std::vector<PixelRect>& UiRenderer::Draw(const DrawList& list) {
    layout_ = list.layout;
    const long pixels = long(layout_.windowWidth) * layout_.windowHeight;
    budget_ = pixels <= kBudgetPixels
                  ? baseBudget_
                  : size_t(double(baseBudget_) * double(pixels) / double(kBudgetPixels));
    ++frame_;
    const size_t n = list.items.size();
    resolved_.resize(n);
    for (size_t i = 0; i < n; ++i) resolved_[i] = Resolve(list.items[i]);
    bounds_.resize(n);
    for (size_t i = 0; i < n; ++i) bounds_[i] = Bounds(list.items[i], resolved_[i]);
    NoteShown(list);

    const PixelRect window{0, 0, layout_.windowWidth, layout_.windowHeight};
    const PixelRect& screen = layout_.screen;
    const bool clipped = !(screen == window);
    const bool cull = target_.CullsHidden();
    covers_.resize(n);
    for (size_t i = 0; i < n; ++i) covers_[i] = Cover(list.items[i], resolved_[i]);
    if (partial_ && ChangedAreas(list, screen)) {
        for (size_t k = 0; k < painted_.size(); ++k) {
            const bool edges = k >= edgeBandsFrom_;
            if (edges) target_.SetSpanClip(&edges_);
            PaintArea(list, painted_[k], cull);
            if (edges) target_.SetSpanClip(nullptr);
        }
    } else {
        // A backdrop that hides the whole window makes clearing it first wasted work.
        if (clipped || n == 0 || !Contains(covers_[0], window))
            target_.Clear();
        if (clipped) SetClip(&screen);
        const PixelRect& drawn = clipped ? screen : window;
        PixelRect bounds;
        for (size_t i = 0; i < n; ++i) {
            if (cull) {
                PaintVisible(list, i, drawn);
            } else if (VisiblePieces(list, i, drawn, bounds)) {
                // One draw call each, left out where later opaque items hide all of it (a card
                // under the stack above it), cut to the part that shows where that is one
                // rectangle (a card under the next in a pile shows a strip).
                const bool part = pieces_.size() == 1 && !(pieces_[0] == bounds);
                if (part) SetClip(&pieces_[0]);
                Paint(list.items[i], resolved_[i]);
                if (part) SetClip(clipped ? &screen : nullptr);
            }
        }
        if (clipped) SetClip(nullptr);
        painted_.assign(1, window);
    }
    target_.Flush();
    previousLayout_ = layout_;
    previousHashes_ = list.itemHashes;
    previousBounds_ = bounds_;
    previousShown_.swap(shown_);
    return painted_;
}

void UiRenderer::NoteShown(const DrawList& list) {
    const size_t n = list.items.size();
    shown_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& item = list.items[i];
        const Entry* entry = resolved_[i];
        const bool image = item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Texture;
        Shown& shown = shown_[i];
        shown.serial = image && entry ? entry->serial : 0;
        shown.entry = image ? entry : nullptr;
        shown.rect = item.rect;
        shown.placed = bounds_[i];
        shown.color = item.color;
        // Mirrored or filled part-way, an image is left to the rectangles.
        shown.flipped = item.flipX || item.flipY || item.shownPart.has_value();
        // Drawn pixel for pixel: the image's rows and columns are the window's.
        shown.oneToOne = entry && entry->image->w == bounds_[i].w && entry->image->h == bounds_[i].h;
        shown.whole = entry && entry->fullW == item.rect.w && entry->fullH == item.rect.h;
    }
}

bool UiRenderer::SwappedInPlace(size_t i) const {
    if (i >= previousShown_.size() || !target_.DrawsPixelImages()) return false;
    const Shown& now = shown_[i];
    const Shown& then = previousShown_[i];
    return now.entry && then.entry && now.serial != then.serial && now.whole && then.whole &&
           !now.flipped && !then.flipped && now.rect == then.rect && now.color == then.color;
}

PixelRect UiRenderer::SwapDifference(size_t i) {
    const Entry& then = *previousShown_[i].entry;
    const Entry& now = *shown_[i].entry;
    const auto key = std::pair(then.serial, now.serial);
    auto it = swaps_.find(key);
    if (it == swaps_.end()) {
        if (swaps_.size() >= kMaxSwaps) swaps_.clear();
        const PixelRect box =
            DifferingBox(static_cast<const PixelImage&>(*then.image), then.content,
                         static_cast<const PixelImage&>(*now.image), now.content);
        it = swaps_.emplace(key, box).first;
    }
    const PixelRect& at = shown_[i].rect;
    const PixelRect& box = it->second;
    return {at.x + box.x, at.y + box.y, box.w, box.h};
}

bool UiRenderer::MovedSideways(size_t i) const {
    if (i >= previousShown_.size()) return false;
    const Shown& now = shown_[i];
    const Shown& then = previousShown_[i];
    return now.serial != 0 && now.serial == then.serial && now.oneToOne && !now.flipped &&
           !then.flipped && now.color == then.color && now.placed.x != then.placed.x &&
           now.placed.y == then.placed.y && now.placed.w == then.placed.w &&
           now.placed.h == then.placed.h;
}

template <class F>
void UiRenderer::ForOpenRows(size_t i, int y0, int y1, int x0, int x1, F&& f) const {
    for (int y = y0; y < y1;) {
        int end = y1;
        bool inside = false;
        for (const WholeBand& band : wholeBands_) {
            const PixelRect& r = band.rect;
            if (band.item <= i || r.x > x0 || r.x + r.w < x1 || r.y + r.h <= y || r.y >= end)
                continue;
            if (r.y <= y) {
                y = r.y + r.h;  // inside the band: on past it
                inside = true;
                break;
            }
            end = std::min(end, r.y);
        }
        if (inside) continue;
        f(y, end);
        y = end;
    }
}

void UiRenderer::AddSwept(size_t i, int y, int x0, int x1) {
    for (const WholeBand& band : wholeBands_) {
        const PixelRect& r = band.rect;
        if (band.item <= i || y < r.y || y >= r.y + r.h || x1 <= r.x || x0 >= r.x + r.w) continue;
        // Left of the band, then right of it.
        if (x0 < r.x) AddSwept(i, y, x0, r.x);
        if (x1 > r.x + r.w) AddSwept(i, y, r.x + r.w, x1);
        return;
    }
    sweptMerge_.push_back({x0, x1});
}

UiRenderer::EdgeCost UiRenderer::EdgesCost(const PixelRect& screen) const {
    // Every stretch costs about as much to start as this many pixels: artwork with edges
    // everywhere (fine foliage) paints its bands whole for less.
    constexpr long kStretchCost = 128;
    EdgeCost cost;
    double worstShare = -1;
    std::vector<std::pair<int, int>> rows;
    for (size_t i : sliding_) {
        const PixelRect& now = shown_[i].placed;
        const int y0 = std::max(now.y, screen.y), y1 = std::min(now.y + now.h, screen.y + screen.h);
        const int x0 = std::max(now.x, screen.x), x1 = std::min(now.x + now.w, screen.x + screen.w);
        if (y0 >= y1 || x0 >= x1) continue;
        // The part of the edges that shows, as the part of the width that does.
        const long moved = std::abs(now.x - previousShown_[i].placed.x);
        long stretches = 0, itemRows = 0;
        ForOpenRows(i, y0, y1, x0, x1, [&](int a, int b) {
            const long edges = resolved_[i]->image->EdgesInRows(a - now.y, b - now.y);
            if (edges < 0) cost.known = false;
            stretches += edges * (kStretchCost + moved) * (x1 - x0) / std::max(now.w, 1);
            itemRows += b - a;
            rows.push_back({a, b});
        });
        if (!cost.known) return cost;
        cost.stretches += stretches;
        const long itemPixels = itemRows * (x1 - x0);
        const double share = double(stretches) / double(std::max(itemPixels, 1L));
        if (share > worstShare) {
            worstShare = share;
            cost.worst = i;
            cost.worstPays = stretches < itemPixels || stretches == 0;
        }
    }
    // None on the screen: no worst to take, all are left to their bands as they are.
    if (worstShare < 0) cost.known = false;
    // The bands the items would repaint whole, rows overlapping counted once.
    std::sort(rows.begin(), rows.end());
    long bandRows = 0;
    int reached = screen.y;
    for (const auto& [y0, y1] : rows) {
        bandRows += std::max(0, y1 - std::max(y0, reached));
        reached = std::max(reached, y1);
    }
    cost.bandPixels = bandRows * screen.w;
    return cost;
}

void UiRenderer::AddSweptEdges(const PixelRect& screen) {
    if (sliding_.empty()) return;
    int y0 = screen.y + screen.h, y1 = screen.y;
    for (size_t i : sliding_) {
        y0 = std::min(y0, shown_[i].placed.y);
        y1 = std::max(y1, shown_[i].placed.y + shown_[i].placed.h);
    }
    y0 = std::max(y0, screen.y);
    y1 = std::min(y1, screen.y + screen.h);
    const int left = screen.x, right = screen.x + screen.w;
    auto byStart = [](const Span& a, const Span& b) { return a.x0 < b.x0; };
    std::span<const Span> edges;
    for (int y = y0; y < y1; ++y) {
        rowSwept_.clear();
        for (size_t i : sliding_) {
            const PixelRect& now = shown_[i].placed;
            if (y < now.y || y >= now.y + now.h) continue;
            // Window pixel x showed image pixel x - then and shows x - now: the two differ
            // only where an edge of the row lies between them.
            const int then = previousShown_[i].placed.x;
            const int lo = std::min(now.x, then), hi = std::max(now.x, then);
            resolved_[i]->image->RowEdges(y - now.y, edges);
            // Each picture's edges come left to right: merged into order with the others'.
            sweptMerge_.clear();
            for (const Span& e : edges) AddSwept(i, y, e.x0 + lo, e.x1 - 1 + hi);
            if (rowSwept_.empty()) {
                rowSwept_.swap(sweptMerge_);
                continue;
            }
            sweptBoth_.resize(rowSwept_.size() + sweptMerge_.size());
            std::merge(rowSwept_.begin(), rowSwept_.end(), sweptMerge_.begin(), sweptMerge_.end(),
                       sweptBoth_.begin(), byStart);
            rowSwept_.swap(sweptBoth_);
        }
        for (const Span& s : rowSwept_)
            edges_.Append(y, std::max(s.x0, left), std::min(s.x1, right));
    }
}

bool UiRenderer::ChangedAreas(const DrawList& list, const PixelRect& screen) {
    const size_t n = list.items.size();
    if (previousHashes_.size() != n || list.itemHashes.size() != n || !(previousLayout_ == layout_))
        return false;
    const bool edgesWanted = target_.ClipsToSpans();
    painted_.clear();
    edges_.Reset(layout_.windowHeight);
    sliding_.clear();
    auto add = [&](PixelRect r) {
        // Merged with an area it touches while one area costs no more than the two, again
        // until none is left to merge: few areas, and none that paints much that did not change.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t k = 0; k < painted_.size(); ++k) {
                const PixelRect& a = painted_[k];
                if (r.x > a.x + a.w || a.x > r.x + r.w || r.y > a.y + a.h || a.y > r.y + r.h)
                    continue;
                const int x0 = std::min(r.x, a.x), y0 = std::min(r.y, a.y);
                const int x1 = std::max(r.x + r.w, a.x + a.w), y1 = std::max(r.y + r.h, a.y + a.h);
                if (long(x1 - x0) * (y1 - y0) > long(r.w) * r.h + long(a.w) * a.h) continue;
                r = {x0, y0, x1 - x0, y1 - y0};
                painted_.erase(painted_.begin() + long(k));
                merged = true;
                break;
            }
        }
        painted_.push_back(r);
    };
    // Where an item changed, less what an unchanged opaque item over it hides in both frames.
    auto addUncovered = [&](size_t i, PixelRect r) {
        if (!Intersect(r, screen, &r)) return;
        changed_.assign(1, r);
        const long worthwhile = std::max(1024L, long(r.w) * r.h / 16);
        for (size_t j = i + 1; j < n && changed_.size() <= kMaxPieces; ++j) {
            PixelRect hidden;
            if (list.itemHashes[j] != previousHashes_[j] || covers_[j].w <= 0 ||
                !Intersect(covers_[j], r, &hidden) || long(hidden.w) * hidden.h < worthwhile)
                continue;
            cut_.clear();
            for (const PixelRect& piece : changed_) Subtract(piece, covers_[j], cut_);
            changed_.swap(cut_);
            if (changed_.empty()) return;
        }
        for (const PixelRect& piece : changed_) add(piece);
    };
    // Where it was and where it is, whole.
    auto repaintWhole = [&](size_t i) {
        addUncovered(i, previousBounds_[i]);
        addUncovered(i, bounds_[i]);
    };
    for (size_t i = 0; i < n; ++i) {
        if (list.itemHashes[i] == previousHashes_[i]) continue;
        // A picture slid along its rows (a scrolling layer of flat artwork) changes only
        // where its edges pass, a small part of its band.
        if (edgesWanted && MovedSideways(i)) {
            sliding_.push_back(i);
            continue;
        }
        // A picture swapped for another of its size in its place (a flip-book's next frame)
        // changes only where the two differ.
        if (SwappedInPlace(i)) {
            if (const PixelRect box = SwapDifference(i); box.w > 0) addUncovered(i, box);
            continue;
        }
        repaintWhole(i);
    }
    // Where the edges of all the sliding items cost more than their bands, the item whose
    // edges cost most for its rows is repainted whole (the plants' foliage), and the others
    // again only where their edges passed outside its band (the skyline above the plants):
    // until their edges pay or none is left.
    wholeBands_.clear();
    for (EdgeCost cost = EdgesCost(screen); !sliding_.empty() && !cost.pays();
         cost = EdgesCost(screen)) {
        if (!cost.known) {
            for (size_t i : sliding_) {
                repaintWhole(i);
            }
            sliding_.clear();
            break;
        }
        const size_t i = cost.worst;
        repaintWhole(i);
        sliding_.erase(std::find(sliding_.begin(), sliding_.end(), i));
        // Where both its old and new bounds are repainted (less what unchanged opaque items
        // over it hide, which hides what is under it too).
        PixelRect both;
        if (Intersect(previousBounds_[i], bounds_[i], &both) && Intersect(both, screen, &both))
            wholeBands_.push_back({both, i});
    }
    // Near the whole screen, or in many pieces, one full draw costs no more.
    long area = 0;
    for (const PixelRect& r : painted_) area += long(r.w) * r.h;
    AddSweptEdges(screen);
    area += edges_.Pixels();
    edgeBandsFrom_ = painted_.size();
    edges_.Bands(painted_);
    return painted_.size() <= kMaxAreas && area * 4 <= long(screen.w) * screen.h * 3;
}

void UiRenderer::PaintArea(const DrawList& list, const PixelRect& area, bool cull) {
    SetClip(&area);
    // Black first, unless a backdrop hides the whole area.
    if (list.items.empty() || !Contains(covers_[0], area))
        target_.Fill(area, Rgba8{0, 0, 0, 255});
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (!Intersect(bounds_[i], area)) continue;
        if (cull) {
            PaintVisible(list, i, area);
        } else {
            Paint(list.items[i], resolved_[i]);
        }
    }
    SetClip(nullptr);
}

bool UiRenderer::VisiblePieces(const DrawList& list, size_t i, const PixelRect& area,
                               PixelRect& bounds) {
    pieces_.clear();
    if (!Intersect(Bounds(list.items[i], resolved_[i]), area, &bounds)) return false;
    pieces_.assign(1, bounds);
    // Small covers (a suit mark on a card) would only cut the item into slivers.
    const long worthwhile = std::max(1024L, long(bounds.w) * bounds.h / 16);
    for (size_t j = i + 1; j < list.items.size() && pieces_.size() <= kMaxPieces; ++j) {
        PixelRect hidden;
        if (covers_[j].w <= 0 || !Intersect(covers_[j], bounds, &hidden) ||
            long(hidden.w) * hidden.h < worthwhile) {
            continue;
        }
        const PixelRect& cover = covers_[j];
        cut_.clear();
        for (const PixelRect& piece : pieces_) Subtract(piece, cover, cut_);
        pieces_.swap(cut_);
        if (pieces_.empty()) return false;
    }
    return true;
}

void UiRenderer::PaintVisible(const DrawList& list, size_t i, const PixelRect& area) {
    PixelRect bounds;
    if (!VisiblePieces(list, i, area, bounds)) return;
    const DrawItem& item = list.items[i];
    if (pieces_.size() == 1 && pieces_[0] == bounds) {
        Paint(item, resolved_[i]);
        return;
    }
    for (const PixelRect& piece : pieces_) {
        SetClip(&piece);
        Paint(item, resolved_[i]);
    }
    SetClip(&area);
}

const UiRenderer::Entry* UiRenderer::Resolve(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Sprite: {
            const Key key = SpriteKey(item);
            if (const Entry* e = Find(key)) return e;
            if (target_.DrawsPixelImages()) return InsertPicture(key, item.sprite);
            return Insert(key, RasterizeSprite(*item.sprite, key.w, key.h), item.sprite);
        }
        case DrawItem::Kind::Texture: {
            const Texture& texture = *item.texture;
            if (!TextureUsable(texture)) return nullptr;
            const Key key = TextureKey(item);
            if (const Entry* e = Find(key)) return e;
            if (target_.DrawsPixelImages()) return InsertTexture(key, item.texture);
            return Insert(key, Resample(texture, key.w, key.h), item.texture);
        }
        case DrawItem::Kind::Text: {
            const Key key = TextKey(item);
            if (const Entry* e = Find(key)) return e;
            return Insert(key, RenderText(item, key), nullptr);
        }
        default:
            return nullptr;
    }
}

PixelRect UiRenderer::Placed(const DrawItem& item, const Entry& entry) const {
    const PixelRect& r = item.rect;
    const PixelRect& c = entry.content;
    if (c.w == entry.fullW && c.h == entry.fullH) return r;
    int x0 = c.x, x1 = c.x + c.w, y0 = c.y, y1 = c.y + c.h;
    if (item.flipX) std::tie(x0, x1) = std::pair(entry.fullW - x1, entry.fullW - x0);
    if (item.flipY) std::tie(y0, y1) = std::pair(entry.fullH - y1, entry.fullH - y0);
    // Exact at the drawn size; a raster of bounded size is stretched over the rectangle.
    auto along = [](int at, int drawn, int full) {
        return int(long(at) * drawn / std::max(full, 1));
    };
    const int left = r.x + along(x0, r.w, entry.fullW), top = r.y + along(y0, r.h, entry.fullH);
    return {left, top, r.x + along(x1, r.w, entry.fullW) - left,
            r.y + along(y1, r.h, entry.fullH) - top};
}

PixelRect UiRenderer::Bounds(const DrawItem& item, const Entry* entry) const {
    if (item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Texture)
        return ShownOnly(item, entry ? Placed(item, *entry) : item.rect);
    if (item.kind != DrawItem::Kind::Text) return item.rect;
    if (!entry) return {};
    // The outline widens the run by `pad` on every side; the glyphs stay where they would be.
    const Text& text = *item.text;
    const PixelRect& box = item.rect;
    const int pad = item.outlinePixels;
    const int w = entry->image->w, h = entry->image->h;
    PixelRect to{box.x - pad, box.y - pad, w, h};
    if (text.alignment == TextAlign::Center) to.x = box.x + (box.w - w) / 2;
    if (text.alignment == TextAlign::Right) to.x = box.x + box.w - w + pad;
    if (text.verticalAlignment == VerticalAlign::Middle) to.y = box.y + (box.h - h) / 2;
    if (text.verticalAlignment == VerticalAlign::Bottom) to.y = box.y + box.h - h + pad;
    return to;
}

PixelRect UiRenderer::Cover(const DrawItem& item, const Entry* entry) const {
    if (item.color.a != 255) return {};
    switch (item.kind) {
        case DrawItem::Kind::Fill:
            return item.rect;
        case DrawItem::Kind::Sprite:
        case DrawItem::Kind::Texture: {
            if (!entry) return {};
            const PixelRect r = Placed(item, *entry);
            const PixelRect& o = entry->opaque;
            const int iw = entry->image->w, ih = entry->image->h;
            if (o.w <= 0 || iw <= 0 || ih <= 0) return {};
            // In drawn pixels, rounded inwards where the image is stretched, and mirrored.
            int x0 = int((long(o.x) * r.w + iw - 1) / iw), x1 = int(long(o.x + o.w) * r.w / iw);
            int y0 = int((long(o.y) * r.h + ih - 1) / ih), y1 = int(long(o.y + o.h) * r.h / ih);
            if (item.flipX) {
                const int left = r.w - x1;
                x1 = r.w - x0;
                x0 = left;
            }
            if (item.flipY) {
                const int top = r.h - y1;
                y1 = r.h - y0;
                y0 = top;
            }
            if (x0 >= x1 || y0 >= y1) return {};
            return ShownOnly(item, {r.x + x0, r.y + y0, x1 - x0, y1 - y0});
        }
        default:
            return {};
    }
}

void UiRenderer::Paint(const DrawItem& item, const Entry* entry) {
    switch (item.kind) {
        case DrawItem::Kind::Fill:
        case DrawItem::Kind::Dim:
            target_.Fill(item.rect, item.color);
            return;
        case DrawItem::Kind::Texture:
        case DrawItem::Kind::Sprite:
            if (entry) PaintImage(item, *entry);
            return;
        case DrawItem::Kind::Text:
            if (entry) {
                // Rendered in its colour; only its alpha is applied here.
                const Rgba8 fade{255, 255, 255, item.color.a};
                target_.Draw(*entry->image, Bounds(item, entry), fade, false, false);
            }
            return;
    }
}

void UiRenderer::PaintImage(const DrawItem& item, const Entry& entry) {
    const PixelRect to = Placed(item, entry);
    if (!item.shownPart) {
        target_.Draw(*entry.image, to, item.color, item.flipX, item.flipY);
        return;
    }
    // Drawn whole, through its shown part narrowed to what is being painted.
    PixelRect part = *item.shownPart;
    if (clip_ && !Intersect(part, *clip_, &part)) return;
    const std::optional<PixelRect> painting = clip_;
    target_.SetClip(&part);
    target_.Draw(*entry.image, to, item.color, item.flipX, item.flipY);
    SetClip(painting ? &*painting : nullptr);
}

void UiRenderer::SetClip(const PixelRect* clip) {
    clip_ = clip ? std::optional<PixelRect>(*clip) : std::nullopt;
    target_.SetClip(clip);
}

// ---- making images ----

// A picture far bigger than the window (zoomed far in) is rasterized at a bounded size and
// stretched, so that one stray tween cannot ask for hundreds of megabytes.
int UiRenderer::RasterSide(int side) const {
    const int window = std::max(layout_.windowWidth, layout_.windowHeight);
    return std::clamp(side, 1, std::min(maxSide_, 2 * window));
}

UiRenderer::Key UiRenderer::SpriteKey(const DrawItem& item) const {
    Key key;
    key.kind = kSpriteKey;
    key.source = item.sprite.get();
    key.w = RasterSide(item.rect.w);
    key.h = RasterSide(item.rect.h);
    return key;
}

UiRenderer::Key UiRenderer::TextureKey(const DrawItem& item) const {
    Key key;
    key.kind = kTextureKey;
    key.source = item.texture.get();
    key.version = item.texture->version;
    // A texture one pixel wide (or high) stays so: stretching it along that side is exact.
    key.w = item.texture->width == 1 ? 1 : RasterSide(item.rect.w);
    key.h = item.texture->height == 1 ? 1 : RasterSide(item.rect.h);
    return key;
}

UiRenderer::Key UiRenderer::TextKey(const DrawItem& item) const {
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
    if (text.shrinkToFit) {
        key.wrap = std::max(1, item.rect.w);
        key.h = std::max(1, item.rect.h);
    }
    key.align = int(text.alignment);
    return key;
}

UiRenderer::Layout UiRenderer::LayOut(const Sprite& sprite, int w, int h) {
    const Picture& source = *sprite.picture;
    const float sx = float(w) / float(std::max(source.width, 1));
    const float sy = float(h) / float(std::max(source.height, 1));
    // Drawn out of its aspect, the picture is laid out anew at the wanted size rather than
    // rasterized large and squeezed.
    if (std::fabs(sx - sy) <= 0.01f * std::max(sx, sy)) return {&source, std::max(sx, sy), {}};
    Layout out{nullptr, 1.f, std::make_unique<Picture>(Stretch(source, w, h))};
    out.picture = out.stretched.get();
    return out;
}

SDL_Surface* UiRenderer::RasterizeSprite(const Sprite& sprite, int w, int h) {
    const Layout layout = LayOut(sprite, w, h);
    // Rounding may leave the picture's raster a pixel off the wanted size: it is cut or padded
    // to that size as it is made, never scaled.
    try {
        return RasterizePicture(*layout.picture, layout.scale, fonts_, w, h);
    } catch (const FontError& e) {
        Report(e.what());
        return nullptr;
    }
}

const UiRenderer::Entry* UiRenderer::InsertPicture(const Key& key, const SpritePtr& sprite) {
    const uint64_t artKey = art_ ? ArtKeyFor(*sprite, key.w, key.h) : 0;
    Entry entry;
    if (artKey) {
        ArtPlace place;
        if (auto image = art_->Load(artKey, place);
            image && place.fullW == key.w && place.fullH == key.h) {
            entry.content = place.content;
            entry.opaque = place.opaque;
            entry.image = std::move(image);
        }
    }
    if (!entry.image) {
        const Layout layout = LayOut(*sprite, key.w, key.h);
        std::unique_ptr<PixelImage> image;
        try {
            image = RasterizePictureImage(*layout.picture, layout.scale, fonts_, key.w, key.h,
                                          entry.content);
        } catch (const FontError& e) {
            Report(e.what());
            return nullptr;
        }
        std::vector<Uint32> row(static_cast<size_t>(image->w));
        entry.opaque = LargestOpaqueRect(image->w, image->h, [&](int y) {
            image->ExpandRow(y, row.data());
            return row.data();
        });
        entry.image = std::move(image);
        if (frame_ <= kStartupDraws) entry.artKey = artKey;
    }
    entry.fullW = key.w;
    entry.fullH = key.h;
    entry.bytes = size_t(entry.content.w) * size_t(entry.content.h) * 4;
    return Add(key, std::move(entry), sprite);
}

uint64_t UiRenderer::ArtKeyFor(const Sprite& sprite, int w, int h) {
    const Picture& picture = *sprite.picture;
    const bool text = std::any_of(picture.shapes.begin(), picture.shapes.end(),
                                  [](const Shape& s) { return s.kind == Shape::Kind::Text; });
    if (text && !fontIdentityFound_) {
        fontIdentity_ = FontIdentity(fonts_);
        fontIdentityFound_ = true;
    }
    return ArtKey(picture, w, h, text ? fontIdentity_ : std::string());
}

void UiRenderer::StoreArt(Entry& entry) {
    const ArtPlace place{entry.content, entry.opaque, entry.fullW, entry.fullH};
    art_->Store(entry.artKey, static_cast<const PixelImage&>(*entry.image), place);
    entry.artKey = 0;  // once, whether or not it could be written
}

namespace {
// Row y of `texture` resampled to w x h pixels, as straight-alpha ARGB.
void ResampleRow(const Texture& texture, int y, int w, int h, Uint32* out) {
    auto argb = [](Rgba8 c) {
        return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b);
    };
    // One texel across (a gradient from top to bottom): the whole row has one colour.
    if (texture.width == 1) {
        std::fill(out, out + w, argb(Tint(RowColor(texture, y, h, 0.5f), Rgba8{})));
        return;
    }
    for (int x = 0; x < w; ++x) {
        const float u = (float(x) + 0.5f) * float(texture.width) / float(w);
        out[x] = argb(Tint(RowColor(texture, y, h, u), Rgba8{}));
    }
}
}  // namespace

SDL_Surface* UiRenderer::Resample(const Texture& texture, int w, int h) {
    SDL_Surface* s = NewSurface(w, h);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        ResampleRow(texture, y, w, h,
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              size_t(y) * size_t(s->pitch)));
    }
    return s;
}

const UiRenderer::Entry* UiRenderer::InsertTexture(const Key& key,
                                                   std::shared_ptr<const Texture> texture) {
    PixelImageBuilder builder(key.w, key.h);
    std::vector<Uint32> row(static_cast<size_t>(key.w));
    for (int y = 0; y < key.h; ++y) {
        ResampleRow(*texture, y, key.w, key.h, row.data());
        builder.AddRow(row.data());
    }
    Entry entry;
    std::unique_ptr<PixelImage> image = builder.Finish(false);
    entry.opaque = LargestOpaqueRect(image->w, image->h, [&](int y) {
        image->ExpandRow(y, row.data());
        return row.data();
    });
    entry.image = std::move(image);
    entry.fullW = key.w;
    entry.fullH = key.h;
    entry.content = {0, 0, key.w, key.h};
    entry.bytes = size_t(key.w) * size_t(key.h) * 4;
    return Add(key, std::move(entry), std::move(texture));
}

namespace {
// The lines of `s` wrapped at spaces into `width` pixels; 0 when a word alone is wider.
int WrappedLines(Font& font, const std::string& s, int width) {
    int lines = 0;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        const std::string paragraph = s.substr(start, end - start);
        std::string line;
        size_t at = 0;
        ++lines;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            if (font.Measure(longer).w <= width) {
                line = longer;
            } else {
                if (font.Measure(word).w > width) return 0;
                ++lines;
                line = word;
            }
            at = space + 1;
        }
        start = end + 1;
    }
    return lines;
}
}  // namespace

int UiRenderer::FittingPixels(const DrawItem& item, const Key& key, bool& wrap) {
    const int smallest = std::max(6, item.fontPixels / 3);
    const bool oneLine = key.text.find('\n') == std::string::npos;
    int pixels = item.fontPixels;
    for (;;) {
        Font& font = fonts_.Get(pixels, key.bold, key.outlinePixels);
        const int lineHeight = font.LineSkip();
        wrap = key.h * 2 >= lineHeight * 5;
        const auto [width, height] = font.Measure(key.text);
        if (oneLine && width <= key.wrap && height <= key.h) break;
        if (wrap) {
            const int lines = WrappedLines(font, key.text, key.wrap);
            if (lines > 0 && lines * lineHeight <= key.h) break;
        }
        if (pixels == smallest) break;
        // A line's width grows with the size: one that is too wide goes straight to about
        // the size that fits, unless wrapping would be allowed on the way there; anything
        // else steps down.
        int next = pixels * 15 / 16;
        if (!wrap && oneLine && width > key.wrap) {
            const int fitting = int(int64_t(pixels) * key.wrap / std::max(1, width));
            const bool wrapOnTheWay =
                int64_t(key.h) * 2 * pixels >= int64_t(lineHeight) * 5 * fitting;
            if (!wrapOnTheWay) next = std::min(next, fitting);
        }
        pixels = std::max(smallest, next);
    }
    if (!wrap) wrap = !oneLine;
    return pixels;
}

SDL_Surface* UiRenderer::RenderText(const DrawItem& item, const Key& key) {
    try {
        return RenderTextOrThrow(item, key);
    } catch (const FontError& e) {
        Report(e.what());
        return nullptr;
    }
}

SDL_Surface* UiRenderer::RenderTextOrThrow(const DrawItem& item, const Key& key) {
    const std::string& s = key.text;
    const bool fit = item.text && item.text->shrinkToFit;
    bool fitWrap = false;
    const int pixels = fit ? FittingPixels(item, key, fitWrap) : item.fontPixels;
    Font& font = fonts_.Get(pixels, key.bold);
    Font* outlineFont = key.outlinePixels > 0 ? &fonts_.Get(pixels, key.bold, key.outlinePixels)
                                              : nullptr;
    // The text is laid out as its outlined form: an outline widens every line by `pad` on
    // each side, so the letters wrap within the width less both pads and break where the
    // outline does, each line in the same place.
    const int pad = outlineFont ? key.outlinePixels : 0;
    const int width = (outlineFont ? *outlineFont : font).Measure(s).w;
    const bool wrapped =
        fit ? fitWrap && (s.find('\n') != std::string::npos || width > key.wrap)
            : key.wrap > 0 && (s.find('\n') != std::string::npos || width > key.wrap);
    const auto align = TextAlign(key.align);
    auto render = [&](Font& f, SDL_Color color, int wrapWidth) {
        return wrapped ? f.RenderWrapped(s, color, wrapWidth, align) : f.Render(s, color);
    };
    const Rgba8 fill = item.color;
    SDL_Surface* glyphs = render(font, SDL_Color{fill.r, fill.g, fill.b, 255},
                                 std::max(1, key.wrap - 2 * pad));
    if (!glyphs || !outlineFont) return glyphs;
    const Rgba8 edge = item.outline;
    SDL_Surface* halo = nullptr;
    try {
        halo = render(*outlineFont, SDL_Color{edge.r, edge.g, edge.b, edge.a}, key.wrap);
    } catch (...) {
        SDL_FreeSurface(glyphs);
        throw;
    }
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
    Entry& entry = it->second;
    if (entry.lastUsed != frame_ && ++entry.drawsUsed >= kRestDraws && entry.artKey)
        StoreArt(entry);
    entry.lastUsed = frame_;
    order_.splice(order_.begin(), order_, entry.use);
    return &entry;
}

const UiRenderer::Entry* UiRenderer::Insert(const Key& key, SDL_Surface* surface,
                                            std::shared_ptr<const void> source) {
    if (!surface) return nullptr;
    surface = ToTextureFormat(surface);
    if (!surface) return nullptr;
    Entry entry;
    entry.fullW = surface->w;
    entry.fullH = surface->h;
    entry.content = {0, 0, surface->w, surface->h};
    // A picture keeps only its painted part: a landscape strip that is mostly sky costs the
    // cache, the drawing and the repaints of a moving copy only what it shows.
    if (key.kind == kSpriteKey) {
        entry.content = PaintedBox(surface);
        if (entry.content.w <= 0) entry.content = {0, 0, 1, 1};  // nothing painted: one clear pixel
    }
    const PixelRect& c = entry.content;
    const Uint8* pixels = static_cast<const Uint8*>(surface->pixels) +
                          size_t(c.y) * size_t(surface->pitch) + size_t(c.x) * 4;
    entry.bytes = size_t(c.w) * size_t(c.h) * 4;
    if (key.kind != kTextKey) {
        entry.opaque = LargestOpaqueRect(c.w, c.h, [&](int y) {
            return reinterpret_cast<const Uint32*>(pixels + size_t(y) * size_t(surface->pitch));
        });
    }
    entry.image = target_.MakeImage(pixels, surface->pitch, c.w, c.h);
    SDL_FreeSurface(surface);
    if (!entry.image) {
        Report(std::string("cannot make an image to draw: ") + SDL_GetError());
        return nullptr;
    }
    return Add(key, std::move(entry), std::move(source));
}

const UiRenderer::Entry* UiRenderer::Add(const Key& key, Entry entry,
                                         std::shared_ptr<const void> source) {
    entry.lastUsed = frame_;
    entry.serial = ++serials_;
    entry.source = std::move(source);
    order_.push_front(key);
    entry.use = order_.begin();
    bytes_ += entry.bytes;
    const Entry* added = &entries_.emplace(key, std::move(entry)).first->second;
    Evict();
    return added;
}

void UiRenderer::Evict() {
    while (bytes_ > budget_ && !order_.empty()) {
        auto it = entries_.find(order_.back());
        if (it->second.lastUsed == frame_) break;  // this frame draws it
        bytes_ -= it->second.bytes;
        for (Shown& shown : previousShown_)
            if (shown.entry == &it->second) shown.entry = nullptr;
        entries_.erase(it);
        order_.pop_back();
    }
}

}  // namespace quorvell
