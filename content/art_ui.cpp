// HUD plates, buttons, popup panel, pile banners and the small controls.

#include <cmath>

#include "content/art.h"
#include "content/art_draw.h"

namespace quorvell::art {

namespace {

using namespace palette;

// Towards white or black, keeping the alpha.
Color Lighter(Color c, float amount) {
    // The target carries c's own alpha, so the mix moves the red, green and blue alone and a
    // translucent colour stays as translucent as it was.
    return Mix(c, Color{1, 1, 1, c.a}, amount);
}
Color Darker(Color c, float amount) {
    return Mix(c, Color{0, 0, 0, c.a}, amount);
}

// A felt plate with a gold rim: the HUD's score, timer and key counter backs.
Picture Plate(int width, int height, float radius) {
    Picture p = Blank(width, height);
    // The 4-pixel inset keeps the wide gold rim inside the picture. Plate(360, 120, 28) gives a
    // box of 352 by 112 at (4, 4), and the faint inner line below runs 7 pixels further in, 338 by
    // 98, with its radius cut to 22 so that the corners stay nearly parallel.
    const Rect box{4, 4, float(width) - 8, float(height) - 8};
    Shape& plate = p.AddRoundRect(box, radius, WithAlpha(kFelt, 0.92f));
    Outline(Gradient(plate, WithAlpha(kFeltDark, 0.95f)), kGold, 4);
    Outline(p.AddRoundRect({box.x + 7, box.y + 7, box.width - 14, box.height - 14}, radius - 6,
                           Color::Clear()),
            WithAlpha(kGoldLight, 0.35f), 1.5f);
    return p;
}

// A pill-shaped track.
Shape& AddPill(Picture& p, Rect box, Color top, Color bottom) {
    // A radius of half the height makes both ends semicircles. The shape is returned so that the
    // caller can still outline it, which callers do before they add another shape to the picture.
    return Gradient(p.AddRoundRect(box, box.height / 2, top), bottom);
}

// Round gold-rimmed button face, used by undo and the icon buttons.
Picture RoundButton(int size, Color rim, Color face, Color faceBottom) {
    Picture p = Blank(size, size);
    const Vec2 c{size / 2.f, size / 2.f};
    // The margin of 4 leaves room for the shadow, which is drawn 3 lower. At size 120 the radius
    // is 56 and the shadow ends at 60 + 3 + 56 = 119, just inside the picture.
    const float r = size / 2.f - 4;
    AddCircle(p, c + Vec2{0, 3}, r, WithAlpha(Color::Black(), 0.3f));
    Outline(Gradient(AddCircle(p, c, r, Lighter(rim, 0.3f)), Darker(rim, 0.25f)), Darker(rim, 0.5f),
            2.5f);
    // The face is 8 smaller in radius than the disc under it, and the ring left showing is the
    // rim. Callers add their arrow, glyph or bars afterwards, so those lie over the gloss.
    Gradient(AddCircle(p, c, r - 8, face), faceBottom);
    p.AddEllipse({c.x - r * 0.6f, c.y - r + 10, r * 1.2f, r * 0.55f},
                 WithAlpha(Color::White(), 0.14f));
    return p;
}

// The undo button's arrow: an open ring turning anticlockwise, its head on the right.
void AddUndoArrow(Picture& p, Vec2 c, Color color) {
    const float r = 26;
    std::vector<Vec2> arc;
    // The y axis points down, so a falling angle turns anticlockwise on the screen. The sweep is
    // 1.5 pi: it starts at the upper left, passes the left, bottom and right, and leaves a quarter
    // of the ring open.
    const float from = 1.4f * kPi, to = -0.1f * kPi;  // screen angles, turning anticlockwise
    for (int i = 0; i <= 24; ++i) {
        const float a = Lerp(from, to, float(i) / 24);
        arc.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    p.AddPolygon(ThickPath(arc, 10, 10), color);
    const Vec2 tip = c + Vec2{std::cos(to), std::sin(to)} * r;
    // `ahead` is the direction of travel for a falling angle, at right angles to `out`. The head
    // is 30 across the ring and reaches 17 beyond its end; changing `to` moves and turns it along
    // with the ring.
    const Vec2 out{std::cos(to), std::sin(to)}, ahead{std::sin(to), -std::cos(to)};
    p.AddPolygon({tip + out * 15, tip + ahead * 17, tip - out * 15}, color);
}

Picture Undo(bool enabled) {
    // Both states share every measure and differ in colour alone, so swapping one sprite for the
    // other does not shift the button.
    const Color rim = enabled ? kGold : Color::Rgb(0x8E8E8E);
    Picture p = RoundButton(120, rim, enabled ? kFelt : Color::Rgb(0x6A6A6A),
                            enabled ? kFeltDark : Color::Rgb(0x4A4A4A));
    AddUndoArrow(p, {62, 62}, enabled ? kCream : Color::Rgb(0xB8B8B8));
    return p;
}

struct Banner {
    const char* text;
    Color ribbon;
};

// Ordered by pile count: entry 0 is for one pile and entry 6 for seven. PileEndBanners reads
// exactly seven entries.
const Banner kBanners[7] = {
    {"Pile cleared!", Color::Rgb(0x2E8B57)},   {"Double!", Color::Rgb(0x2B7FA8)},
    {"Triple!", Color::Rgb(0x5B4FB0)},         {"Quadruple!", Color::Rgb(0x9A3FA0)},
    {"Fantastic!", Color::Rgb(0xC23A4A)},      {"Incredible!", Color::Rgb(0xD2652B)},
    {"Seventh heaven!", Color::Rgb(0xB8860B)},
};

// A ribbon across the middle with folded tails, the label on it and one star per pile.
Picture PileBanner(int piles, const Banner& banner) {
    Picture p = Blank(600, 200);
    const Color dark = Darker(banner.ribbon, 0.35f);
    // `side` mirrors one tail into the other. The tails start at x 85 and 515 and end at 5 and
    // 595; they are drawn before the band, which spans 70 to 530 and so covers their inner ends.
    for (float side : {-1.f, 1.f}) {
        const float x = 300 + side * 215;
        Outline(p.AddPolygon({{x, 100},
                              {x + side * 80, 100},
                              {x + side * 62, 128},
                              {x + side * 80, 156},
                              {x, 156}},
                             dark),
                kCoffeeDark, 2.5f);
        // The darkest triangle is the fold. It starts 2 pixels inside the band's edge, so the band
        // drawn later overlaps it and no gap shows.
        p.AddPolygon({{x + side * 13, 144}, {x + side * 37, 156}, {x + side * 13, 156}},
                     Darker(banner.ribbon, 0.6f));
    }
    Shape& band = p.AddRoundRect({70, 84, 460, 72}, 10, Lighter(banner.ribbon, 0.15f));
    Outline(Gradient(band, Darker(banner.ribbon, 0.15f)), kCoffeeDark, 3);
    Outline(p.AddRoundRect({80, 92, 440, 56}, 6, Color::Clear()), WithAlpha(kGoldLight, 0.7f), 2);
    // Long labels shrink: the size allows 0.66 of itself for each character within 420 pixels.
    // "Double!" has 7 characters and keeps the cap of 50; "Seventh heaven!" has 15 and gets 420 /
    // 9.9, about 42. The count is in bytes, which equals characters for these plain labels.
    const float size = std::min(50.f, 420.f / (0.66f * float(std::string(banner.text).size())));
    Outline(AddCentredText(p, banner.text, {300, 120}, size, kCream), kCoffeeDark, 3);
    for (int i = 0; i < piles; ++i) {
        // `u` runs from -0.5 to 0.5 over the stars. A single star is handled apart, since piles -
        // 1 would make it 0 / 0.
        const float u = piles == 1 ? 0.f : float(i) / float(piles - 1) - 0.5f;
        // Stars stand 56 apart around x 300 and sink towards the ends, forming an arch. With three
        // piles they are at x 244, 300 and 356, at heights 58, 52 and 58; with seven the outer
        // ones are at x 132 and 468, height 70.
        const Vec2 at{300 + u * 56 * float(piles - 1),
                      52 + std::fabs(u) * 18 * float(piles - 1) / 3};
        Outline(p.AddPolygon(StarPoints(at, 19, 8, 5), kGoldLight), kGoldDark, 2.5f);
    }
    return p;
}

Picture Toggle(bool on) {
    Picture p = Blank(128, 64);
    const Color track = on ? kFelt : Color::Rgb(0x7A726A);
    Outline(AddPill(p, {2, 6, 124, 52}, Lighter(track, 0.1f), Darker(track, 0.2f)),
            on ? kGold : Color::Rgb(0x5A534C), 3);
    // The two knob places mirror each other about the middle, x 64. Radius 22 in a track 52 high
    // leaves 4 pixels above and below.
    const Vec2 knob{on ? 94.f : 34.f, 32};
    Outline(Gradient(AddCircle(p, knob, 22, kCream), Color::Rgb(0xE0D2B8)), kCoffeeDark, 2);
    return p;
}
bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test must come first: with a shorter `s` the unsigned subtraction would wrap
    // round and compare would throw. An empty tail matches every string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<SpritePtr> PileEndBanners() {
    std::vector<SpritePtr> banners;
    for (int i = 0; i < 7; ++i) {
        banners.push_back(
            MakeSprite("pile_banner_" + std::to_string(i + 1), PileBanner(i + 1, kBanners[i])));
    }
    return banners;
}

SpritePtr UndoSprite() {
    return MakeSprite("undo", Undo(true));
}
SpritePtr UndoDisabledSprite() {
    return MakeSprite("undo_disabled", Undo(false));
}

SpritePtr ScorePanel() {
    return MakeSprite("score_panel", Plate(360, 120, 28));
}
SpritePtr TimerPanel() {
    return MakeSprite("timer_panel", Plate(260, 110, 28));
}

SpritePtr KeyCounterPlate() {
    Picture p = Plate(200, 90, 24);
    // The key is drawn at half size, turned about 34 degrees anticlockwise (a negative angle, as
    // in AppIcon), and moved to the left part of the plate at half its height.
    AddKey(p, {{0, 0}, 0.5f, -0.6f, {52, 45}});
    return MakeSprite("key_counter_plate", std::move(p));
}

SpritePtr MascotFrame() {
    Picture p = Blank(340, 400);
    AddGlow(p, {170, 200}, 170, WithAlpha(kCream, 0.35f), 5);
    // Both ovals have a clear fill, so only their rims and the soft glow are painted and whatever
    // lies behind shows through the middle.
    Outline(p.AddEllipse({14, 14, 312, 372}, Color::Clear()), WithAlpha(kGold, 0.8f), 5);
    Outline(p.AddEllipse({24, 24, 292, 352}, Color::Clear()), WithAlpha(kGoldLight, 0.4f), 2);
    return MakeSprite("mascot_frame", std::move(p));
}

SpritePtr ButtonSprite(Color base) {
    Picture p = Blank(400, 120);
    p.AddRoundRect({6, 14, 388, 100}, 32, WithAlpha(Color::Black(), 0.3f));
    // Same size as the shadow but 8 higher, so the shadow shows only as a strip under the lower
    // edge.
    Shape& face = p.AddRoundRect({6, 6, 388, 100}, 32, Lighter(base, 0.18f));
    Outline(Gradient(face, Darker(base, 0.22f)), Darker(base, 0.5f), 3);
    // A gold trim inside the dark edge: the button stands out on dark scenery by the one and
    // on light by the other.
    Outline(p.AddRoundRect({10.5f, 10.5f, 379, 91}, 28, Color::Clear()), kGoldLight, 3.5f);
    // The gloss stays above the label, so the label reads against the face alone.
    p.AddRoundRect({22, 13, 356, 20}, 10, WithAlpha(Color::White(), 0.16f));
    return MakeSprite("button", std::move(p));
}

SpritePtr IconButton(const std::string& glyph) {
    Picture p = RoundButton(110, kGold, kFelt, kFeltDark);
    // A combining stroke at the end of the glyph means "crossed out". It is cut off by its length
    // in bytes, and the stroke is drawn as a line instead of being left to the font.
    const std::string strike = "\u0338";
    const bool struck = EndsWith(glyph, strike);
    const std::string base = struck ? glyph.substr(0, glyph.size() - strike.size()) : glyph;
    // The pause bars fill their em box; the arrow and cross are small in theirs.
    AddCentredText(p, base, {55, 56}, base == kGlyphPause ? 40.f : 60.f, kCream);
    if (struck) {
        // The dark line is 10 wide and the red one over it 6, which leaves a dark edge of 2 on
        // each side. In the other order the red would be hidden.
        p.AddLine({33, 33}, {77, 77}, 10, kCoffeeDark);
        p.AddLine({33, 33}, {77, 77}, 6, kCardRed);
    }
    return MakeSprite("icon_" + base, std::move(p));
}

SpritePtr StatisticsButton() {
    Picture p = RoundButton(110, kGold, kFelt, kFeltDark);
    // Three bars rising on a base line.
    const float heights[3] = {20, 34, 48};
    for (int i = 0; i < 3; ++i) {
        // Bars are 12 wide with gaps of 5, from x 32 to 78, centred on the button at 55.
        // Subtracting the height from 78 puts every foot on the same level, 1 pixel above the base
        // line.
        const float x = 32 + 17 * float(i);
        p.AddRoundRect({x, 78 - heights[i], 12, heights[i]}, 2, kCream);
    }
    p.AddRoundRect({26, 79, 58, 5}, 2, kCream);
    return MakeSprite("icon_statistics", std::move(p));
}

Picture AppIcon() {
    Picture p = Blank(256, 256);
    p.AddRoundRect({0, 0, 256, 256}, 48, Color::Rgb(0x0B3D2A));
    const Color edge = Color::Rgb(0xC9C2AD);
    // The card behind, turned 12 degrees anticlockwise about the middle.
    const Placement tilt{{128, 128}, 1, -12 * kPi / 180, {}};
    // The outline is made as points and turned by Place before it becomes a polygon, because
    // AddRoundRect takes only an upright box.
    Outline(p.AddPolygon(Place(RoundRectPoints({66, 52, 110, 152}, 12), tilt),
                         Color::Rgb(0xF4F1E8)),
            edge, 3);
    Outline(p.AddRoundRect({84, 48, 110, 152}, 12, Color::Rgb(0xFFFDF7)), edge, 3);
    // A spade of shapes alone (no font is needed to draw the icon): two lobes, the point
    // above them and the stem.
    const Color ink = Color::Rgb(0x1D1D1D);
    // x 139 is the middle of the front card, 84 + 110 / 2. Every part of the spade is scaled by
    // `s`, so the two values move and resize it as a whole.
    const Vec2 c{139, 122};
    const float s = 80;
    // The lobes' centres are 17.6 to each side and their radius is 20, so they overlap in the
    // middle. All parts share one ink, which hides the seams.
    for (float side : {-1.f, 1.f}) AddCircle(p, {c.x + side * 0.22f * s, c.y + 0.1f * s}, 0.25f * s, ink);
    p.AddPolygon({{c.x, c.y - 0.5f * s},
                  {c.x + 0.2f * s, c.y - 0.28f * s},
                  {c.x + 0.44f * s, c.y + 0.02f * s},
                  {c.x, c.y + 0.26f * s},
                  {c.x - 0.44f * s, c.y + 0.02f * s},
                  {c.x - 0.2f * s, c.y - 0.28f * s}},
                 ink);
    p.AddPolygon({{c.x, c.y + 0.12f * s}, {c.x + 0.15f * s, c.y + 0.52f * s},
                  {c.x - 0.15f * s, c.y + 0.52f * s}},
                 ink);
    return p;
}

SpritePtr PanelSprite() {
    Picture p = Blank(900, 1100);
    // Layers go from back to front: shadow, coffee frame, cream sheet, thin gold line, corner
    // diamonds.
    p.AddRoundRect({10, 22, 880, 1070}, 44, WithAlpha(Color::Black(), 0.35f));
    Outline(Gradient(p.AddRoundRect({10, 10, 880, 1070}, 44, kCoffee), kCoffeeDark), kGold, 6);
    Gradient(p.AddRoundRect({36, 36, 828, 1018}, 30, kCream), Color::Rgb(0xF1DDBA));
    Outline(p.AddRoundRect({50, 50, 800, 990}, 22, Color::Clear()), WithAlpha(kGold, 0.8f), 2.5f);
    // Each point is 7 inside a corner of the gold line's box, as 50 + 800 - 7 = 843 and 50 + 990 -
    // 7 = 1033. If that box changes, these must follow.
    const Vec2 corners[4] = {{57, 57}, {843, 57}, {57, 1033}, {843, 1033}};
    for (const Vec2& c : corners) {
        Outline(p.AddPolygon({c + Vec2{0, -14}, c + Vec2{14, 0}, c + Vec2{0, 14}, c + Vec2{-14, 0}},
                             kGoldLight),
                kGoldDark, 2);
    }
    return MakeSprite("panel", std::move(p));
}

SpritePtr LoadingBarBack() {
    Picture p = Blank(600, 44);
    Outline(AddPill(p, {2, 2, 596, 40}, kCoffeeDark, Color::Rgb(0x24150C)), kGold, 3);
    return MakeSprite("loading_bar_back", std::move(p));
}

SpritePtr LoadingBarFill() {
    Picture p = Blank(600, 44);
    // Picture and pill have the same measures as in LoadingBarBack, so the fill lies exactly over
    // the track when both are placed alike.
    AddPill(p, {2, 2, 596, 40}, kGoldLight, kGoldDark);
    p.AddRoundRect({16, 7, 568, 12}, 6, WithAlpha(Color::White(), 0.35f));
    return MakeSprite("loading_bar_fill", std::move(p));
}

SpritePtr SliderBack() {
    Picture p = Blank(500, 32);
    Outline(AddPill(p, {2, 4, 496, 24}, Color::Rgb(0x24150C), kCoffee), kGoldDark, 2);
    return MakeSprite("slider_back", std::move(p));
}

SpritePtr SliderFill() {
    Picture p = Blank(500, 32);
    // The fill lies 4 pixels inside the track of SliderBack on all sides, in a picture of the same
    // size, so the two line up without an offset.
    AddPill(p, {6, 8, 488, 16}, kGoldLight, kGold);
    return MakeSprite("slider_fill", std::move(p));
}

SpritePtr SliderKnob() {
    Picture p = Blank(64, 64);
    AddCircle(p, {32, 35}, 27, WithAlpha(Color::Black(), 0.3f));
    Outline(Gradient(AddCircle(p, {32, 32}, 27, kGoldLight), kGoldDark), kCoffeeDark, 2.5f);
    AddCircle(p, {26, 24}, 8, WithAlpha(Color::White(), 0.45f));
    return MakeSprite("slider_knob", std::move(p));
}

SpritePtr ToggleOn() {
    return MakeSprite("toggle_on", Toggle(true));
}
SpritePtr ToggleOff() {
    return MakeSprite("toggle_off", Toggle(false));
}

SpritePtr DotOn() {
    Picture p = Blank(24, 24);
    Outline(Gradient(AddCircle(p, {12, 12}, 9, kGoldLight), kGold), kGoldDark, 2);
    return MakeSprite("dot_on", std::move(p));
}

SpritePtr DotOff() {
    Picture p = Blank(24, 24);
    Outline(AddCircle(p, {12, 12}, 8, WithAlpha(kCoffeeDark, 0.35f)), WithAlpha(kGold, 0.6f), 2);
    return MakeSprite("dot_off", std::move(p));
}

SpritePtr WhitePixel() {
    // One opaque white pixel, to be stretched to a plain rectangle of any size; being white, it
    // adds no colour of its own to a tint.
    Picture p = Blank(1, 1);
    p.AddRoundRect({0, 0, 1, 1}, 0, Color::White());
    return MakeSprite("white", std::move(p));
}

SpritePtr MaskSprite() {
    Picture p = Blank(1, 1);
    // Here the darkness is part of the pixel itself, black at 60 percent, so what lies under it
    // stays visible.
    p.AddRoundRect({0, 0, 1, 1}, 0, WithAlpha(Color::Black(), 0.6f));
    return MakeSprite("mask", std::move(p));
}

}  // namespace quorvell::art
