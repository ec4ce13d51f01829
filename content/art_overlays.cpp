// Card overlays (key, lock, tutorial highlight), HUD glows and the combo lights.

#include <cmath>

#include "content/art.h"
#include "content/art_draw.h"
#include "rules/hand_timing.h"

namespace quorvell::art {

namespace {

using namespace palette;

constexpr Vec2 kCardCentre{kCardWidth / 2.f, kCardHeight / 2.f};

// A glowing outline around a box: soft wide strokes under a bright core.
void AddGlowFrame(Picture& picture, Rect box, float radius, Color color, float intensity) {
    const float widths[] = {16, 10, 6, 2.5f};
    const float alphas[] = {0.12f, 0.22f, 0.4f, 1.f};
    for (int i = 0; i < 4; ++i) {
        Shape& ring = picture.AddRoundRect(box, radius, Color::Clear());
        const Color c = i == 3 ? Mix(color, Color::White(), 0.5f) : color;
        Outline(ring, Fade(c, alphas[i] * intensity), widths[i] * (0.6f + 0.4f * intensity));
    }
}

// --- key ---

Picture KeyPop(float t) {
    Picture picture = Blank(kCardWidth, kCardHeight);
    if (t <= 0) return picture;  // hidden while the card is face down
    const float grow = EaseOutBack(Segment(t, 0, 0.45f));
    const float wiggle = std::sin(t * 4 * kPi) * 0.35f * (1 - t);
    AddGlow(picture, kCardCentre, 70 * grow, Fade(kGoldLight, 0.55f * (1 - 0.5f * t)));
    AddKey(picture, {{0, 0}, 1.25f * grow, -0.5f + wiggle, kCardCentre});
    const float twinkle = Pulse(Segment(t, 0.3f, 1));
    const Vec2 spots[3] = {{-48, -40}, {50, -30}, {36, 46}};
    for (int i = 0; i < 3; ++i) {
        AddSparkle(picture, kCardCentre + spots[i], 12 * twinkle * (1 - 0.2f * float(i)),
                   Fade(Color::White(), twinkle));
    }
    return picture;
}

// --- lock ---

// The padlock, body centred on the key count's spot; `open` 0..1 lifts and swings the
// shackle, `alpha` fades the whole lock.
Picture Padlock(float open, float shake, float scale, float alpha) {
    Picture picture = Blank(kCardWidth, kCardHeight);
    const Vec2 body{kLockTextX + shake, kLockTextY};
    const Placement place{body, scale, 0, {0, 0}};
    const Vec2 leftPost = body + Vec2{-26, -30};
    // Shackle: a U over the body, lifted and turned about its left post as it opens.
    const Placement swing{leftPost,
                          1,
                          -0.7f * Smooth(Segment(open, 0.4f, 1)),
                          {0, -16 * Smooth(Segment(open, 0, 0.5f))}};
    std::vector<Vec2> arch;
    arch.push_back(leftPost);
    for (int i = 0; i <= 8; ++i) {
        const float a = kPi + kPi * float(i) / 8;
        arch.push_back(body + Vec2{26 * std::cos(a), -58 + 26 * std::sin(a)});
    }
    arch.push_back(body + Vec2{26, -30});
    for (Vec2& point : arch) point = place(swing(point));
    Shape& shackle = picture.AddPolygon(ThickPath(arch, place.Length(11), place.Length(11)),
                                        Fade(Color::Rgb(0xDAD5C8), alpha));
    Outline(Gradient(shackle, Fade(Color::Rgb(0xA8A293), alpha)), Fade(kCoffeeDark, alpha), 2.5f);
    const Rect bodyBox{body.x - 46 * scale, body.y - 36 * scale, 92 * scale, 74 * scale};
    Shape& lockBody = picture.AddRoundRect(bodyBox, 12 * scale, Fade(kGoldLight, alpha));
    Outline(Gradient(lockBody, Fade(kGoldDark, alpha)), Fade(kCoffeeDark, alpha), 3);
    picture.AddLine(place(body + Vec2{-36, -26}), place(body + Vec2{36, -26}), place.Length(3),
                    Fade(Color::White(), 0.6f * alpha));
    // The plate the key count is written on.
    Outline(AddCircle(picture, body, 23 * scale, Fade(kCoffeeDark, alpha)), Fade(kGold, alpha), 3);
    return picture;
}

Picture LockOpening(float t) {
    const float shake = t < 0.3f ? std::sin(t * 10 * kPi) * 4 * (1 - t / 0.3f) : 0.f;
    const float open = Segment(t, 0.2f, 0.6f);
    const float fade = Segment(t, 0.6f, 1);
    Picture picture = Padlock(open, shake, 1 + 0.2f * fade, 1 - fade);
    const float burst = Pulse(Segment(t, 0.45f, 0.9f));
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3 + 0.3f;
        const Vec2 at = Vec2{kLockTextX, kLockTextY - 20} +
                        Vec2{std::cos(a), std::sin(a)} * (40 + 30 * Segment(t, 0.45f, 0.9f));
        AddSparkle(picture, at, 10 * burst, Fade(kGoldLight, burst));
    }
    return picture;
}

// --- tutorial highlight, timer highlight ---

Picture CardPulse(float t) {
    Picture picture = Blank(kCardWidth, kCardHeight);
    AddGlowFrame(picture, {8, 8, kCardWidth - 16.f, kCardHeight - 16.f}, 16, kGoldLight,
                 0.45f + 0.55f * Pulse(t));
    return picture;
}

Picture HintPulse(float t) {
    Picture picture = Blank(kCardWidth + 2 * kHintMargin, kCardHeight + 2 * kHintMargin);
    const float beat = Pulse(t);
    const float m = kHintMargin / 2.f;
    const Rect ring{m, m, kCardWidth + kHintMargin - 1.f, kCardHeight + kHintMargin - 1.f};
    AddGlowFrame(picture, ring, 18, kGoldLight, 0.5f + 0.5f * beat);
    // A dark edge under a saturated gold core: it reads on a white card, on the sky and on
    // the pale city alike.
    Outline(picture.AddRoundRect(ring, 18, Color::Clear()), Fade(kGoldDark, 0.9f), 13);
    Outline(picture.AddRoundRect(ring, 18, Color::Clear()), Mix(kGold, kGoldLight, beat), 8);
    return picture;
}

Picture TimerPulse(float t) {
    Picture picture = Blank(260, 110);
    AddGlowFrame(picture, {10, 10, 240, 90}, 26, kGoldLight, 0.45f + 0.55f * Pulse(t));
    return picture;
}

// --- key light ---

Picture KeyBurst(float t) {
    Picture picture = Blank(200, 200);
    const float strength = Segment(t, 0, 0.2f) * (1 - Segment(t, 0.7f, 1));
    if (strength <= 0) return picture;  // rests invisible once played
    const Vec2 c{100, 100};
    const float reach = 50 + 45 * Smooth(Segment(t, 0, 0.5f));
    const float turn = t * 0.8f;
    for (int i = 0; i < 12; ++i) {
        const float a = turn + float(i) * kPi / 6;
        const float len = reach * (i % 2 == 0 ? 1.f : 0.7f);
        const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        picture.AddPolygon({c + side * 7, c + dir * len, c - side * 7},
                           Fade(kGoldLight, 0.45f * strength));
    }
    AddGlow(picture, c, 60, Fade(kGold, 0.7f * strength), 7);
    AddGlow(picture, c, 28, Fade(Color::White(), 0.8f * strength), 4);
    return picture;
}

// --- combo lights ---

enum class LightShape { Circle, Star };

// The light's shape with a rim, inside a dark edge: on light scenery the edge shows it, on
// dark scenery the rim.
void AddLightShape(Picture& picture, LightShape shape, float radius, Color fill, Color rim) {
    const Vec2 c{24, 24};
    auto shapeOf = [&]() -> Shape& {
        if (shape == LightShape::Circle) return AddCircle(picture, c, radius * 0.75f, fill);
        return picture.AddPolygon(StarPoints(c + Vec2{0, 1}, radius, radius * 0.45f, 5), fill);
    };
    // The edge: the same shape under it with a stroke reaching 3.5 units out all round.
    Outline(shapeOf(), kCoffeeDark, 7);
    Outline(shapeOf(), rim, 2.5f);
}

// `lit` 0 is the unlit socket, 1 the lit light.
Picture ComboLamp(LightShape shape, float lit) {
    Picture picture = Blank(48, 48);
    // A flash while it lights, gone once it is lit: a lit light shows by its own fill and its
    // dark edge on any scenery, with no halo paling what is around it.
    const float flash = std::sin(kPi * lit);
    if (flash > 0.01f) AddGlow(picture, {24, 24}, 24 * flash, Fade(kGoldLight, 0.7f * flash), 5);
    const Color fill = Mix(Color::Rgb(0x2E2620), kGold, lit);
    const Color rim = Mix(Color::Rgb(0xC8B896), kGoldLight, lit);
    AddLightShape(picture, shape, 17, fill, rim);
    if (lit > 0.5f) {
        AddCircle(picture, {20, 19}, 4 * lit, Fade(Color::White(), lit - 0.4f));
    }
    return picture;
}

// Tutorial pointer: the lit light with a ring spreading out from it.
Picture ComboPointer(LightShape shape, float t) {
    Picture picture = ComboLamp(shape, 1);
    AddRing(picture, {24, 24}, 12 + 10 * t, 3 * (1 - t) + 0.5f, Fade(Color::White(), 1 - t));
    return picture;
}

}  // namespace

SkeletonDataPtr KeyOverlay() {
    return MakeSkeleton("key_overlay",
                        {FlipBook("key_overlay", "key", 0.6f, 8, Playback::Once, KeyPop)});
}

SkeletonDataPtr LockOverlay() {
    return MakeSkeleton("lock_overlay", {FlipBook("lock_overlay", "lock", HandTiming::kLockOpening,
                                                  10, Playback::Once, LockOpening)});
}

SkeletonDataPtr TutorialHighlight() {
    return MakeSkeleton("tutorial_highlight", {FlipBook("tutorial_highlight", "animation", 1.0f, 8,
                                                        Playback::Loop, CardPulse)});
}

SkeletonDataPtr HintRing() {
    return MakeSkeleton("hint_ring",
                        {FlipBook("hint_ring", "animation", 1.0f, 8, Playback::Loop, HintPulse)});
}

SkeletonDataPtr KeyLight() {
    return MakeSkeleton("key_light",
                        {FlipBook("key_light", "key light", 1.0f, 10, Playback::Once, KeyBurst)});
}

SkeletonDataPtr TimerHighlight() {
    return MakeSkeleton("timer_highlight",
                        {FlipBook("timer_highlight", "time", 1.0f, 8, Playback::Loop, TimerPulse)});
}

SkeletonDataPtr ComboLight() {
    const auto lamp = [](LightShape shape) {
        return [shape](float t) { return ComboLamp(shape, t); };
    };
    const auto pointer = [](LightShape shape) {
        return [shape](float t) { return ComboPointer(shape, t); };
    };
    return MakeSkeleton(
        "combo_light",
        {FlipBook("combo_light", "circle_glow", 0.25f, 5, Playback::Once, lamp(LightShape::Circle)),
         FlipBook("combo_light", "star_glow", 0.25f, 5, Playback::Once, lamp(LightShape::Star)),
         FlipBook("combo_light", "circle", 0.8f, 6, Playback::Loop, pointer(LightShape::Circle)),
         FlipBook("combo_light", "star", 0.8f, 6, Playback::Loop, pointer(LightShape::Star))});
}

SpritePtr FlyingKey() {
    Picture picture = Blank(50, 50);
    AddKey(picture, {{0, 0}, 0.5f, -0.75f, {25, 25}});
    return MakeSprite("flying_key", std::move(picture));
}

}  // namespace quorvell::art
