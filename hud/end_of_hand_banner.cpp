#include "hud/end_of_hand_banner.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"

namespace quorvell {

namespace {
// Out-back ease: overshoots a little and settles, as a pop-up does.
float PopScale(float t) {
    t = std::clamp(t, 0.f, 1.f) - 1;
    const float s = 1.7f;
    return 1 + t * t * ((s + 1) * t + s);
}
}  // namespace

void EndOfHandBanner::Update(float deltaTime) {
    const std::string caption = captionNow ? captionNow() : std::string();
    if (caption.empty()) {
        if (showing_ || !shown_.empty()) Hide();
        return;
    }
    if (caption != shown_) Show(caption);
    if (!showing_) return;
    elapsed_ += deltaTime;
    Animate();
}

void EndOfHandBanner::Show(const std::string& caption) {
    shown_ = caption;
    showing_ = true;
    elapsed_ = 0;
    if (text) text->text = caption;
    if (GameObject* b = banner.get()) b->SetActive(true);
    Animate();
}

void EndOfHandBanner::Hide() {
    showing_ = false;
    shown_.clear();
    elapsed_ = 0;
    if (GameObject* b = banner.get()) b->SetActive(false);
}

void EndOfHandBanner::Animate() {
    GameObject* b = banner.get();
    if (!b) return;
    if (elapsed_ >= kFadeEnd) {
        // Over: hidden until the next hand's end, while the caption stays.
        showing_ = false;
        b->SetActive(false);
        return;
    }
    // With motion reduced it shows at its size and only fades.
    const float scale = engine().tweens().reducedMotion() ? 1.f : PopScale(elapsed_ / kPopIn);
    b->rect().localScale = {scale, scale, 1};
    const float fade = 1 - std::clamp((elapsed_ - kFadeStart) / (kFadeEnd - kFadeStart), 0.f, 1.f);
    if (text) text->color.a = fade;
    if (plate) plate->color.a = plateOpacity * fade;
}

}  // namespace quorvell
