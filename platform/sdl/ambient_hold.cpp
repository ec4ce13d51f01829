/*
 * Keeps slow-moving draw items at their last shown place until they have drifted a full step.
 * Apply gathers the ambient items, compares them with shown_, decides which step, spreads that
 * decision over overlapping bands, and rewrites the rectangles of the rest. shown_ carries the
 * state from one call to the next; the other vectors are refilled as needed and kept as members.
 */
#include "platform/sdl/ambient_hold.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvell {

// A shorter side of 810 gives 3 pixels and 1080 gives 4; 2160 gives 8, doubled to 16. Small
// windows stay at kStepPixels.
int AmbientHold::StepPixels(const ScreenLayout& layout) {
    const int side = std::min(layout.screen.w, layout.screen.h);
    double step = double(kStepPixels) * side / kStepWindowSide;
    // Past kLargeSide the step grows with the side once more (with the window's area): its
    // repaint costs what it does at kLargeSide, and the steps come less often.
    if (side > kLargeSide) step *= double(side) / kLargeSide;
    return std::max(kStepPixels, int(std::lround(step)));
}

AmbientHold::Shown AmbientHold::Describe(const DrawItem& item) {
    const void* source = item.sprite ? static_cast<const void*>(item.sprite.get())
                                     : static_cast<const void*>(item.texture.get());
    return {item.kind, item.rect, source, item.color, item.flipX, item.flipY};
}

// The position is left out of the comparison on purpose, since a moved item is what the hold is
// for. Items are paired by their order in the list.
bool AmbientHold::SameItems(const DrawList& list) const {
    if (ambient_.size() != shown_.size()) return false;
    for (size_t k = 0; k < ambient_.size(); ++k) {
        const Shown now = Describe(list.items[ambient_[k]]);
        const Shown& then = shown_[k];
        if (now.kind != then.kind || now.source != then.source || !(now.color == then.color) ||
            now.flipX != then.flipX || now.flipY != then.flipY || now.rect.w != then.rect.w ||
            now.rect.h != then.rect.h) {
            return false;
        }
    }
    return true;
}

void AmbientHold::Remember(const DrawList& list) {
    shown_.clear();
    for (size_t i : ambient_) shown_.push_back(Describe(list.items[i]));
}

namespace {
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Where a band painted at `then` paints from `now` too.
PixelRect Swept(const PixelRect& band, const PixelRect& then, const PixelRect& now) {
    const int dx = now.x - then.x, dy = now.y - then.y;
    const int x0 = std::min(band.x, band.x + dx), y0 = std::min(band.y, band.y + dy);
    return {x0, y0, band.w + std::abs(dx), band.h + std::abs(dy)};
}
}  // namespace

bool AmbientHold::Apply(DrawList& list, bool hold, const std::vector<PixelRect>& shownBounds) {
    ambient_.clear();
    for (size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].ambient) ambient_.push_back(i);
    // Remembering here makes the current places the starting point of the next hold.
    if (!hold || !SameItems(list)) {
        Remember(list);
        return false;
    }
    const int step = StepPixels(list.layout);
    const size_t n = ambient_.size();
    // Bounds that do not match the list item for item cannot be indexed by it, so the remembered
    // rectangles serve instead.
    const bool painted = shownBounds.size() == list.items.size();
    stepping_.assign(n, false);
    bands_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const PixelRect& now = list.items[ambient_[k]].rect;
        const PixelRect& then = shown_[k].rect;
        stepping_[k] = std::max(std::abs(now.x - then.x), std::abs(now.y - then.y)) >= step;
        bands_[k] = Swept(painted ? shownBounds[ambient_[k]] : then, then, now);
    }
    // Layers whose painted bands overlap step together: one repaint moves them all.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t m = 0; m < n; ++m) {
            if (stepping_[m]) continue;
            for (size_t k = 0; k < n && !stepping_[m]; ++k)
                if (stepping_[k] && Overlap(bands_[k], bands_[m])) stepping_[m] = grew = true;
        }
    }
    bool held = false;
    for (size_t k = 0; k < n; ++k) {
        PixelRect& rect = list.items[ambient_[k]].rect;
        if (stepping_[k]) {
            shown_[k].rect = rect;
        } else if (!(rect == shown_[k].rect)) {
            rect = shown_[k].rect;
            held = true;
        }
    }
    // The rectangles were changed after the list was made, so its hash has to be taken again.
    if (held) HashDrawList(list);
    return held;
}

}  // namespace quorvell
