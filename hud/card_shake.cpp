/*
 * Moves a card sideways along a fading sine, or dims its picture, until time runs out or something
 * else takes the card. Shake, Update and Stop share rest_, the place to return to, and placed_,
 * the last position written here. A position that differs from placed_ was set by someone else, so
 * it is left alone.
 */
#include "hud/card_shake.h"

#include <cmath>

#include "hud/card.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace quorvell {

namespace {
constexpr float kPi = 3.14159265f;
}

float CardShake::OffsetAt(float time) const {
    const float t = time / kDuration;
    if (t >= 1) return 0;
    // At 0.025 s t is 1/12, the sine is 1 and the offset is 9 * 11/12 = 8.25.
    return kAmplitude * std::sin(2 * kPi * kCycles * t) * (1 - t);
}

void CardShake::SetShaking(bool shaking) {
    shaking_ = shaking;
    SetUpdating(shaking);
    if (!shaking) Dim(0);
}

void CardShake::Dim(float amount) {
    const Card* card = gameObject().GetComponent<Card>();
    if (!card || !card->cardImage) return;
    const float shade = 1 - 0.35f * amount;
    card->cardImage->color = {shade, shade, shade, card->cardImage->color.a};
}

void CardShake::Shake() {
    Vec2& position = rect().anchoredPosition;
    // During a shake the position is displaced, so a restart keeps the earlier rest_.
    if (!shaking_) rest_ = position;
    position = rest_;
    placed_ = rest_;
    elapsed_ = 0;
    still_ = engine().tweens().reducedMotion();
    SetShaking(true);
}

void CardShake::Stop() {
    if (!shaking_) return;
    SetShaking(false);
    if (rect().anchoredPosition == placed_) rect().anchoredPosition = rest_;
}

void CardShake::Update(float deltaTime) {
    if (!shaking_) return;
    Vec2& position = rect().anchoredPosition;
    const Card* card = gameObject().GetComponent<Card>();
    if (position != placed_ || (card && card->blocked)) {
        // Placed or covered since: whatever did that has the card now.
        if (position == placed_) position = rest_;
        SetShaking(false);
        return;
    }
    elapsed_ += deltaTime;
    if (elapsed_ >= kDuration) {
        position = rest_;
        SetShaking(false);
        return;
    }
    // Half a sine wave: no dimming at either end, the most at 0.15 s, where the shade is 0.65.
    if (still_) return Dim(std::sin(kPi * elapsed_ / kDuration));
    placed_ = {rest_.x + OffsetAt(elapsed_), rest_.y};
    position = placed_;
}

}  // namespace quorvell
