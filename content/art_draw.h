#pragma once
// Drawing helpers shared by the artwork files (content/art_*.cpp): the palette, point
// lists for circles, stars and rounded boxes, a move-turn-scale placement so animation
// frames can turn parts that the picture format cannot rotate, and the flip-book builder.

#include <functional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/skeleton_data.h"

namespace quorvell::art {

inline constexpr float kPi = 3.14159265f;

// Felt green, café browns and gold.
namespace palette {
inline constexpr Color kFelt = Color::Rgb(0x1F7048);
inline constexpr Color kFeltDark = Color::Rgb(0x0E3B25);
inline constexpr Color kGold = Color::Rgb(0xE6B23E);
inline constexpr Color kGoldLight = Color::Rgb(0xFCE49A);
inline constexpr Color kGoldDark = Color::Rgb(0x9C6A1C);
inline constexpr Color kCream = Color::Rgb(0xFFF7E6);
inline constexpr Color kCaramel = Color::Rgb(0xC9874A);
inline constexpr Color kCoffee = Color::Rgb(0x6B4226);
inline constexpr Color kCoffeeDark = Color::Rgb(0x3B2314);
inline constexpr Color kCardRed = Color::Rgb(0xC8202F);
inline constexpr Color kCardBlack = Color::Rgb(0x1C1C26);
// A four-colour deck's diamonds and clubs (spades stay black, hearts red).
inline constexpr Color kCardBlue = Color::Rgb(0x1F55B8);
inline constexpr Color kCardGreen = Color::Rgb(0x1E7A34);
inline constexpr Color kCardEdge = Color::Rgb(0xB4AC9C);
}  // namespace palette

// Colour arithmetic.
Color WithAlpha(Color c, float alpha);
Color Fade(Color c, float factor);  // alpha times factor
Color Mix(Color a, Color b, float t);

// Places points: scale and turn (radians, clockwise on screen) about `pivot`, then move by
// `offset`. Circles stay circles under it, so whole figures can be turned.
struct Placement {
    Vec2 pivot;
    float scale = 1;
    float angle = 0;
    Vec2 offset;
    Vec2 operator()(Vec2 p) const;
    float Length(float length) const { return length * scale; }
};

// Point lists for polygons.
std::vector<Vec2> CirclePoints(Vec2 centre, float radius, int count);
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips, float turn = 0);
std::vector<Vec2> RoundRectPoints(Rect box, float radius, int stepsPerCorner = 4);
std::vector<Vec2> Place(std::vector<Vec2> points, const Placement& placement);
// The outline of a stroke along `path` with flat ends, `width` tapering linearly from
// `startWidth` to `endWidth`: one polygon, so a translucent stroke shows no joints.
std::vector<Vec2> ThickPath(const std::vector<Vec2>& path, float startWidth, float endWidth);

// Shape builders on top of Picture's own.
Shape& Outline(Shape& shape, Color color, float width);
Shape& Gradient(Shape& shape, Color bottom);
Shape& AddCircle(Picture& picture, Vec2 centre, float radius, Color fill);
Shape& AddRing(Picture& picture, Vec2 centre, float radius, float width, Color color);
// Text centred on `centre` both ways.
Shape& AddCentredText(Picture& picture, const std::string& text, Vec2 centre, float size,
                      Color color, bool bold = true);
// A soft round glow: stacked translucent discs fading outwards.
void AddGlow(Picture& picture, Vec2 centre, float radius, Color color, int layers = 10);
// A four-pointed twinkle.
void AddSparkle(Picture& picture, Vec2 centre, float size, Color color);

Picture Blank(int width, int height);

// The golden key, about 90 x 40 before placement, centred on the origin, bit to the
// right. Shared by the card overlay, the flying key and the key counter.
void AddKey(Picture& picture, const Placement& placement, float alpha = 1);

// Easing and timing on t in [0, 1].
float Smooth(float t);                         // smoothstep
float Pulse(float t);                          // 0 -> 1 -> 0 once, cosine
float EaseOutBack(float t);                    // overshoots 1 slightly, then settles
float Segment(float t, float from, float to);  // 0 before from, 1 after to, linear between

// Flip-books. A looping animation samples t = i / frames (the cycle closes on the first
// frame); a one-shot samples t = i / (frames - 1), so its last frame is the end pose.
enum class Playback { Once, Loop };
SkeletonAnimationData FlipBook(const std::string& skeleton, const std::string& animation,
                               float duration, int frames, Playback playback,
                               const std::function<Picture(float t)>& draw);
// The skeleton's setup pose is the first frame of its first listed animation.
SkeletonDataPtr MakeSkeleton(const std::string& name,
                             std::vector<SkeletonAnimationData> animations);

}  // namespace quorvell::art
