#pragma once
// One frame's drawing as a flat list, taken from the engine's object tree in drawing order
// (parents before children, later siblings over earlier ones, an object's components in the
// order they were added), with every rectangle already in window pixels.
//
// What each component becomes:
// - Image: its sprite (fitted when preserveAspect) tinted by its colour, or a plain rectangle
//   of its colour when it has no sprite; material "blur" dims what is behind instead; a
//   Filled image shows the left part of its rectangle (the right part when mirrored);
// - RawImage: its texture stretched over the rectangle (a plain rectangle without one);
// - Text: its string at fontSize x the object's world scale, aligned in the rectangle;
// - SkeletonAnimation: the frame of its track-0 animation at the entry's time (a flip-book),
//   or the setup picture with no entry, fitted and tinted by its colour;
// - Button, Toggle, Slider: nothing of their own, unless no graphic stands anywhere under
//   them; then a plain stand-in shape so the control can still be seen and used.
// Fully transparent and empty items are left out. The hash covers everything that shows, so
// two frames with equal hashes look the same; each item has its own hash too, so that a
// renderer can redraw only the items that changed. A control that shows pressed draws a
// little smaller and darker. Items of an object marked AmbientMotion (ambient.h) say so, and so
// do the pictures of flip-books playing a loop (an idle animation, at its own slow pace).
// `livelyHash` covers the other items only: when it changes, something besides the scenery
// and the idle loops moved; `loopPictureDueIn` says when the loops change next.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/screen_layout.h"

namespace quorvell {

class Engine;

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};
Rgba8 ToRgba8(const Color& color);

struct DrawItem {
    enum class Kind : uint8_t { Fill, Dim, Sprite, Texture, Text };
    Kind kind = Kind::Fill;
    PixelRect rect;  // window pixels; for Text the box the string is aligned in
    Rgba8 color;
    bool flipX = false, flipY = false;       // negative world scale
    SpritePtr sprite;                        // Sprite
    std::shared_ptr<const Texture> texture;  // Texture
    const Text* text = nullptr;              // Text: valid until the engine's next step
    int fontPixels = 0;                      // Text
    int outlinePixels = 0;                   // Text, 0 for none
    Rgba8 outline;                           // Text
    bool ambient = false;                    // drawn for an object marked AmbientMotion
    bool loop = false;                       // a looping flip-book's picture
    // Sprite or Texture filled part-way (Image::Type::Filled): only this part of `rect` shows,
    // while the picture is made at the size of the whole `rect`.
    std::optional<PixelRect> shownPart;
};

struct DrawList {
    ScreenLayout layout;
    std::vector<DrawItem> items;
    std::vector<uint64_t> itemHashes;  // one per item: what it shows, where
    uint64_t hash = 0;
    uint64_t livelyHash = 0;  // the items neither ambient nor loops
    // Seconds of engine time until a looping flip-book shown here turns to its next picture
    // (infinity when none plays).
    float loopPictureDueIn = std::numeric_limits<float>::infinity();
};

// Collects the engine's current frame for a window laid out as `layout`.
void BuildDrawList(const Engine& engine, const ScreenLayout& layout, DrawList& out);
// Hashes the items again after they were changed in place.
void HashDrawList(DrawList& list);

// How much a blur overlay darkens: the alpha of black drawn over what is behind, per unit
// of the image's own alpha.
constexpr float kBlurDimAlpha = 0.55f;

}  // namespace quorvell
