#include "platform/sdl/ambient_hold.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvell {

int AmbientHold::StepPixels(const ScreenLayout& layout) {
    const int side = std::min(layout.screen.w, layout.screen.h);
    return std::max(kStepPixels, int(std::lround(double(kStepPixels) * side / kStepWindowSide)));
}

AmbientHold::Shown AmbientHold::Describe(const DrawItem& item) {
    const void* source = item.sprite ? static_cast<const void*>(item.sprite.get())
                                     : static_cast<const void*>(item.texture.get());
    return {item.kind, item.rect, source, item.color, item.flipX, item.flipY};
}

bool AmbientHold::SameItems(const DrawList& list, int& farthest) const {
    farthest = 0;
    if (ambient_.size() != shown_.size()) return false;
    for (size_t k = 0; k < ambient_.size(); ++k) {
        const Shown now = Describe(list.items[ambient_[k]]);
        const Shown& then = shown_[k];
        if (now.kind != then.kind || now.source != then.source || !(now.color == then.color) ||
            now.flipX != then.flipX || now.flipY != then.flipY || now.rect.w != then.rect.w ||
            now.rect.h != then.rect.h) {
            return false;
        }
        farthest = std::max(
            {farthest, std::abs(now.rect.x - then.rect.x), std::abs(now.rect.y - then.rect.y)});
    }
    return true;
}

void AmbientHold::Remember(const DrawList& list) {
    shown_.clear();
    for (size_t i : ambient_) shown_.push_back(Describe(list.items[i]));
}

bool AmbientHold::Apply(DrawList& list, bool hold) {
    ambient_.clear();
    for (size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].ambient) ambient_.push_back(i);
    int farthest = 0;
    if (!hold || !SameItems(list, farthest) || farthest >= StepPixels(list.layout)) {
        Remember(list);
        return false;
    }
    if (farthest == 0) return false;
    for (size_t k = 0; k < ambient_.size(); ++k) list.items[ambient_[k]].rect = shown_[k].rect;
    HashDrawList(list);
    return true;
}

}  // namespace quorvell
