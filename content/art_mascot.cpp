// The mascot (a round fellow in a flat cap with his coffee) and the title logo.

#include <cmath>

#include "content/art.h"
#include "content/art_draw.h"

namespace quorvell::art {

namespace {

using namespace palette;

// Draws the mascot's animations and the title logo out of flat shapes, one whole picture for each
// moment t from 0 to 1. A frame function takes the idle pose, overrides the fields its action
// needs, and passes the pose to DrawMascot, which adds body, head, arm and mug in that order.
// Later shapes cover earlier ones, so the order of the Add calls is part of the artwork. Nothing
// is kept from one frame to the next: a picture depends on t alone. Mascot and Logo at the end
// bind the frame functions to animation names.
constexpr int kMascotW = 300, kMascotH = 360;

const Color kSkin = Color::Rgb(0xF5CBA2);
const Color kSkinShade = Color::Rgb(0xE4AE82);
const Color kHair = Color::Rgb(0x5A3722);
const Color kSweater = Color::Rgb(0xD8743A);
const Color kSweaterShade = Color::Rgb(0xA9511F);
const Color kScarf = Color::Rgb(0x2F8F83);
const Color kCap = Color::Rgb(0x4A5A3C);
const Color kLine = kCoffeeDark;

enum class Eyes { Content, Closed, Squeezed, Wide };
enum class Mouth { Smile, Sip, Laugh, Puffed, Spray };

// Everything that changes between frames.
struct Pose {
    Vec2 head{0, 0};   // head offset
    // Also added to the head, mug and spray origin, so the whole figure moves together. `head`
    // comes on top of it and moves only the head and what leaves the mouth.
    float bounce = 0;  // body offset, down
    float raise = 0;   // mug: 0 held at the chest, 1 at the lips
    float steam = 0;   // steam phase, loops over 0..1
    float steamAlpha = 1;
    float sniff = 0;  // nose swell
    Eyes eyes = Eyes::Content;
    Mouth mouth = Mouth::Smile;
    float spray = 0;  // spray progress 0..1
    float laugh = 0;  // "ha!" strength
};

const Vec2 kHeadCentre{150, 138};
const Vec2 kMugRest{204, 258};
// The mouth sits 50 below the head centre, at (150, 188). The raised mug stops 18 right of and 12
// below that, which leaves room for its tilted rim.
const Vec2 kMugLips{168, 200};

// Thick line with a dark rim, for arms and steam.
void AddOutlinedLine(Picture& p, Vec2 a, Vec2 b, float width, Color color) {
    // The dark line must come first: it is 5 wider, so 2.5 of it shows on each side of the
    // coloured one.
    p.AddLine(a, b, width + 5, kLine);
    p.AddLine(a, b, width, color);
}

void AddBody(Picture& p, const Pose& pose) {
    const float y = pose.bounce;
    Outline(Gradient(p.AddEllipse({55, 205 + y, 190, 190}, kSweater), kSweaterShade), kLine, 3);
    // Cable stitch down the front.
    for (int i = 0; i < 4; ++i) {
        // Four V stitches, their tops at 245, 271, 297 and 323 before the bounce.
        const float sy = 245 + y + 26 * float(i);
        p.AddLine({142, sy}, {150, sy + 10}, 4, Fade(kSweaterShade, 0.8f));
        p.AddLine({158, sy}, {150, sy + 10}, 4, Fade(kSweaterShade, 0.8f));
    }
    // Left arm, resting.
    AddOutlinedLine(p, {88, 250 + y}, {74, 330 + y}, 30, kSweater);
    // Scarf with stripes.
    Outline(p.AddRoundRect({92, 196 + y, 116, 28}, 14, kScarf), kLine, 3);
    for (int i = 0; i < 4; ++i) {
        const float sx = 108 + 26 * float(i);
        p.AddLine({sx, 199 + y}, {sx + 6, 221 + y}, 5, Fade(kCream, 0.85f));
    }
    // The hanging end goes on after the stripes, so it covers the foot of the first one.
    Outline(p.AddRoundRect({100, 214 + y, 24, 46}, 10, kScarf), kLine, 3);
}

// `side` is -1 or 1 and only mirrors the squeezed eye; the other shapes are the same for both
// eyes.
void AddEye(Picture& p, Vec2 c, Eyes eyes, float side) {
    switch (eyes) {
        case Eyes::Content: {  // half-lidded bliss
            Outline(p.AddEllipse({c.x - 11, c.y - 12, 22, 24}, Color::White()), kLine, 2.5f);
            AddCircle(p, c + Vec2{0, 4}, 7, kLine);
            AddCircle(p, c + Vec2{2, 2}, 2, Color::White());
            // The lid is a skin-coloured ellipse over the upper half of the finished eye, so it
            // has to follow the white and the pupil. The line after it marks the lid's edge.
            p.AddEllipse({c.x - 13, c.y - 15, 26, 16}, kSkin);
            p.AddLine(c + Vec2{-12, 0}, c + Vec2{12, 0}, 3, kLine);
            break;
        }
        case Eyes::Closed:
            p.AddLine(c + Vec2{-11, 0}, c + Vec2{0, 5}, 3.5f, kLine);
            p.AddLine(c + Vec2{0, 5}, c + Vec2{11, 0}, 3.5f, kLine);
            break;
        case Eyes::Squeezed:  // laughing: > <
            p.AddLine(c + Vec2{-10 * side, -7}, c + Vec2{8 * side, 0}, 4, kLine);
            p.AddLine(c + Vec2{8 * side, 0}, c + Vec2{-10 * side, 7}, 4, kLine);
            break;
        case Eyes::Wide:
            Outline(p.AddEllipse({c.x - 14, c.y - 16, 28, 32}, Color::White()), kLine, 2.5f);
            AddCircle(p, c, 5, kLine);
            break;
    }
}

void AddMouth(Picture& p, Vec2 m, const Pose& pose) {
    switch (pose.mouth) {
        case Mouth::Smile:
            p.AddPolygon({m + Vec2{-16, -2}, m + Vec2{16, -2}, m + Vec2{8, 8}, m + Vec2{-8, 8}},
                         Color::Rgb(0x9E3B2E));
            break;
        case Mouth::Sip:
            Outline(AddCircle(p, m + Vec2{2, 2}, 6, Color::Rgb(0x7A2A20)), kLine, 2);
            break;
        case Mouth::Laugh:
            Outline(p.AddPolygon({m + Vec2{-22, -4}, m + Vec2{22, -4}, m + Vec2{14, 16},
                                  m + Vec2{0, 22}, m + Vec2{-14, 16}},
                                 Color::Rgb(0x7A2A20)),
                    kLine, 2.5f);
            // The tongue, inside the dark mouth and therefore added after it.
            p.AddEllipse({m.x - 9, m.y + 8, 18, 10}, Color::Rgb(0xE0707A));
            break;
        case Mouth::Puffed:
            p.AddLine(m + Vec2{-6, 2}, m + Vec2{6, 2}, 3, kLine);
            break;
        case Mouth::Spray:
            Outline(p.AddEllipse({m.x - 12, m.y - 6, 24, 18}, Color::Rgb(0x7A2A20)), kLine, 2.5f);
            break;
    }
}

void AddHead(Picture& p, const Pose& pose) {
    // Everything on the head is placed relative to `h`, so sway and bounce carry the whole face
    // along.
    const Vec2 h = kHeadCentre + pose.head + Vec2{0, pose.bounce};
    for (float side : {-1.f, 1.f}) {
        // Ears go in before the face, which hides their inner part and leaves about 13 units
        // showing.
        Outline(AddCircle(p, h + Vec2{70 * side, 8}, 15, kSkinShade), kLine, 3);
    }
    Outline(Gradient(AddCircle(p, h, 72, kSkin), kSkinShade), kLine, 3);
    // Flat cap: crown, brim and button.
    Outline(Gradient(p.AddEllipse({h.x - 74, h.y - 82, 148, 62}, kCap), Color::Rgb(0x34402A)),
            kLine, 3);
    // The brim runs from 40 left to 78 right of centre, so the cap points to the right and pokes
    // out 4 past the crown.
    Outline(p.AddEllipse({h.x - 40, h.y - 44, 118, 20}, Color::Rgb(0x3B4830)), kLine, 3);
    Outline(AddCircle(p, h + Vec2{0, -80}, 6, Color::Rgb(0x34402A)), kLine, 2);
    // Cheeks, puffed out when his mouth is full.
    const float puff = pose.mouth == Mouth::Puffed ? 1.f : 0.f;
    for (float side : {-1.f, 1.f}) {
        // Puffed cheeks move out from 44 to 50, grow in radius from 13 to 21 and deepen in alpha
        // from 0.45 to 0.7.
        AddCircle(p, h + Vec2{side * (44 + 6 * puff), 34}, 13 + 8 * puff,
                  Fade(Color::Rgb(0xE8747A), 0.45f + 0.25f * puff));
        AddEye(p, h + Vec2{side * 27, 2}, pose.eyes, side);
        // Negative is up. Without the lift, the brows would touch the top of the taller wide eye.
        // They are added after the cap, so raised brows show over the brim.
        const float lift = pose.eyes == Eyes::Wide ? -8.f : 0.f;
        p.AddLine(h + Vec2{side * 16, -16 + lift}, h + Vec2{side * 38, -19 + lift}, 5, kHair);
    }
    // Added before the nose and moustache, which are meant to overlap its top edge.
    AddMouth(p, h + Vec2{0, 50}, pose);
    // Nose and moustache over the top lip.
    const float n = 1 + 0.12f * pose.sniff;
    // Scaling the offsets along with the size makes the nose swell almost in place: at n = 1 it
    // spans 4 to 30 below the head centre, at n = 1.12 about 2.8 to 31.9.
    Outline(p.AddEllipse({h.x - 16 * n, h.y + 14 - 10 * n, 32 * n, 26 * n}, Color::Rgb(0xE89A78)),
            kLine, 2.5f);
    for (float side : {-1.f, 1.f}) {
        Outline(
            p.AddPolygon({h + Vec2{side * 2, 34}, h + Vec2{side * 18, 30}, h + Vec2{side * 34, 40},
                          h + Vec2{side * 24, 46}, h + Vec2{side * 6, 44}},
                         kHair),
            kLine, 2);
    }
}

// The mug, turned by `tilt` (radians) about its middle; the hand grips the handle.
void AddMug(Picture& p, Vec2 at, float tilt) {
    // Mug parts are given around (0, 0), the mug's middle, and `place` turns them and moves them
    // to `at`. A new part must go through it too, or it will stay behind when the mug tilts.
    const Placement place{{0, 0}, 1, tilt, at};
    // The handle's centre lies on the mug's right edge, so the body added next hides its inner
    // half.
    AddRing(p, place({30, 2}), 14, 11, kLine);  // handle: rim, then cream
    AddRing(p, place({30, 2}), 14, 6, Color::Rgb(0xF3E7D0));
    Outline(p.AddPolygon(Place(RoundRectPoints({-30, -34, 60, 68}, 10), place), kCream), kLine, 3);
    // 1.5 narrower than the mug on each side, which keeps the band off the dark outline.
    p.AddPolygon(Place(RoundRectPoints({-28.5f, -6, 57, 14}, 2, 1), place), kCaramel);
    p.AddPolygon(Place(StarPoints({0, 1}, 6, 2.5f, 4), place), kCream);
    // The coffee's surface: a flat ellipse at the rim, as a polygon so it turns with the mug.
    std::vector<Vec2> surface;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * float(i) / 16;
        surface.push_back(place({26 * std::cos(a), -34 + 5 * std::sin(a)}));
    }
    Outline(p.AddPolygon(surface, kCoffee), kLine, 2);
    // The hand on the handle.
    Outline(AddCircle(p, place({38, 10}), 15, kSkin), kLine, 3);
}

void AddSteam(Picture& p, Vec2 mug, float phase, float alpha) {
    // Below this the wisps would be practically invisible, so no shapes are added.
    if (alpha <= 0.01f) return;
    for (int s = 0; s < 3; ++s) {
        const float x0 = mug.x - 14 + 14 * float(s);
        std::vector<Vec2> wisp;
        for (int i = 0; i <= 12; ++i) {
            // Rises and drifts left, towards his nose.
            const float u = float(i) / 12;
            // A phase one higher shifts the sine by a full turn, so the steam at t = 1 matches t =
            // 0 and the loop has no jump. The 0.3 for each wisp keeps the three from waving in
            // step.
            const float wave = std::sin((u * 1.5f + phase + float(s) * 0.3f) * 2 * kPi) * 5;
            // Starts 40 above the mug's middle, just clear of the rim at 34, and ends 106 above it
            // and 22 to the left.
            wisp.push_back({x0 + wave - 22 * u, mug.y - 40 - 66 * u});
        }
        p.AddPolygon(ThickPath(wisp, 7, 2), Fade(Color::White(), 0.55f * alpha));
    }
}

void AddSpray(Picture& p, Vec2 mouth, float spray) {
    // Both ends count as no spray, so a pose left at the default 0 draws none.
    if (spray <= 0 || spray >= 1) return;
    for (int i = 0; i < 18; ++i) {
        // Six directions, 0.2 radians apart, fanned half a radian either way around a line
        // pointing left and, as y grows downwards, slightly up.
        const float a = kPi * 1.05f + (float(i % 6) - 2.5f) * 0.2f;
        // The integer division i / 6 splits the 18 drops into three rows at 0.5, 0.75 and 1 times
        // the reach. At spray 0.5 the reach is 95, so they fly 47.5, 71.25 and 95 out.
        const float reach = (20 + 150 * spray) * (0.5f + 0.25f * float(i / 6));
        // The last term is gravity: it grows with the square of the progress, 10 down at half way
        // and 40 at the end.
        const Vec2 at =
            mouth + Vec2{std::cos(a), std::sin(a)} * reach + Vec2{0, 40 * spray * spray};
        const float r = (5 + float(i % 4) * 2) * (1 - 0.4f * spray);
        // Opaque up to 0.6, then fading to nothing by 1, so the drops are already gone when the
        // early return takes over.
        const float alpha = 1 - Segment(spray, 0.6f, 1);
        Outline(AddCircle(p, at, r, Fade(Color::Rgb(0x8A5226), alpha)), Fade(kCoffeeDark, alpha),
                1.5f);
        AddCircle(p, at + Vec2{-r * 0.3f, -r * 0.3f}, r * 0.3f,
                  Fade(Color::White(), 0.6f * (1 - spray)));
    }
}

void AddLaughs(Picture& p, float laugh, float t) {
    if (laugh <= 0) return;
    const Vec2 spots[2] = {{40, 60}, {258, 40}};
    for (int i = 0; i < 2; ++i) {
        // Each word rises twice over the animation, the second half a cycle behind the first. At t
        // = 0.25 the first is 7 units up and the second is just starting again.
        const float rise = std::fmod(t * 2 + 0.5f * float(i), 1.f);
        Outline(AddCentredText(p, "ha!", spots[i] - Vec2{0, 14 * rise}, 30, Fade(kGold, laugh)),
                Fade(kLine, laugh), 2);
    }
}

// `t` serves only the "ha!" texts; all other motion comes in through the pose. Arm and mug follow
// the head so that they pass in front of the face.
Picture DrawMascot(const Pose& pose, float t = 0) {
    Picture p = Blank(kMascotW, kMascotH);
    AddBody(p, pose);
    AddHead(p, pose);
    const float r = Smooth(pose.raise);
    // With r = 0.5 the mug is midway, at (186, 229) before the bounce.
    const Vec2 mug = Lerp(kMugRest, kMugLips, r) + Vec2{0, pose.bounce};
    // Right arm from the shoulder to the mug.
    AddOutlinedLine(p, {222, 262 + pose.bounce}, mug + Vec2{40, 12}, 30, kSweater);
    AddMug(p, mug, -0.9f * r);
    // Steam fades as the mug goes up and is gone at the lips.
    AddSteam(p, mug, pose.steam, pose.steamAlpha * (1 - r));
    // Repeats the mouth position from AddHead, shifted 10 left. If the mouth moves there, this has
    // to move with it.
    AddSpray(p, kHeadCentre + pose.head + Vec2{-10, 50 + pose.bounce}, pose.spray);
    AddLaughs(p, pose.laugh, t);
    return p;
}

Pose Idle(float t) {
    Pose pose;
    pose.steam = t;
    // One sway and two nods per cycle. Both sines return to 0 at t = 1, so the looping animation
    // joins up, and the ones built on this pose start and end at rest.
    pose.head = {2 * std::sin(2 * kPi * t), 2 * std::sin(4 * kPi * t)};
    pose.sniff = Pulse(std::fmod(t * 2, 1.f));
    return pose;
}

Picture Smelling(float t) {
    return DrawMascot(Idle(t), t);
}

Picture Drinking(float t) {
    Pose pose = Idle(t);
    // The product of a rising and a falling ramp: up by 0.35, held until 0.7, back down at 1.
    pose.raise = Segment(t, 0, 0.35f) * (1 - Segment(t, 0.7f, 1));
    // The comma joins both assignments into one statement, so the `if` governs the mouth as well
    // as the eyes.
    if (pose.raise > 0.4f) pose.eyes = Eyes::Closed, pose.mouth = Mouth::Sip;
    return DrawMascot(pose, t);
}

Picture Laughing(float t) {
    Pose pose = Idle(t);
    const float amount = Segment(t, 0, 0.12f) * (1 - Segment(t, 0.85f, 1));
    // The absolute sine gives six bumps over the animation, each at most 6 units down; scaling by
    // `amount` lets them start and stop softly.
    pose.bounce = std::fabs(std::sin(6 * kPi * t)) * 6 * amount;
    pose.head = pose.head + Vec2{0, -6 * amount};
    if (amount > 0.3f) pose.eyes = Eyes::Squeezed, pose.mouth = Mouth::Laugh;
    pose.laugh = amount;
    return DrawMascot(pose, t);
}

Picture Spitting(float t) {
    Pose pose = Idle(t);
    pose.raise = Segment(t, 0, 0.2f) * (1 - Segment(t, 0.3f, 0.45f));
    // The three time windows follow each other without overlap: sip, puffed from 0.3, spray from
    // 0.45. Outside them the idle face stays. Shift one limit and its neighbour must follow.
    if (t > 0.12f && t < 0.3f) pose.eyes = Eyes::Closed, pose.mouth = Mouth::Sip;
    if (t >= 0.3f && t < 0.45f) pose.eyes = Eyes::Wide, pose.mouth = Mouth::Puffed;
    if (t >= 0.45f && t < 0.85f) {
        pose.eyes = Eyes::Wide;
        pose.mouth = Mouth::Spray;
        pose.spray = Segment(t, 0.45f, 0.85f);
        pose.head = pose.head + Vec2{-4, 0};
    }
    // No steam until 0.8, then it returns to full strength by the end, which matches the idle pose
    // again.
    pose.steamAlpha = Segment(t, 0.8f, 1);
    return DrawMascot(pose, t);
}

// --- logo ---

// A curl leaving the ribbon's end: out along a gentle arc, then winding inwards. `side`
// -1 is the left curl; `grow` 0..1 draws it from the ribbon outwards.
void AddFlourish(Picture& p, float side, float grow) {
    const int steps = int(28 * grow);
    // ThickPath gets at least three points; below that the curl is left out.
    if (steps < 2) return;
    std::vector<Vec2> path;
    for (int i = 0; i <= steps; ++i) {
        // Divided by the full 28, not by `steps`, so points stay put while the curl grows. At grow
        // 0.5 there are 14 steps and the path stops at u = 0.5, still in the sweep.
        const float u = float(i) / 28;
        Vec2 at;
        if (u < 0.6f) {  // the sweep
            const float v = u / 0.6f;
            at = {400 + side * (190 + 150 * v), 236 - 34 * std::sin(v * kPi * 0.5f)};
        } else {  // the curl
            const float v = (u - 0.6f) / 0.4f;
            const float a = -kPi / 2 + v * 1.6f * kPi;
            const float r = 22 * (1 - 0.55f * v);
            // At v = 0 this gives 340 out and y = 224 - 22 = 202, exactly where the sweep ends.
            // Change one part's numbers and the other must be matched.
            at = {400 + side * (340 + r * std::cos(a)), 224 + r * std::sin(a)};
        }
        path.push_back(at);
    }
    // The tip narrows with progress, 5.5 at half way and 2 when complete, so the drawn part keeps
    // its taper as the rest appears.
    const float endWidth = Lerp(9, 2, float(steps) / 28);
    Outline(p.AddPolygon(ThickPath(path, 9, endWidth), kGold), kCoffeeDark, 2.5f);
}

// The "Solitaire" ribbon under the title.
void AddRibbon(Picture& p, float alpha) {
    const Color ribbon = Fade(Color::Rgb(0xA33A2C), alpha),
                dark = Fade(Color::Rgb(0x6E2118), alpha);
    for (float side : {-1.f, 1.f}) {
        // The tails start under the band and reach 20 past its ends and 8 below it; they go in
        // first so that the band covers their inner edges.
        const float x = 400 + side * 150;
        Outline(p.AddPolygon({{x, 214},
                              {x + side * 60, 214},
                              {x + side * 44, 238},
                              {x + side * 60, 262},
                              {x, 262}},
                             dark),
                Fade(kCoffeeDark, alpha), 2.5f);
    }
    // Finish with this reference before adding another shape, since a growing container may move
    // its elements.
    Shape& band = p.AddRoundRect({210, 200, 380, 54}, 8, ribbon);
    Outline(Gradient(band, dark), Fade(kGold, alpha), 3);
    Outline(AddCentredText(p, "Solitaire", {400, 226}, 42, Fade(kCream, alpha)),
            Fade(kCoffeeDark, alpha), 2);
}

Picture DrawLogo(float t) {
    Picture p = Blank(800, 300);
    const Vec2 c{400, 108};
    const float size = 0.6f + 0.4f * EaseOutBack(Segment(t, 0, 0.4f));
    const float alpha = Segment(t, 0, 0.25f);
    // The stages overlap: title from 0, ribbon from 0.2, curls from 0.35, suits from 0.45,
    // sparkles from 0.7.
    const float grow = Smooth(Segment(t, 0.35f, 0.8f));
    for (float side : {-1.f, 1.f}) AddFlourish(p, side, grow);
    AddRibbon(p, Segment(t, 0.2f, 0.45f));
    // A drop shadow: the same text and size, 4 right and 6 down, so it must scale with the title.
    AddCentredText(p, "Quorvell", c + Vec2{4, 6}, 112 * size, Fade(Color::Black(), 0.35f * alpha));
    Shape& title = AddCentredText(p, "Quorvell", c, 112 * size, Fade(kGoldLight, alpha));
    Outline(Gradient(title, Fade(kGold, alpha)), Fade(kCoffeeDark, alpha), 6);
    // The four suits pop in one after another along the top.
    const char* suits[4] = {"\u2660", "\u2665", "\u2663", "\u2666"};
    for (int i = 0; i < 4; ++i) {
        const float s = EaseOutBack(Segment(t, 0.45f + 0.08f * float(i), 0.65f + 0.08f * float(i)));
        if (s <= 0) continue;
        const float side = i < 2 ? -1.f : 1.f;
        // The first two suits go left, the others right; even ones sit outside and low, odd ones
        // inside and high. That gives (50, 122), (90, 56), (750, 122) and (710, 56). The same
        // parity picks black or red.
        const Vec2 at{400 + side * (i % 2 == 0 ? 350.f : 310.f), i % 2 == 0 ? 122.f : 56.f};
        Outline(AddCircle(p, at, 27 * s, kCream), kGold, 3);
        AddCentredText(p, suits[i], at, 36 * s, i % 2 == 0 ? kCardBlack : kCardRed, false);
    }
    // The second term climbs to 0.8 and stays, so the sparkles remain in the final picture.
    const float twinkle = Pulse(Segment(t, 0.7f, 1)) * 0.4f + 0.8f * Segment(t, 0.8f, 1);
    AddSparkle(p, {628, 52}, 16 * twinkle, Fade(Color::White(), twinkle));
    AddSparkle(p, {180, 160}, 12 * twinkle, Fade(Color::White(), twinkle));
    return p;
}

}  // namespace

SkeletonDataPtr Mascot() {
    return MakeSkeleton(
        "mascot", {FlipBook("mascot", "smelling_coffee", 2.0f, 12, Playback::Loop, Smelling),
                   FlipBook("mascot", "drinking_coffee", 1.2f, 9, Playback::Once, Drinking),
                   FlipBook("mascot", "laughting", 1.2f, 9, Playback::Once, Laughing),
                   FlipBook("mascot", "spitting_coffee", 1.4f, 11, Playback::Once, Spitting)});
}

SkeletonDataPtr Logo() {
    return MakeSkeleton("logo",
                        {FlipBook("logo", "animation", 1.5f, 12, Playback::Once, DrawLogo)});
}

}  // namespace quorvell::art
