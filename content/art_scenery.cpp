// Background layers: clouds, the city skyline and the hedge of plants. Each strip tiles
// left to right: whatever crosses one side is drawn again, shifted, on the other.

#include <cmath>
#include <cstdint>

#include "content/art.h"
#include "content/art_draw.h"

namespace quorvell::art {

namespace {

using namespace palette;

// Fixed layout numbers for the scenery; the artwork is the same on every run.
class Scatter {
  public:
    // The seed fixes the whole sequence. Layout depends on the order of the Next calls too, so an
    // extra call changes everything drawn after it.
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Next(float low, float high) {
        // Unsigned arithmetic wraps around at 32 bits, which is well defined and intended here.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the fraction stays below 1. Next(0, 4) cut to an
        // int therefore gives 0 to 3.
        return low + (high - low) * float(state_ >> 8) / float(1u << 24);
    }

  private:
    uint32_t state_;
};

void Shift(Shape& shape, float dx) {
    // Some shapes are described by their box and others by points, so both are moved.
    shape.box.x += dx;
    for (Vec2& p : shape.points) p.x += dx;
}

// Adds the shape and, where it sticks out of [0, width), its copy from the other side.
void AddWrapped(Picture& picture, Shape shape, float left, float right) {
    const float width = float(picture.width);
    // `shape` is a copy owned by this call, and each wrapped version is another copy, so shifting
    // one leaves the original in place.
    picture.shapes.push_back(shape);
    // In a picture 1024 wide, a circle at x = 10 with radius 40 starts at -30, so its twin is
    // centred at 1034 and shows its left part at the right side.
    if (left < 0) Shift(picture.shapes.emplace_back(shape), width);
    if (right > width) Shift(picture.shapes.emplace_back(shape), -width);
}

void AddWrappedCircle(Picture& picture, Vec2 c, float r, Color color) {
    // A scratch picture, used only to build the shape before it is copied over.
    Picture one;
    AddCircle(one, c, r, color);
    AddWrapped(picture, one.shapes.front(), c.x - r, c.x + r);
}

void AddWrappedRect(Picture& picture, Rect box, float radius, Color top, Color bottom) {
    Picture one;
    Gradient(one.AddRoundRect(box, radius, top), bottom);
    AddWrapped(picture, one.shapes.front(), box.x, box.x + box.width);
}

// One cloud: a row of puffs on a flat base, with a soft shadow under it.
void AddCloud(Picture& picture, Vec2 at, float size, Scatter& scatter) {
    // 4 to 6 puffs, so the division by puffs - 1 below never meets zero.
    const int puffs = 4 + int(scatter.Next(0, 3));
    std::vector<std::pair<Vec2, float>> shape;
    for (int i = 0; i < puffs; ++i) {
        const float u = float(i) / float(puffs - 1) - 0.5f;
        // The radius is largest in the middle, 0.57 of the size, and falls to 0.32 at the ends,
        // before up to 0.1 of random extra.
        const float r = size * (0.32f + 0.25f * (1 - std::fabs(u) * 2) + scatter.Next(0, 0.1f));
        shape.push_back({at + Vec2{u * size * 2, -r * 0.55f}, r});
    }
    // The whole shadow is laid down before any white; in a single pass, one puff's shadow would
    // fall on its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        const Vec2 drop{0, pass == 0 ? size * 0.12f : 0.f};
        const Color c = pass == 0 ? Color::Rgb(0xC9DAEA) : Color::White();
        for (const auto& puff : shape) AddWrappedCircle(picture, puff.first + drop, puff.second, c);
        AddWrappedRect(picture, {at.x - size, at.y - size * 0.3f + drop.y, size * 2, size * 0.36f},
                       size * 0.18f, c, c);
    }
}

Picture Clouds(int width, int height, int count, uint32_t seed) {
    Picture picture = Blank(width, height);
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        // Each cloud gets its own slot of width / count and keeps to its middle 80 percent, so
        // centres cannot bunch up.
        const float x = (float(i) + scatter.Next(0.1f, 0.9f)) * float(width) / float(count);
        const float y = scatter.Next(0.3f, 0.95f) * float(height);
        // Clouds lower in the picture come out larger: the factor runs from 0.9 to 1.55.
        const float size = scatter.Next(0.05f, 0.1f) * float(width) * (0.6f + y / float(height));
        AddCloud(picture, {x, y}, size, scatter);
    }
    return picture;
}

// --- city ---

struct Building {
    float x, width, height;
    int roof;  // 0 flat, 1 pointed, 2 dome, 3 antenna
};

std::vector<Building> Skyline(float total, float minW, float maxW, float minH, float maxH,
                              uint32_t seed) {
    Scatter scatter(seed);
    std::vector<Building> row;
    float x = 0;
    while (x < total) {
        float w = scatter.Next(minW, maxW);
        // With 1024 in total, minW 50, x = 900 and w = 80, only 44 would remain, so this building
        // takes all 124. It can thus exceed maxW, but no building is narrower than minW.
        if (total - x - w < minW) w = total - x;  // the last one closes the strip exactly
        // Braces evaluate left to right, so the height always takes its number before the roof.
        row.push_back({x, w, scatter.Next(minH, maxH), int(scatter.Next(0, 4))});
        x += w;
    }
    return row;
}

void AddRoof(Picture& p, const Building& b, float ground, Color color) {
    const float top = ground - b.height, mid = b.x + b.width / 2;
    switch (b.roof) {
        case 1:
            p.AddPolygon({{b.x, top}, {mid, top - b.width * 0.4f}, {b.x + b.width, top}}, color);
            break;
        case 2:
            // The ellipse is centred on the roof line; the wall added afterwards hides its lower
            // half and leaves a dome.
            p.AddEllipse(
                {mid - b.width * 0.3f, top - b.width * 0.28f, b.width * 0.6f, b.width * 0.56f},
                color);
            break;
        case 3:
            p.AddLine({mid, top}, {mid, top - 34}, 4, color);
            break;
        default:
            p.AddRoundRect({b.x + 6, top - 8, b.width - 12, 8}, 2, color);
            break;
    }
}

void AddWindows(Picture& p, const Building& b, float ground, Scatter& scatter) {
    const int cols = std::max(1, int((b.width - 12) / 18));
    const int rows = int((b.height - 24) / 26);
    // Leftover width is shared equally: a building 50 wide has 2 columns and gaps of (50 - 20) / 3
    // = 10.
    const float gap = (b.width - float(cols) * 10) / float(cols + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // An unlit window uses one number and a lit one two, so changing this threshold
            // reshuffles the later windows as well.
            if (scatter.Next(0, 1) < 0.45f) continue;  // unlit
            const Rect w{b.x + gap + float(c) * (10 + gap), ground - b.height + 16 + float(r) * 26,
                         10, 14};
            p.AddRoundRect(w, 2, Color::Rgb(0xF6CF74, scatter.Next(0.6f, 0.95f)));
        }
    }
}

void AddSkyline(Picture& p, const std::vector<Building>& row, float ground, Color top, Color bottom,
                bool windows, uint32_t seed) {
    Scatter scatter(seed);
    for (const Building& b : row) {
        // The roof goes first, so that the wall covers its lower edge.
        AddRoof(p, b, ground, top);
        // Each reaches 2 units under its right neighbour: no hairline between them.
        Gradient(p.AddRoundRect({b.x, ground - b.height, b.width + 2, b.height}, 0, top), bottom);
        if (windows) AddWindows(p, b, ground, scatter);
    }
}

// --- plants ---

void AddHedge(Picture& p, float ground, int bushes, float minR, float maxR, Color color,
              Color light, uint32_t seed) {
    Scatter scatter(seed);
    const float width = float(p.width);
    for (int i = 0; i < bushes; ++i) {
        const float x = (float(i) + scatter.Next(0, 0.6f)) * width / float(bushes);
        const float r = scatter.Next(minR, maxR);
        // The centre is only 0.55 of the radius above the ground, so the bush's lower part sinks
        // below it.
        AddWrappedCircle(p, {x, ground - r * 0.55f}, r, color);
        AddWrappedCircle(p, {x - r * 0.3f, ground - r * 0.85f}, r * 0.35f, light);
    }
}

void AddFlowers(Picture& p, float ground, int count, uint32_t seed) {
    Scatter scatter(seed);
    const Color colors[3] = {Color::Rgb(0xF2A7C3), Color::Rgb(0xFCE49A), Color::Rgb(0xFFFFFF)};
    for (int i = 0; i < count; ++i) {
        const Vec2 at{scatter.Next(0, float(p.width)), ground - scatter.Next(10, 70)};
        AddWrappedCircle(p, at, scatter.Next(3, 6), WithAlpha(colors[i % 3], 0.95f));
    }
}

}  // namespace

SpritePtr CloudsPortrait() {
    return MakeSprite("clouds_portrait", Clouds(1024, 542, 7, 11));
}
SpritePtr CloudsLandscape() {
    return MakeSprite("clouds_landscape", Clouds(1024, 310, 6, 23));
}

SpritePtr City() {
    Picture p = Blank(1024, 400);
    const float ground = 400;
    // The taller, paler row without windows goes in first and shows above the darker one in front.
    // Its seed of 0 has no effect, as only windows draw from it.
    AddSkyline(p, Skyline(1024, 50, 110, 120, 230, 5), ground, Color::Rgb(0x9DBFCE),
               Color::Rgb(0x86AABD), false, 0);
    AddSkyline(p, Skyline(1024, 60, 130, 70, 170, 9), ground, Color::Rgb(0x3E6B73),
               Color::Rgb(0x2C5158), true, 17);
    return MakeSprite("city", std::move(p));
}

SpritePtr Plants() {
    Picture p = Blank(1024, 400);
    const float ground = 400;
    // Larger bushes behind, smaller and darker ones in front. Both ground lines lie below the
    // picture's bottom edge, which cuts the bushes off.
    AddHedge(p, ground + 10, 9, 60, 90, Color::Rgb(0x2F6B3C), Color::Rgb(0x3E8249), 3);
    AddHedge(p, ground + 20, 12, 40, 64, Color::Rgb(0x1F4F2C), Color::Rgb(0x2E6A3A), 8);
    AddFlowers(p, ground, 26, 21);
    // A solid strip over the last 14 units closes any gaps between the bushes at the bottom.
    Gradient(p.AddRoundRect({0, ground - 14, 1024, 14}, 0, Color::Rgb(0x1A4426)),
             Color::Rgb(0x143620));
    return MakeSprite("plants", std::move(p));
}

}  // namespace quorvell::art
