/*
 * Supplies the geometry, shape and timing building blocks for the artwork. Point builders return
 * plain point lists, which callers may pass through Place before handing them to a Picture as
 * polygons. Shape builders append to the Picture they are given and return the new shape, so fill
 * and stroke settings can be nested around one call. The timing curves turn a frame's t into
 * motion. FlipBook calls a draw function once per frame and stores each picture as a sprite, and
 * MakeSkeleton then takes ownership of the finished animations.
 */
#include "content/art_draw.h"

#include <algorithm>
#include <cmath>

namespace quorvell::art {

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Color Fade(Color c, float factor) {
    c.a *= factor;
    return c;
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Scale and turn act on the distance from the pivot, while the offset is added last and so is
// neither scaled nor turned. With pivot (0, 0), scale 2, a quarter turn and offset (5, 0), the
// point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Placement::operator()(Vec2 p) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 d = (p - pivot) * scale;
    return Vec2{d.x * c - d.y * s, d.x * s + d.y * c} + pivot + offset;
}

std::vector<Vec2> CirclePoints(Vec2 centre, float radius, int count) {
    std::vector<Vec2> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Dividing by count stops the last point one step short of the first, so the polygon has
        // no doubled vertex.
        const float a = 2 * kPi * float(i) / float(count);
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips, float turn) {
    std::vector<Vec2> points;
    points.reserve(size_t(tips) * 2);
    for (int i = 0; i < tips * 2; ++i) {
        // Starts at the top, since y grows downwards, and steps half a tip at a time: four tips
        // give eight points 45 degrees apart, outer and inner in turn.
        const float a = turn - kPi / 2 + kPi * float(i) / float(tips);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return points;
}

std::vector<Vec2> RoundRectPoints(Rect box, float radius, int stepsPerCorner) {
    // Caps the radius at half the shorter side so corner arcs cannot overlap: a 100 x 20 box asked
    // for 14 gets 10.
    radius = std::min(radius, std::min(box.width, box.height) / 2);
    // The order must match the angles below: corner c sweeps the quarter turn starting at c * 90
    // degrees past straight up, so top right comes first and the rest follow clockwise.
    const Vec2 corners[4] = {{box.x + box.width - radius, box.y + radius},
                             {box.x + box.width - radius, box.y + box.height - radius},
                             {box.x + radius, box.y + box.height - radius},
                             {box.x + radius, box.y + radius}};
    std::vector<Vec2> points;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= stepsPerCorner; ++i) {
            const float a = -kPi / 2 + kPi / 2 * (float(c) + float(i) / float(stepsPerCorner));
            points.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return points;
}

std::vector<Vec2> Place(std::vector<Vec2> points, const Placement& placement) {
    for (Vec2& p : points) p = placement(p);
    return points;
}

std::vector<Vec2> ThickPath(const std::vector<Vec2>& path, float startWidth, float endWidth) {
    const size_t n = path.size();
    // A single point has no direction, and the taper below divides by n - 1.
    if (n < 2) return {};
    std::vector<Vec2> outline(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take their direction from both neighbours, which smooths the bends; the two
        // ends use their only neighbour.
        const Vec2 along = path[std::min(i + 1, n - 1)] - path[i == 0 ? 0 : i - 1];
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Coinciding neighbours give zero length, so a fixed normal stands in for a division by
        // zero.
        const Vec2 normal = length > 0 ? Vec2{-along.y / length, along.x / length} : Vec2{0, 1};
        const float half = Lerp(startWidth, endWidth, float(i) / float(n - 1)) / 2;
        outline[i] = path[i] + normal * half;
        // The second side is filled from the back so the outline runs out along one side and
        // returns along the other. For n = 3, point 0 fills slots 0 and 5, and point 2 fills 2 and
        // 3.
        outline[2 * n - 1 - i] = path[i] - normal * half;
    }
    return outline;
}

Shape& Outline(Shape& shape, Color color, float width) {
    shape.stroke = color;
    shape.strokeWidth = width;
    return shape;
}

Shape& Gradient(Shape& shape, Color bottom) {
    shape.fillBottom = bottom;
    return shape;
}

Shape& AddCircle(Picture& picture, Vec2 centre, float radius, Color fill) {
    return picture.AddEllipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, fill);
}

Shape& AddRing(Picture& picture, Vec2 centre, float radius, float width, Color color) {
    return Outline(AddCircle(picture, centre, radius, Color::Clear()), color, width);
}

Shape& AddCentredText(Picture& picture, const std::string& text, Vec2 centre, float size,
                      Color color, bool bold) {
    Shape& shape =
        picture.AddText(text, centre.x, centre.y - size, size, color, TextAlign::Center, bold);
    shape.box.height = 2 * size;
    return shape;
}

void AddGlow(Picture& picture, Vec2 centre, float radius, Color color, int layers) {
    // Discs shrinking inwards whose alphas grow so that the stack fades out roughly as
    // (1 - r / radius)^2: no visible rim at the outside.
    const float n = float(layers);
    for (int i = 0; i < layers; ++i) {
        const float r = radius * (1 - float(i) / n);
        // The odd weights 1, 3, 5... add up to squares, so the summed alpha grows quadratically
        // towards the centre. With 10 layers and alpha 0.5, the outermost disc gets 0.0065 and the
        // innermost 0.1235. The cap matters for very few layers.
        const float alpha = std::min(1.f, color.a * 1.3f * float(2 * i + 1) / (n * n));
        AddCircle(picture, centre, r, WithAlpha(color, alpha));
    }
}

void AddSparkle(Picture& picture, Vec2 centre, float size, Color color) {
    picture.AddPolygon(StarPoints(centre, size, size * 0.22f, 4), color);
}

Picture Blank(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    return picture;
}

void AddKey(Picture& picture, const Placement& placement, float alpha) {
    using namespace palette;
    struct Bar {
        Vec2 from, to;
        float width;
    };
    const Bar bars[] = {{{-13, 0}, {42, 0}, 9}, {{27, 0}, {27, 15}, 7}, {{38, 0}, {38, 17}, 7}};
    const Vec2 ring{-28, 0};
    // Dark rim first, then the gold, then a glint: reads on light and dark cards alike.
    for (int pass = 0; pass < 2; ++pass) {
        const Color color = Fade(pass == 0 ? kGoldDark : kGold, alpha);
        // The rim pass is 4 units wider, leaving 2 on each side of the gold. Every part's rim is
        // drawn before any gold, otherwise the teeth's rims would cut across the shaft.
        const float grow = pass == 0 ? 4.f : 0.f;
        AddRing(picture, placement(ring), placement.Length(15), placement.Length(9 + grow), color);
        for (const Bar& bar : bars) {
            picture.AddLine(placement(bar.from), placement(bar.to),
                            placement.Length(bar.width + grow), color);
        }
    }
    picture.AddLine(placement({-10, -2}), placement({38, -2}), placement.Length(2),
                    Fade(kGoldLight, alpha));
    AddRing(picture, placement(ring), placement.Length(12), placement.Length(2),
            Fade(kGoldLight, alpha * 0.8f));
}

float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

float Pulse(float t) {
    return 0.5f - 0.5f * std::cos(2 * kPi * t);
}

// Runs from 0 to 1 and peaks at about 1.1 near t = 0.58, so a size driven by it briefly exceeds
// its final value.
float EaseOutBack(float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float c = 1.7f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

float Segment(float t, float from, float to) {
    // An empty or reversed window becomes a step at `from`, which also avoids dividing by zero.
    if (to <= from) return t < from ? 0.f : 1.f;
    return std::clamp((t - from) / (to - from), 0.f, 1.f);
}

SkeletonAnimationData FlipBook(const std::string& skeleton, const std::string& animation,
                               float duration, int frames, Playback playback,
                               const std::function<Picture(float t)>& draw) {
    SkeletonAnimationData data;
    data.name = animation;
    data.duration = duration;
    data.frames.reserve(size_t(frames));
    // Four looping frames sample 0, 0.25, 0.5 and 0.75; four one-shot frames sample 0, 1/3, 2/3
    // and 1. A one-frame one-shot has zero steps and is drawn at t = 0.
    const float steps = playback == Playback::Loop ? float(frames) : float(frames - 1);
    std::string prefix = skeleton + "_" + animation + "_";
    // Only sprite names lose their spaces; data.name keeps them, so "key light" stays the
    // animation's key in MakeSkeleton.
    std::replace(prefix.begin(), prefix.end(), ' ', '_');
    for (int i = 0; i < frames; ++i) {
        const float t = steps > 0 ? float(i) / steps : 0.f;
        data.frames.push_back(MakeSprite(prefix + std::to_string(i), draw(t)));
    }
    return data;
}

SkeletonDataPtr MakeSkeleton(const std::string& name,
                             std::vector<SkeletonAnimationData> animations) {
    auto skeleton = std::make_shared<SkeletonData>();
    skeleton->name = name;
    for (auto& animation : animations) {
        // Must run before the animation is moved away below. Animations without frames are passed
        // over, so the pose comes from the first one that has any.
        if (!skeleton->setupPose && !animation.frames.empty()) {
            skeleton->setupPose = animation.frames.front();
        }
        std::string key = animation.name;
        skeleton->animations.emplace(std::move(key), std::move(animation));
    }
    return skeleton;
}

}  // namespace quorvell::art
