// The renderer, checked on the pixels it draws offscreen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/ambient.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/surface_target.h"
#include "platform/skeleton.h"

namespace quorvell {
namespace {

// The channels are ints, not bytes, so that Near can subtract them without wrapping below zero and
// a failure message prints numbers where a byte would be streamed as a character.
struct Pixel {
    int r, g, b;
};

// Reads one pixel in window coordinates, where row 0 is the top, while the scene's y runs up: on a
// 100-row window, scene row y is window row 99 - y. There is no bounds check, so x and y must lie
// on the surface.
Pixel At(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and may include padding, so the row step is pitch / 4 pixels, not the
    // width. This holds only for surfaces with 32-bit pixels. With a pitch of 800, pixel (5, 2) is
    // at index 2 * 200 + 5 = 405.
    Uint32 v = static_cast<const Uint32*>(s->pixels)[size_t(y) * (s->pitch / 4) + size_t(x)];
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// Compares channel by channel, and the tolerance is inclusive: 252 against 255 passes at the
// default of 3, 251 does not. One channel out of range is enough to fail.
bool Near(Pixel p, Pixel q, int tolerance = 3) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

// Pixels of two same-sized pictures that differ at all, but for one marked pixel (if given).
int PixelsDiffering(SDL_Surface* a, SDL_Surface* b, int markX = -1, int markY = -1) {
    int differing = 0;
    // The loop takes its size from the first picture, so the second must be at least as large.
    // Tolerance 0 makes a difference of one level in one channel count.
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!(x == markX && y == markY)) differing += !Near(At(a, x, y), At(b, x, y), 0);
    return differing;
}

::testing::AssertionResult IsColor(SDL_Surface* s, int x, int y, Pixel want, int tolerance = 3) {
    // The result carries the pixel that was found, so EXPECT_TRUE around this call reports the
    // actual colour and position, not just "false".
    const Pixel p = At(s, x, y);
    if (Near(p, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << p.r << "," << p.g << "," << p.b
           << ", wanted " << want.r << "," << want.g << "," << want.b;
}

// One rectangle with corner radius 0 fills the whole picture, so there are no soft edges or clear
// borders. Wherever the sprite is stretched to, each pixel inside should have exactly this colour,
// which lets the tests check edges to the pixel.
SpritePtr SolidSprite(const std::string& name, Color color, int w = 10, int h = 10) {
    Picture p;
    p.width = w;
    p.height = h;
    p.AddRoundRect({0, 0, float(w), float(h)}, 0, color);
    return MakeSprite(name, std::move(p));
}

// Appends an item of `kind` over `rect` in `color` to `list`.
DrawItem& AddItem(DrawList& list, DrawItem::Kind kind, PixelRect rect, Rgba8 color) {
    // The reference returned points into the list, and adding another item may move the storage.
    // Callers therefore set the sprite in the same statement and don't keep the reference.
    DrawItem& item = list.items.emplace_back();
    item.kind = kind;
    item.rect = rect;
    item.color = color;
    return item;
}

// A skeleton whose one animation, "idle", shows red, then green, over a second; blue at rest.
SkeletonDataPtr TwoPictureSkeleton() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "probe";
    // Blue appears in neither frame, so a test can tell the rest pose from both pictures of the
    // animation.
    data->setupPose = SolidSprite("blue", {0, 0, 1, 1});
    SkeletonAnimationData idle;
    idle.name = "idle";
    // Two frames share one second, so each shows for half of it: time 0.25 gives frame 0 (red) and
    // time 0.75 gives frame 1 (green). The timing tests below count on these halves.
    idle.duration = 1;
    idle.frames = {SolidSprite("red", Color::Red()), SolidSprite("green", {0, 1, 0, 1})};
    data->animations["idle"] = idle;
    return data;
}

// A 200 x 100 screen; objects are placed by their lower-left corner in screen pixels (y up).
class SceneTest : public ::testing::Test {
  protected:
    // Static, because it initialises the engine member, and because some tests call it to build
    // further engines of the same size for themselves.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 200;
        o.screenHeight = 100;
        return o;
    }

    // Without a parent the object goes straight under the engine, otherwise under the parent,
    // whose scale then applies to it too. Objects created later are drawn over earlier ones, so
    // the order of the calls is the stacking order.
    GameObject* Place(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = parent ? parent->CreateChild(name) : engine.CreateObject(name);
        // With anchors and pivot at the lower-left corner, the position is that corner and the
        // size delta is the plain size. A test that changes the pivot afterwards shifts the
        // rectangle: {120, 50, 40, 40} with a centred pivot covers x 100 to 139 and y 30 to 69.
        o->rect().AnchorAndPivot({0, 0});
        o->rect().anchoredPosition = {r.x, r.y};
        o->rect().sizeDelta = {r.width, r.height};
        return o;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with an empty scene of
    // its own.
    Engine engine{Options()};
};

// Every picture test runs on both draw targets: our compositor and SDL's software renderer
// must agree.
class DrawTest : public SceneTest,
                 public ::testing::WithParamInterface<OffscreenRenderer::Backend> {
  protected:
    // Draws the fixture's own engine. Tests that build a separate scene call offscreen.Render
    // directly instead. A renderer error is reported here as a failed expectation, which does not
    // stop the test.
    SDL_Surface* Render() {
        SDL_Surface* s = offscreen.Render(engine);
        EXPECT_TRUE(offscreen.ui().error().empty()) << offscreen.ui().error();
        return s;
    }

    // Columns of the row at window y that differ from black.
    std::pair<int, int> LitColumns(SDL_Surface* s, int y) {
        // A pixel counts as lit when its channels add up to more than 200, which leaves out the
        // faint rim of anti-aliased letters: grey 66 (198) is dark, grey 67 (201) is lit. A row
        // without lit pixels gives {-1, -1}, so callers check the first value before using the
        // pair.
        int first = -1, last = -1;
        for (int x = 0; x < s->w; ++x) {
            const Pixel p = At(s, x, y);
            if (p.r + p.g + p.b > 200) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first, last};
    }

    // The window has the same size as the engine's screen, so one scene unit is one pixel and
    // expected positions need no scaling. The test parameter picks the draw target.
    OffscreenRenderer offscreen{200, 100, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Targets, DrawTest,
                         ::testing::Values(OffscreenRenderer::Backend::Compositor,
                                           OffscreenRenderer::Backend::SdlSoftware),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so the two targets are spelled out as plain
                             // words, which also lets a filter pick one of them.
                             return info.param == OffscreenRenderer::Backend::Compositor
                                        ? std::string("Compositor")
                                        : std::string("SdlSoftware");
                         });

TEST_P(DrawTest, ImageShowsItsSpriteInItsRectangleFlippedToWindowRows) {
    // Screen rectangle x 20..60, y 10..40 (y up) is window rows 60..89.
    Place("red", {20, 10, 40, 30})->AddComponent<Image>().sprite = SolidSprite("red", Color::Red());
    SDL_Surface* s = Render();
    ASSERT_NE(s, nullptr);
    // Two opposite corner pixels must be red, then one pixel just outside each of the four sides
    // must be black. An error of a single pixel in position, size or the flip of y fails at least
    // one of the six.
    EXPECT_TRUE(IsColor(s, 20, 89, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 59, 60, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 19, 75, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 60, 75, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 40, 59, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 40, 90, {0, 0, 0}));
}

TEST_P(DrawTest, LaterSiblingsCoverEarlierOnesAndColourTintsAndFades) {
    Place("white", {0, 0, 200, 100})->AddComponent<Image>();  // no sprite: a plain rectangle
    Image& over = Place("over", {0, 0, 100, 100})->AddComponent<Image>();
    over.sprite = SolidSprite("white", Color::White());
    over.color = {0, 0, 1, 1};  // tinted blue
    Image& faded = Place("faded", {100, 0, 100, 100})->AddComponent<Image>();
    faded.sprite = SolidSprite("black", Color::Black());
    faded.color.a = 0.5f;  // half-transparent black over white
    // This one is created last and covers the whole window, so if inactive objects were drawn,
    // both checks below would see red.
    Place("hidden", {0, 0, 200, 100})->AddComponent<Image>().color = Color::Red();
    engine.Find("hidden")->SetActive(false);

    SDL_Surface* s = Render();
    EXPECT_TRUE(IsColor(s, 50, 50, {0, 0, 255}));
    // Half of white is 255 * 0.5 = 127.5. The wider tolerance leaves room for how each target
    // rounds the alpha and the blend.
    EXPECT_TRUE(IsColor(s, 150, 50, {128, 128, 128}, 4));
}

TEST_P(DrawTest, PreserveAspectFitsTheSpriteCentred) {
    Image& image = Place("wide", {0, 0, 200, 100})->AddComponent<Image>();
    image.sprite = SolidSprite("square", Color::Red(), 10, 10);
    // The square sprite can grow by 200 / 10 = 20 across but only 100 / 10 = 10 up, so the smaller
    // factor wins: a 100 x 100 square, centred over columns 50 to 149. The checks lie one pixel
    // inside both ends and well out in the empty sides.
    image.preserveAspect = true;
    SDL_Surface* s = Render();
    EXPECT_TRUE(IsColor(s, 100, 50, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 51, 50, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 148, 50, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 20, 50, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 180, 50, {0, 0, 0}));
}

TEST_P(DrawTest, APictureKeepsOnlyItsPaintedPartAndDrawsItInPlaceEvenMirrored) {
    // A 40 x 40 picture painted only in a 10 x 10 square 5 from its left and 25 from its top.
    Picture p;
    p.width = 40;
    p.height = 40;
    p.AddRoundRect({5, 25, 10, 10}, 0, Color::Red());
    SpritePtr sprite = MakeSprite("corner", std::move(p));
    // The square lies at columns 5 to 14 and picture rows 25 to 34. The picture's top is at window
    // row 60, so it must appear in rows 85 to 94.
    Place("plain", {0, 0, 40, 40})->AddComponent<Image>().sprite = sprite;  // window rows 60..99
    GameObject* mirrored = Place("mirrored", {120, 50, 40, 40});  // x 100..139, rows 30..69
    mirrored->rect().pivot = {0.5f, 0.5f};
    // Mirroring both ways counts from the far edges: columns 139 - 14 = 125 to 139 - 5 = 134, and
    // rows 69 - 34 = 35 to 69 - 25 = 44. A renderer that trims the clear border must mirror the
    // trimmed offset as well, or the square lands in the wrong corner.
    mirrored->rect().localScale = {-1, -1, 1};
    mirrored->AddComponent<Image>().sprite = sprite;
    SDL_Surface* s = Render();
    EXPECT_TRUE(IsColor(s, 5, 85, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 14, 94, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 4, 85, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 15, 95, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 125, 35, {255, 0, 0})) << "mirrored both ways";
    EXPECT_TRUE(IsColor(s, 134, 44, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 124, 35, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 134, 45, {0, 0, 0}));
    // This pixel lies where the square would be without mirroring: columns 105 to 114, rows 55 to
    // 64.
    EXPECT_TRUE(IsColor(s, 105, 60, {0, 0, 0}));
    // The whole picture would take 40 * 40 * 4 = 6400 bytes. Only the painted 10 x 10 square is
    // kept, and the plain and the mirrored object share it, so mirroring must not make a second
    // image.
    EXPECT_EQ(offscreen.ui().cachedBytes(), 10u * 10 * 4) << "one image of the square alone";
}

TEST_P(DrawTest, AFilledSliderShowsItsPictureUpToTheValueFromOneImage) {
    // A 100 x 20 bar at x 50..149, window rows 70..89, filled by a slider.
    GameObject* bar = Place("bar", {50, 10, 100, 20});
    Image& face = bar->AddComponent<Image>();
    face.sprite = SolidSprite("face", Color::Red());
    face.type = Image::Type::Filled;
    Slider& slider = bar->AddComponent<Slider>();
    // The slider fills the very object it sits on, so setting its value changes how much of this
    // image shows.
    slider.fill = bar;
    // The bar is 100 pixels long and the range ends at 100, so a value is also a number of pixels:
    // 30 must end the red at column 79 and leave column 80 black.
    slider.maxValue = 100;
    for (float value : {30.f, 45.f, 80.f}) {
        slider.SetValue(value);
        SDL_Surface* s = Render();
        const int end = 50 + int(value);
        EXPECT_TRUE(IsColor(s, end - 1, 80, {255, 0, 0})) << value;
        EXPECT_TRUE(IsColor(s, end, 80, {0, 0, 0})) << value;
        EXPECT_TRUE(IsColor(s, 50, 70, {255, 0, 0})) << value;
    }
    // The fill must cut the picture, not shrink the object. A shorter rectangle would squeeze the
    // whole picture into it and need an image of another size for each value.
    EXPECT_EQ(bar->rect().Size().x, 100) << "the rectangle keeps its length";
    EXPECT_EQ(offscreen.ui().cachedTextures(), 1u) << "one image for every length shown";
    slider.SetValue(0);
    EXPECT_TRUE(IsColor(Render(), 50, 80, {0, 0, 0})) << "empty shows nothing";
}

TEST_P(DrawTest, WhatShowsThroughAHoleInALargeOpaquePictureIsDrawn) {
    // Large enough to be swept for its opaque part in blocks; the hole sits across blocks.
    Picture p;
    // The four rectangles cover all but a 3 x 3 hole at columns 101 to 103 and rows 180 to 182.
    // The red image is hidden almost everywhere, so a renderer that took the wall for opaque there
    // would skip the red and leave the hole wrong.
    p.width = 300;
    p.height = 250;
    for (Rect r : {Rect{0, 0, 300, 180}, Rect{0, 183, 300, 67}, Rect{0, 180, 101, 3},
                   Rect{104, 180, 196, 3}})
        p.AddRoundRect(r, 0, Color::White());
    Place("behind", {0, 0, 200, 100})->AddComponent<Image>().color = Color::Red();
    // Picture row r is window row r - 150: the hole is window rows 30..32, columns 101..103.
    Place("wall", {0, 0, 300, 250})->AddComponent<Image>().sprite =
        MakeSprite("wall", std::move(p));
    SDL_Surface* s = Render();
    // The middle and two opposite corners of the hole must show red, and the pixels right after
    // its last column and last row white. The opaque part may therefore be neither too large nor
    // too small by even one pixel.
    EXPECT_TRUE(IsColor(s, 102, 31, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 101, 30, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 103, 32, {255, 0, 0}));
    EXPECT_TRUE(IsColor(s, 104, 31, {255, 255, 255}));
    EXPECT_TRUE(IsColor(s, 102, 33, {255, 255, 255}));
}

TEST_P(DrawTest, ScaledParentScalesTheDrawnRectangle) {
    GameObject* parent = Place("parent", {0, 0, 100, 50});
    // The scale is set on the parent while the image is on the child, so the drawn size has to
    // come from the child's world rectangle, not from its own size.
    parent->rect().localScale = {2, 2, 1};
    Place("child", {0, 0, 10, 10}, parent)->AddComponent<Image>().sprite =
        SolidSprite("red", Color::Red());
    SDL_Surface* s = Render();
    // The child's 10 x 10 rectangle at the parent's corner becomes 20 x 20 pixels.
    EXPECT_TRUE(IsColor(s, 19, 80, {255, 0, 0}));
    // The rectangle covers columns 0 to 19 and window rows 80 to 99. These two points lie just
    // past its right side and just above its top.
    EXPECT_TRUE(IsColor(s, 21, 80, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 10, 79, {0, 0, 0}));
}

TEST_P(DrawTest, BlurMaterialDimsWhatIsBehind) {
    Place("white", {0, 0, 200, 100})->AddComponent<Image>();
    Image& blur = Place("blur", {0, 0, 100, 100})->AddComponent<Image>();
    blur.material = "blur";
    SDL_Surface* s = Render();
    // The expected grey follows from the renderer's own constant, so the test stays right when the
    // dimming is tuned. White behind makes it simply 255 times what the dimming lets through,
    // rounded to the nearest level.
    const int dimmed = int(255 * (1 - kBlurDimAlpha) + 0.5f);
    EXPECT_TRUE(IsColor(s, 50, 50, {dimmed, dimmed, dimmed}, 3));
    EXPECT_TRUE(IsColor(s, 150, 50, {255, 255, 255}));
}

TEST_P(DrawTest, RawImageStretchesATwoPixelGradientSmoothlyUpOrAcross) {
    for (const bool across : {false, true}) {
        auto texture = std::make_shared<Texture>();
        // The texture is two pixels along the gradient and one pixel the other way, so all colours
        // between the ends have to come from the renderer's blending.
        texture->width = across ? 2 : 1;
        texture->height = across ? 1 : 2;
        texture->pixels = {Color::Red(), {0, 0, 1, 1}};  // bottom (or left) red, then blue
        RawImage& sky = Place("sky", {0, 0, 200, 100})->AddComponent<RawImage>();
        sky.texture = texture;
        SDL_Surface* s = Render();
        // Clamped at both ends, an even blend in the middle, strictly bluer on the way.
        const int mid = across ? 100 : 50;
        // Turns a distance from the red end into a pixel. Across, that is the column. Upwards it
        // counts from the bottom, so distance 0 is window row 99 and distance 99 is row 0. The
        // checks below then serve both directions.
        auto at = [&](int along) { return across ? At(s, along, 50) : At(s, 100, 99 - along); };
        const int end = across ? 199 : 99;
        EXPECT_TRUE(Near(at(0), {255, 0, 0})) << across;
        EXPECT_TRUE(Near(at(end), {0, 0, 255})) << across;
        EXPECT_NEAR(at(mid).r, 128, 8) << across;
        EXPECT_NEAR(at(mid).b, 128, 8) << across;
        EXPECT_GT(at(mid + 10).b, at(mid - 10).b) << across;
        // Taken out of the picture before the next pass adds its own sky, so each direction is
        // checked alone.
        sky.gameObject().SetActive(false);
    }
}

TEST_P(DrawTest, TextDrawsInsideItsBoxAndFollowsItsAlignment) {
    auto place = [&](const std::string& name, TextAlign align, float y) {
        Text& t = Place(name, {10, y, 180, 40})->AddComponent<Text>();
        t.text = "Hello";
        t.fontSize = 30;
        t.alignment = align;
        return &t;
    };
    // The left-aligned box covers window rows 10 to 49 and the right-aligned one rows 60 to 99,
    // both in columns 10 to 189. The rows sampled below, 30 and 80, run through the middle of the
    // letters.
    place("left", TextAlign::Left, 50);
    place("right", TextAlign::Right, 0);
    SDL_Surface* s = Render();
    const auto [leftFirst, leftLast] = LitColumns(s, 30);    // screen y 70
    const auto [rightFirst, rightLast] = LitColumns(s, 80);  // screen y 20
    ASSERT_GE(leftFirst, 0) << "no text drawn";
    ASSERT_GE(rightFirst, 0) << "no text drawn";
    // Letters have a little space beside them, so the ink need not touch the box's edge: it may
    // start up to 9 pixels in on the left and must reach past column 180 on the right.
    EXPECT_GE(leftFirst, 10);
    EXPECT_LT(leftFirst, 20);
    EXPECT_LE(rightLast, 190);
    EXPECT_GT(rightLast, 180);
    // Both texts are the same word at the same size, so alignment may move the ink but not change
    // its width, give or take the anti-aliased ends.
    EXPECT_NEAR(leftLast - leftFirst, rightLast - rightFirst, 2);
    // Nothing above or below the two boxes.
    EXPECT_EQ(LitColumns(s, 5).first, -1);
    EXPECT_EQ(LitColumns(s, 95).first, -1);
}

// The lit pixels' bounding box in window rows: {left, top, right, bottom}; left -1 when none.
std::array<int, 4> LitBounds(SDL_Surface* s) {
    // The top starts at the height of the surface so that the first lit pixel lowers it. The other
    // three start at -1, which a caller reads as "nothing drawn". The brightness limit is the same
    // as in LitColumns.
    std::array<int, 4> box{-1, s->h, -1, -1};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Pixel p = At(s, x, y);
            if (p.r + p.g + p.b <= 200) continue;
            if (box[0] < 0 || x < box[0]) box[0] = x;
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    return box;
}

TEST_P(DrawTest, AShrinkToFitTextStaysInsideItsBoxOnOneLineOrWrapped) {
    struct Case {
        const char* text;
        Rect box;  // screen pixels, y up
        bool wraps;
    };
    // The first two boxes are 30 pixels high, as high as the unshrunk font size, so there is no
    // room for a second line. The third is 80 high and has room for several.
    const Case cases[] = {
        {"Entraînementsgelegenheit", {50, 35, 100, 30}, false},
        {"Spel beëindigen", {50, 35, 100, 30}, false},  // too low to wrap: smaller, one line
        {"Räume die Karten der sieben Stapel ab", {40, 10, 120, 80}, true},
    };
    for (const Case& c : cases) {
        for (bool shrink : {false, true}) {
            // Each case gets a scene of its own so that no earlier caption is in the picture. The
            // renderer is shared by all of them.
            Engine scene{Options()};
            GameObject* o = scene.CreateObject("caption");
            o->rect().AnchorAndPivot({0, 0});
            o->rect().anchoredPosition = {c.box.x, c.box.y};
            o->rect().sizeDelta = {c.box.width, c.box.height};
            Text& text = o->AddComponent<Text>();
            text.text = c.text;
            text.fontSize = 30;
            text.shrinkToFit = shrink;
            SDL_Surface* s = offscreen.Render(scene);
            const auto [left, top, right, bottom] = LitBounds(s);
            ASSERT_GE(left, 0) << c.text << ": nothing drawn";
            // Turns the box's upper edge into a window row: y 35 plus height 30 gives 100 - 65 =
            // 35. The right and bottom values are the last lit pixels themselves, so they are
            // compared with "less than" the box's end.
            const int boxTop = 100 - int(c.box.y + c.box.height);
            const bool inside = left >= c.box.x && right < c.box.x + c.box.width && top >= boxTop &&
                                bottom < boxTop + c.box.height;
            // Works both ways: the shrunk text must fit, and the unshrunk one must spill. The
            // second half proves that the box really is too small, since otherwise the first would
            // pass without any shrinking.
            EXPECT_EQ(inside, shrink) << c.text << (shrink ? " spills" : " fits unshrunk");
            if (shrink) {
                const int textHeight = bottom - top;
                // One line at size 30 or less has no more than 30 rows of ink, so a taller block
                // of lit pixels means the text was wrapped.
                EXPECT_EQ(textHeight > 30, c.wraps) << c.text << ": " << textHeight;
            }
        }
    }
}

// An outlined text wrapped in its box, shrunk to fit or not and in every alignment, is laid
// out once: its dark edge lies around its letters, in none of the places where the letters
// would be had the outline been wrapped apart from them.
TEST_P(DrawTest, AnOutlinedWrappedTextHasItsOutlineAroundItsLettersOnly) {
    const char* sentence = "Tap the marked cards to move them onto the stash, one by one.";
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        for (bool shrink : {false, true}) {
            // Steps through 15 widths because the places where the lines break depend on the
            // width. An outline broken separately from its letters may agree with them at some
            // widths and not at others.
            for (int width = 140; width <= 196; width += 4) {
                Engine scene{Options()};
                GameObject* back = scene.CreateObject("back");
                back->rect().AnchorAndPivot({0, 0});
                back->rect().sizeDelta = {200, 100};
                // This blue (32, 64, 192) belongs to neither class used below: its sum of 288 is
                // far above the dark limit of 60, and its red and green are too low for a letter.
                back->AddComponent<Image>().color = Color::Rgb(0x2040c0);
                GameObject* o = scene.CreateObject("caption");
                o->rect().AnchorAndPivot({0, 0});
                o->rect().anchoredPosition = {2, 4};
                o->rect().sizeDelta = {float(width), 92};
                Text& text = o->AddComponent<Text>();
                text.text = sentence;
                text.fontSize = 22;
                text.alignment = align;
                text.shrinkToFit = shrink;
                text.color = Color::White();
                text.outline = Color::Black();
                SDL_Surface* s = offscreen.Render(scene);
                // Every dark pixel has a letter's pixel within the outline's reach.
                const int reach = 3;
                int stray = 0;
                for (int y = 0; y < s->h; ++y)
                    for (int x = 0; x < s->w; ++x) {
                        const Pixel p = At(s, x, y);
                        // Only nearly black pixels count as outline. Those blended with the blue
                        // or with the white letter are brighter and are passed over.
                        if (p.r + p.g + p.b > 60) continue;
                        bool letter = false;
                        for (int dy = -reach; dy <= reach && !letter; ++dy)
                            for (int dx = -reach; dx <= reach && !letter; ++dx) {
                                const int u = x + dx, v = y + dy;
                                if (u < 0 || v < 0 || u >= s->w || v >= s->h) continue;
                                const Pixel q = At(s, u, v);
                                // All three channels must be bright, so the background's strong
                                // blue is not mistaken for a letter. The loops end at the first
                                // such neighbour.
                                letter = q.r > 150 && q.g > 150 && q.b > 150;
                            }
                        stray += !letter;
                    }
                EXPECT_EQ(stray, 0) << "width " << width << ", align " << int(align)
                                    << (shrink ? ", shrunk" : "");
            }
        }
    }
}

TEST_P(DrawTest, TextSizeFollowsTheWorldScale) {
    Text& small = Place("small", {0, 50, 200, 50})->AddComponent<Text>();
    small.text = "MMMM";
    small.fontSize = 20;
    GameObject* big = Place("big", {0, 0, 100, 25});
    // The box of 100 x 25 doubled is as large as the small text's 200 x 50, and font size 20
    // becomes 40 on the screen. The ink should be twice as wide, with some slack because glyph
    // widths are fitted to whole pixels.
    big->rect().localScale = {2, 2, 1};
    Text& large = big->AddComponent<Text>();
    large.text = "MMMM";
    large.fontSize = 20;
    SDL_Surface* s = Render();
    const auto [a0, a1] = LitColumns(s, 25);
    const auto [b0, b1] = LitColumns(s, 75);
    // Both rows must hold text before the widths are divided, since an empty row gives -1 for both
    // ends and a width of 0.
    ASSERT_GE(a0, 0);
    ASSERT_GE(b0, 0);
    EXPECT_NEAR(double(b1 - b0) / (a1 - a0), 2.0, 0.15);
}

TEST_P(DrawTest, SkeletonShowsTheFrameOfItsAnimationTime) {
    SkeletonDataPtr data = TwoPictureSkeleton();
    GameObject* object = Place("dude", {0, 0, 100, 100});
    auto& skeleton = object->AddComponent<SkeletonAnimation>();
    skeleton.skeletonData = data;

    // No animation has been set yet, so there is no frame to choose and the rest pose must show.
    EXPECT_TRUE(IsColor(Render(), 50, 50, {0, 0, 255})) << "setup pose without an entry";
    skeleton.SetAnimation(0, "idle", true);
    // The time adds up over the steps: 0.25 is in the first half, 0.75 in the second, and 1.25
    // wraps to 0.25 because the animation was set to loop.
    skeleton.Advance(0.25f);
    EXPECT_TRUE(IsColor(Render(), 50, 50, {255, 0, 0})) << "first half: frame 0";
    skeleton.Advance(0.5f);
    EXPECT_TRUE(IsColor(Render(), 50, 50, {0, 255, 0})) << "second half: frame 1";
    skeleton.Advance(0.5f);
    EXPECT_TRUE(IsColor(Render(), 50, 50, {255, 0, 0})) << "looped back to frame 0";
    skeleton.color = {1, 1, 1, 0.5f};
    EXPECT_TRUE(IsColor(Render(), 50, 50, {128, 0, 0}, 4)) << "tinted by its colour";
    object->SetActive(false);
    EXPECT_TRUE(IsColor(Render(), 50, 50, {0, 0, 0})) << "hidden with its object";
}

TEST_P(DrawTest, PortraitAreaInAWideWindowIsCentredAndClipped) {
    // The engine's 200 x 100 screen drawn into a 400 x 100 window: centred, black beside it,
    // and an object reaching past the screen's edge does not spill into the bars.
    OffscreenRenderer wide(400, 100, GetParam());
    // Reaches from x -50 to 250. The screen starts at window column (400 - 200) / 2 = 100, so
    // unclipped it would cover columns 50 to 349 and spill into both side bars.
    Place("white", {-50, 0, 300, 100})->AddComponent<Image>();
    SDL_Surface* s = wide.Render(engine);
    // The screen's first and last columns, 100 and 299, must be white and their outer neighbours
    // black, so the clip is checked to the pixel at both sides.
    EXPECT_TRUE(IsColor(s, 100, 50, {255, 255, 255}));
    EXPECT_TRUE(IsColor(s, 299, 50, {255, 255, 255}));
    EXPECT_TRUE(IsColor(s, 99, 50, {0, 0, 0}));
    EXPECT_TRUE(IsColor(s, 300, 50, {0, 0, 0}));
}

TEST_F(SceneTest, CompositorAndSdlSoftwareRendererDrawTheSamePicture) {
    // Anti-aliased edges, translucent and tinted images, a fade, mirrored images, outlined
    // text and translucent fills: every pixel within rounding of each other.
    Picture disc;
    disc.width = disc.height = 20;
    disc.AddEllipse({1, 1, 18, 18}, Color::Rgb(0x3080f0, 0.8f)).stroke = Color::Black();
    disc.shapes.back().strokeWidth = 1.5f;
    disc.AddPolygon({{2, 2}, {18, 4}, {6, 17}}, Color::Rgb(0xf0c020));
    SpritePtr sprite = MakeSprite("disc", std::move(disc));
    Place("back", {0, 0, 200, 100})->AddComponent<Image>().color = Color::Rgb(0x406040);
    // The picture is 20 x 20 but drawn at 37 x 37, which forces scaling by an uneven factor. The
    // first disc starts at x -5 and is cut by the window, and neighbours overlap so that
    // translucent pixels are blended over each other.
    for (int i = 0; i < 12; ++i) {
        GameObject* o =
            Place("disc" + std::to_string(i), {float(i * 15 - 5), float(i % 3) * 30, 37, 37});
        Image& image = o->AddComponent<Image>();
        image.sprite = sprite;
        // Each disc gets its own tint, and discs 0, 4 and 8 are also faded. Discs 2 and 7 are
        // mirrored below. The pivot is the left edge, so they flip to the left of their position.
        image.color = {1.f - i * 0.05f, 1, 0.5f + i * 0.04f, i % 4 == 0 ? 0.45f : 1.f};
        if (i % 5 == 2) o->rect().localScale = {-1, 1, 1};
    }
    // Long flat stretches with see-through gaps (kept as fills and skipped runs), plain,
    // tinted and mirrored.
    Picture band;
    // The picture is 60 painted columns, a gap of 20, then 70 more. The rounded corners of the
    // first part give it a few soft pixels next to the flat ones.
    band.width = 150, band.height = 14;
    band.AddRoundRect({0, 0, 60, 14}, 4, Color::Rgb(0x20a060));
    band.AddRoundRect({80, 2, 70, 10}, 0, Color::Rgb(0xe0e0ff));
    SpritePtr bandSprite = MakeSprite("band", std::move(band));
    for (int i = 0; i < 3; ++i) {
        const float x = i == 2 ? 170.f : 10.f;  // mirrored about its left edge
        GameObject* o = Place("band" + std::to_string(i), {x, 8 + float(i) * 30, 150, 14});
        Image& image = o->AddComponent<Image>();
        image.sprite = bandSprite;
        if (i == 1) image.color = {0.6f, 1, 0.8f, 0.7f};
        if (i == 2) o->rect().localScale = {-1, 1, 1};
    }
    Place("veil", {30, 20, 90, 50})->AddComponent<Image>().color = {1, 0.2f, 0.2f, 0.3f};
    Text& text = Place("label", {0, 60, 200, 40})->AddComponent<Text>();
    text.text = "Quorvell 7";
    text.fontSize = 28;
    text.color = Color::Rgb(0xffe0a0, 0.9f);
    text.outline = Color::Black();

    OffscreenRenderer ours(200, 100, OffscreenRenderer::Backend::Compositor);
    OffscreenRenderer sdl(200, 100, OffscreenRenderer::Backend::SdlSoftware);
    SDL_Surface* a = ours.Render(engine);
    SDL_Surface* b = sdl.Render(engine);
    int worst = 0, differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Pixel p = At(a, x, y), q = At(b, x, y);
            // Takes the largest difference of the three channels, so the limit of 4 applies to
            // each channel by itself. The count of unequal pixels is there only for the failure
            // message.
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            worst = std::max(worst, d);
            differing += d > 0;
        }
    }
    EXPECT_LE(worst, 4) << differing << " pixels differ";
}

TEST_F(SceneTest, PartialRedrawRepaintsOnlyWhatChangedAndMatchesAFullDraw) {
    Place("back", {0, 0, 200, 100})->AddComponent<Image>().color = Color::Rgb(0x406040);
    GameObject* mascot = Place("mascot", {10, 10, 30, 30});
    mascot->AddComponent<Image>().sprite = SolidSprite("red", Color::Red());
    Text& clock = Place("clock", {100, 60, 60, 30})->AddComponent<Text>();
    clock.text = "12";
    clock.fontSize = 20;

    OffscreenRenderer kept(200, 100, OffscreenRenderer::Backend::Compositor);
    kept.ui().SetPartialRedraw(true);
    ASSERT_NE(kept.Render(engine), nullptr);
    // A mark far from what will change: a partial redraw leaves it, a full one would not.
    SDL_Surface* surface = kept.Render(engine);
    // Writes straight into the surface that the renderer goes on drawing into, at column 190 of
    // row 5. The mascot stays below row 59 and the clock left of column 160, so neither change
    // comes near it.
    static_cast<Uint32*>(surface->pixels)[5 * (surface->pitch / 4) + 190] = 0xFFFFFFFF;

    mascot->rect().anchoredPosition.x += 6;
    clock.text = "13";
    SDL_Surface* partial = kept.Render(engine);
    OffscreenRenderer fresh(200, 100, OffscreenRenderer::Backend::Compositor);
    SDL_Surface* full = fresh.Render(engine);
    EXPECT_TRUE(IsColor(partial, 190, 5, {255, 255, 255})) << "untouched area repainted";
    // The mark proves that little was repainted; this proves that enough was. Apart from the
    // marked pixel, the patched picture must equal one drawn from nothing.
    EXPECT_EQ(PixelsDiffering(partial, full, 190, 5), 0);

    // A different number of items draws everything again.
    Place("more", {150, 0, 50, 20})->AddComponent<Image>().color = Color::Rgb(0x2040c0);
    partial = kept.Render(engine);
    // The new object covers window rows 80 to 99 and so does not reach the mark either. Only a
    // draw of the whole window can have wiped it.
    EXPECT_FALSE(IsColor(partial, 190, 5, {255, 255, 255}));
}

TEST_F(SceneTest, AMovedPictureRepaintsOnlyItsPaintedPart) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        // The target and the renderer live in this inner block so that they are gone before the
        // surface they draw on is freed.
        SurfaceTarget surface(target);
        UiRenderer ui(surface);
        ui.SetPartialRedraw(true);
        // A wide strip painted only in a 10 x 10 square 5 from its left and 25 from its top.
        Picture p;
        p.width = 100;
        p.height = 40;
        p.AddRoundRect({5, 25, 10, 10}, 0, Color::Red());
        DrawList list;
        list.layout = CentredLayout(200, 100, 200, 100);
        DrawItem& back = list.items.emplace_back();
        // The kind is left at its default, a plain fill. It covers the whole window, so what the
        // strip uncovers as it moves gets painted again.
        back.rect = {0, 0, 200, 100};
        back.color = {40, 60, 40, 255};
        DrawItem& strip = list.items.emplace_back();
        strip.kind = DrawItem::Kind::Sprite;
        strip.sprite = MakeSprite("strip", std::move(p));
        strip.rect = {20, 10, 100, 40};
        // The list is put together by hand here, so the hashes must be brought up to date after
        // each change and before the next Draw. BuildDrawList, which other tests use, leaves the
        // list hashed.
        HashDrawList(list);
        ui.Draw(list);
        list.items[1].rect.x += 3;
        HashDrawList(list);
        const std::vector<PixelRect>& areas = ui.Draw(list);
        ASSERT_EQ(areas.size(), 1u);
        // The square starts at 20 + 5 = 25 and row 10 + 25 = 35, and moves to column 28. Both
        // places together span columns 25 to 37, 13 wide and 10 high. Going by the strip's full
        // rectangle would give an area 103 wide.
        EXPECT_EQ(areas[0], (PixelRect{25, 35, 13, 10})) << "where the square was and is";
    }
    SDL_FreeSurface(target);
}

TEST_F(SceneTest, APictureSwappedInPlaceRepaintsOnlyWhereTheTwoDiffer) {
    // A flip-book's frames: red squares with a blue mark that moves, and a copy of the last.
    auto frame = [](const std::string& name, float markX, float markY) {
        Picture p;
        p.width = p.height = 40;
        p.AddRoundRect({4, 4, 32, 32}, 0, Color::Red());
        p.AddRoundRect({markX, markY, 8, 8}, 0, Color::Rgb(0x2040c0));
        return MakeSprite(name, std::move(p));
    };
    // The third sprite is a separate object with the same pixels as the second, so the renderer
    // must compare what the pictures contain and not which sprite they are.
    const SpritePtr frames[] = {frame("a", 6, 6), frame("b", 20, 22), frame("b again", 20, 22)};
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SurfaceTarget keptTarget(kept), fullTarget(full);
        UiRenderer ui(keptTarget);
        ui.SetPartialRedraw(true);
        DrawList list;
        list.layout = CentredLayout(200, 100, 200, 100);
        DrawItem& back = list.items.emplace_back();
        back.rect = {0, 0, 200, 100};
        back.color = {40, 60, 40, 255};
        DrawItem& book = list.items.emplace_back();
        book.kind = DrawItem::Kind::Sprite;
        book.rect = {50, 20, 40, 40};
        // Swaps only the sprite; the rectangle and the background stay the same. What comes back
        // is the list of areas the renderer painted in this step.
        auto show = [&](const SpritePtr& sprite) -> const std::vector<PixelRect>& {
            list.items[1].sprite = sprite;
            HashDrawList(list);
            return ui.Draw(list);
        };
        show(frames[0]);
        // Copied, not held by reference, because a later Draw may refill the renderer's list.
        const std::vector<PixelRect> marks = show(frames[1]);
        ASSERT_EQ(marks.size(), 1u);
        // The marks cover columns 6 to 13 and 20 to 27, and rows 6 to 13 and 22 to 29. The box
        // around both is 22 x 24 at (6, 6), and the picture stands at (50, 20), which gives (56,
        // 26).
        EXPECT_EQ(marks[0], (PixelRect{56, 26, 22, 24})) << "where either mark is";
        EXPECT_TRUE(show(frames[2]).empty()) << "the same picture again paints nothing";
        // A renderer that has drawn nothing before paints the whole list, which gives the picture
        // to compare the patched one with.
        UiRenderer(fullTarget).Draw(list);
    }
    EXPECT_EQ(PixelsDiffering(kept, full), 0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(full);
}

TEST_F(SceneTest, AFlatLayerSlidSidewaysRepaintsOnlyWhereItsEdgesPassed) {
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        // A strip of one flat colour, its left end off the window, half under a panel.
        Picture p;
        p.width = 600;
        p.height = 40;
        p.AddRoundRect({0, 0, 300, 40}, 0, Color::Rgb(0xc0d0e0));
        DrawList list;
        list.layout = CentredLayout(400, 100, 400, 100);
        auto add = [&list](DrawItem::Kind kind, PixelRect rect, Rgba8 color) -> DrawItem& {
            return AddItem(list, kind, rect, color);
        };
        add(DrawItem::Kind::Fill, {0, 0, 400, 100}, {40, 60, 40, 255});
        // The painted half spans window columns -100 to 199. Its left end stays out of the window
        // after the slide, so only the right end can change a visible pixel.
        add(DrawItem::Kind::Sprite, {-100, 30, 600, 40}, {}).sprite =
            MakeSprite("flat strip", std::move(p));
        add(DrawItem::Kind::Fill, {150, 20, 50, 60}, {10, 80, 30, 255});
        HashDrawList(list);
        SurfaceTarget surface(kept);
        UiRenderer ui(surface);
        ui.SetPartialRedraw(true);
        ui.Draw(list);
        // A mark inside the strip's flat middle: what the slide cannot change stays as it is.
        static_cast<Uint32*>(kept->pixels)[50 * (kept->pitch / 4) + 50] = 0xFFFFFFFF;

        list.items[1].rect.x += 3;
        HashDrawList(list);
        const std::vector<PixelRect>& areas = ui.Draw(list);
        ASSERT_EQ(areas.size(), 1u);
        // The right end moves from column 200 to 203, in rows 30 to 69. It comes out from behind
        // the panel, which ends at column 199, so the whole step of 3 pixels is visible.
        EXPECT_EQ(areas[0], (PixelRect{200, 30, 3, 40})) << "where the right end went";

        SurfaceTarget fresh(full);
        UiRenderer(fresh).Draw(list);
    }
    EXPECT_TRUE(IsColor(kept, 50, 50, {255, 255, 255}));
    // The marked pixel is left out because the fresh picture doesn't have it. Everything else must
    // match, so leaving the flat middle alone must not have left anything stale.
    EXPECT_EQ(PixelsDiffering(kept, full, 50, 50), 0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(full);
}

TEST_F(SceneTest, LayersSlidTogetherRepaintABusyOneWholeAndAFlatOneOnlyAtItsEdgesAboveIt) {
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        // A flat block (a skyline: edges only at its ends) with stripes over its lower part
        // (a hedge: edges all along), each sliding at its own pace; an unchanged opaque
        // panel over both, and a flat strip sliding over the panel, which its edges show on.
        Picture block, stripes, strip;
        block.width = stripes.width = strip.width = 600;
        block.height = 60, stripes.height = 30, strip.height = 10;
        block.AddRoundRect({0, 0, 300, 60}, 0, Color::Rgb(0x8090a0));
        for (int x = 0; x < 600; x += 6)
            stripes.AddRoundRect({float(x), 0, 3, 30}, 0, Color::Rgb(0x208040));
        // Painted for 450 columns, so its right end is at window column 350, inside the panel's
        // columns 300 to 359. The slide therefore has to be repainted on top of a panel that hides
        // the layers below it.
        strip.AddRoundRect({0, 0, 450, 10}, 0, Color::Rgb(0xe0c040));
        DrawList list;
        list.layout = CentredLayout(400, 100, 400, 100);
        auto add = [&list](DrawItem::Kind kind, PixelRect rect, Rgba8 color) -> DrawItem& {
            return AddItem(list, kind, rect, color);
        };
        add(DrawItem::Kind::Fill, {0, 0, 400, 100}, {40, 60, 90, 255});
        add(DrawItem::Kind::Sprite, {-100, 20, 600, 60}, {}).sprite =
            MakeSprite("block", std::move(block));
        add(DrawItem::Kind::Sprite, {-100, 60, 600, 30}, {}).sprite =
            MakeSprite("stripes", std::move(stripes));
        add(DrawItem::Kind::Fill, {300, 50, 60, 45}, {10, 20, 30, 255});
        add(DrawItem::Kind::Sprite, {-100, 70, 600, 10}, {}).sprite =
            MakeSprite("strip", std::move(strip));
        HashDrawList(list);
        SurfaceTarget surface(kept);
        UiRenderer ui(surface);
        ui.SetPartialRedraw(true);
        ui.Draw(list);
        // Marks in the block above the stripes (left as they are: only the block's right
        // end moves there) and among the stripes (repainted with their band).
        Uint32* pixels = static_cast<Uint32*>(kept->pixels);
        const int row = kept->pitch / 4;
        // The mark at row 30 is in the block alone. The one at row 75 is in the stripes' band,
        // rows 60 to 89, and has to disappear with the first step.
        pixels[30 * row + 50] = pixels[75 * row + 50] = 0xFFFFFFFF;

        // Each step is drawn over the result of the one before, so an area missed once would still
        // show as a difference later on.
        for (int step = 1; step <= 3; ++step) {
            list.items[1].rect.x += 2;
            list.items[2].rect.x += 3;
            list.items[4].rect.x += 5;
            HashDrawList(list);
            ui.Draw(list);
            SurfaceTarget fresh(full);
            UiRenderer(fresh).Draw(list);
            // Only the mark in the block is left out of the comparison. The other one is not, so
            // if it survived, this would count a differing pixel.
            EXPECT_EQ(PixelsDiffering(kept, full, 50, 30), 0) << "step " << step;
            EXPECT_TRUE(IsColor(kept, 50, 30, {255, 255, 255})) << "step " << step;
        }
    }
    SDL_FreeSurface(kept);
    SDL_FreeSurface(full);
}

TEST_F(SceneTest, APartFilledImageInAPartialRedrawMatchesAFullDraw) {
    Place("back", {0, 0, 200, 100})->AddComponent<Image>().color = Color::Rgb(0x406040);
    Picture p;
    p.width = 100;
    p.height = 20;
    // Rounded ends give the picture soft corner pixels. Painting those twice in one partial redraw
    // would make them darker than in a full draw.
    p.AddRoundRect({0, 0, 100, 20}, 8, Color::Red());
    Image& face = Place("face", {50, 10, 100, 20})->AddComponent<Image>();
    face.sprite = MakeSprite("face", std::move(p));
    face.type = Image::Type::Filled;
    face.fillAmount = 0.3f;
    // Over the bar: a see-through band it must not be painted over, and a small mark whose
    // change alone repaints a piece of the bar (which must then stay inside that piece).
    Place("over", {90, 0, 20, 100})->AddComponent<Image>().color = Color::Rgb(0x2040c0, 0.5f);
    // Covers columns 60 to 69, which are filled at each amount used below, since the shortest fill
    // of 0.3 already reaches column 79.
    Image& mark = Place("mark", {60, 15, 10, 10})->AddComponent<Image>();

    OffscreenRenderer kept(200, 100, OffscreenRenderer::Backend::Compositor);
    kept.ui().SetPartialRedraw(true);
    ASSERT_NE(kept.Render(engine), nullptr);
    bool lit = false;
    // The fill ends at columns 95, 140, 140 and 110: it grows, stays and shrinks. In the repeated
    // step only the mark changes, so the bar is repainted just under the mark.
    for (float amount : {0.45f, 0.9f, 0.9f, 0.6f}) {
        face.fillAmount = amount;
        // The colour switches on each pass, so there is something to repaint even when the fill
        // stays the same.
        mark.color = (lit = !lit) ? Color::Rgb(0xffff00) : Color::Rgb(0x00ffff);
        SDL_Surface* partial = kept.Render(engine);
        OffscreenRenderer fresh(200, 100, OffscreenRenderer::Backend::Compositor);
        SDL_Surface* full = fresh.Render(engine);
        EXPECT_EQ(PixelsDiffering(partial, full), 0) << amount;
    }
}

TEST_F(SceneTest, AChangeUnderAnUnchangedOpaquePanelRepaintsOnlyWhatShows) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SurfaceTarget surface(target);
        UiRenderer ui(surface);
        ui.SetPartialRedraw(true);
        DrawList list;
        list.layout = CentredLayout(200, 100, 200, 100);
        auto fill = [&](PixelRect rect, Rgba8 color) {
            DrawItem& item = list.items.emplace_back();
            item.rect = rect;
            item.color = color;
        };
        fill({0, 0, 200, 100}, {40, 60, 40, 255});     // the sky
        fill({0, 20, 200, 40}, {200, 200, 255, 255});  // a scrolling layer
        fill({50, 0, 100, 100}, {10, 80, 30, 255});    // an opaque panel over its middle
        HashDrawList(list);
        ui.Draw(list);
        // The left edge goes to -4 while the right edge stays at 200, so the item changes but what
        // it covers of the window does not. The areas are expected to be cut to the window and
        // around the panel.
        list.items[1].rect.x -= 4;
        list.items[1].rect.w += 4;
        HashDrawList(list);
        std::vector<PixelRect> areas = ui.Draw(list);
        // The order in which the areas come back is not part of what is tested, so they are sorted
        // by their left edge, on a copy, before being compared.
        std::sort(areas.begin(), areas.end(), [](auto& a, auto& b) { return a.x < b.x; });
        ASSERT_EQ(areas.size(), 2u) << "either side of the panel";
        EXPECT_EQ(areas[0], (PixelRect{0, 20, 50, 40}));
        EXPECT_EQ(areas[1], (PixelRect{150, 20, 50, 40}));

        list.items[1].color = {255, 200, 200, 255};
        // Columns 60 to 139 lie inside the panel's 50 to 149. The draw that follows still has work
        // to do, because the layer leaves the places at either side. Only after it is the colour
        // change fully hidden.
        list.items[1].rect = {60, 20, 80, 40};  // now wholly under the panel
        HashDrawList(list);
        ui.Draw(list);
        list.items[1].color = {200, 255, 200, 255};
        HashDrawList(list);
        EXPECT_TRUE(ui.Draw(list).empty()) << "a change nobody can see paints nothing";
    }
    SDL_FreeSurface(target);
}

// ---- the draw list ----

TEST_F(SceneTest, ItemsOfAnObjectMarkedAmbientSaySo) {
    GameObject* layer = Place("layer", {0, 0, 200, 50});
    layer->AddComponent<Image>();
    layer->AddComponent<AmbientMotion>();
    Place("card", {10, 10, 30, 30})->AddComponent<Image>();
    DrawList list;
    // The items follow the order in which the objects were placed, so item 0 is the layer and item
    // 1 the card.
    BuildDrawList(engine, CentredLayout(200, 100, 200, 100), list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(list.items[0].ambient);
    EXPECT_FALSE(list.items[1].ambient);
}

// What moves besides the scenery and the idle loops shows in the lively hash: a looping
// flip-book's next picture or a scenery layer's step leave it as it was; the same flip-book
// played once, a moved card or a new text change it.
TEST_F(SceneTest, TheLivelyHashChangesWithMotionButNotWithSceneryOrIdleLoops) {
    SkeletonDataPtr data = TwoPictureSkeleton();
    GameObject* layer = Place("layer", {0, 0, 200, 50});
    layer->AddComponent<Image>();
    layer->AddComponent<AmbientMotion>();
    auto& skeleton = Place("dude", {100, 50, 40, 40})->AddComponent<SkeletonAnimation>();
    skeleton.skeletonData = data;
    skeleton.SetAnimation(0, "idle", true);
    GameObject* card = Place("card", {10, 60, 30, 30});
    card->AddComponent<Image>();
    Text& clock = Place("clock", {50, 60, 40, 30})->AddComponent<Text>();
    clock.text = "04:59";

    DrawList list;
    // Rebuilds the shared list on each call, so that after a call the test can still read the
    // other fields of the same build from it.
    auto lively = [&] {
        BuildDrawList(engine, CentredLayout(200, 100, 200, 100), list);
        return list.livelyHash;
    };
    const uint64_t still = lively();
    // The clock goes to 0.6, in the second half of the animation, so the picture really changes
    // from red to green.
    skeleton.Advance(0.6f);
    layer->rect().anchoredPosition.x -= 7;
    EXPECT_EQ(lively(), still) << "the idle loop's picture and the scenery";
    EXPECT_NE(list.hash, still);
    EXPECT_TRUE(list.items[1].loop);
    skeleton.SetAnimation(0, "idle", false);
    EXPECT_NE(lively(), still) << "a one-shot flip-book";
    // Sets the loop again and takes a new reference value, so the next comparison differs only by
    // the card's move and not by the change from one-shot to looping.
    skeleton.SetAnimation(0, "idle", true);
    const uint64_t looping = lively();
    card->rect().anchoredPosition.y -= 3;
    EXPECT_NE(lively(), looping) << "a card moved";
    // Read from the build that the line above has just made, so the card's move is already in it
    // and only the text differs next.
    const uint64_t moved = list.livelyHash;
    clock.text = "04:58";
    EXPECT_NE(lively(), moved) << "a text";
}

// A window that spaces its frames while only the idle loops change learns when the next
// picture of one is due: the sooner of two, the start over, a faster loop; never for a frozen,
// hidden or one-shot flip-book.
TEST_F(SceneTest, ALoopingFlipBookSaysWhenItsNextPictureIsDue) {
    auto& slow = Place("slow", {0, 0, 40, 40})->AddComponent<SkeletonAnimation>();
    auto& fast = Place("fast", {50, 0, 40, 40})->AddComponent<SkeletonAnimation>();
    for (SkeletonAnimation* s : {&slow, &fast}) {
        s->skeletonData = TwoPictureSkeleton();  // two pictures over a second
        s->SetAnimation(0, "idle", true);
    }
    // At four times the speed each picture lasts 0.5 / 4 = 0.125 seconds. This skeleton is never
    // advanced, so it is still at its start when it is shown.
    fast.GetCurrent(0)->timeScale = 4;
    fast.gameObject().SetActive(false);
    DrawList list;
    auto dueIn = [&] {
        BuildDrawList(engine, CentredLayout(200, 100, 200, 100), list);
        return list.loopPictureDueIn;
    };
    // Infinity stands for no picture due, so taking the smaller of several times needs no special
    // case.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float advance;
        bool fastShown, slowFrozen, slowOnce;
        float dueIn;
    };
    // The cases build on each other, as the slow skeleton's time adds up: 0.1 leaves 0.4 to the
    // change at 0.5, then 0.7 leaves 0.3 to the end of the loop, and 1.1 is 0.1 into the next
    // round. The last three add no time and change only the switches.
    const Case cases[] = {
        {"first picture", 0.1f, false, false, false, 0.4f},
        {"last picture: the start over", 0.6f, false, false, false, 0.3f},
        {"back at the first", 0.4f, false, false, false, 0.4f},
        {"a loop four times as fast", 0.f, true, false, false, 0.125f},
        {"frozen, the fast one hidden", 0.f, false, true, false, kNever},
        {"played once", 0.f, false, false, true, kNever},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slow.Advance(c.advance);
        fast.gameObject().SetActive(c.fastShown);
        slow.freeze = c.slowFrozen;
        slow.GetCurrent(0)->loop = !c.slowOnce;
        const float due = dueIn();
        // Infinity is compared for equality, since the difference of two infinities is not a
        // number that a tolerance could be applied to.
        if (c.dueIn == kNever)
            EXPECT_EQ(due, kNever);
        else
            EXPECT_NEAR(due, c.dueIn, 1e-4);
    }
}

TEST_F(SceneTest, AnAmbientLayerSlidingByFractionsOfAPixelKeepsItsSize) {
    GameObject* layer = Place("layer", {0, 0, 150.6f, 50});
    layer->AddComponent<Image>().sprite = SolidSprite("sky", Color::Rgb(0x2040c0));
    layer->AddComponent<AmbientMotion>();
    DrawList list;
    for (float x = 0; x < 2; x += 0.1f) {
        layer->rect().anchoredPosition.x = x;
        BuildDrawList(engine, CentredLayout(200, 100, 200, 100), list);
        ASSERT_EQ(list.items.size(), 1u);
        // The width is 150.6 rounded, whatever the position. Rounding the two edges separately
        // would make it flicker: at x 0.6 they round to 1 and 151, which is 150 wide, but at x 0
        // to 0 and 151. A changed size would also need an image of its own.
        EXPECT_EQ(list.items[0].rect.w, 151) << "at " << x;
    }
}

TEST_F(SceneTest, ControlsGetAStandInOnlyWhenNothingDrawsThem) {
    Place("bare", {0, 0, 50, 50})->AddComponent<Button>();
    GameObject* dressed = Place("dressed", {100, 0, 50, 50});
    dressed->AddComponent<Button>();
    GameObject* label = dressed->CreateChild("label");
    label->AddComponent<Text>().text = "OK";
    label->SetActive(false);  // graphics that are hidden still count as the control's own
    DrawList list;
    BuildDrawList(engine, CentredLayout(200, 100, 200, 100), list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Fill);
    // The button's y 0 to 49 is window rows 50 to 99, so the rectangle starts at row 50.
    EXPECT_EQ(list.items[0].rect, (PixelRect{0, 50, 50, 50}));
}

TEST_F(SceneTest, HashChangesExactlyWhenThePictureChanges) {
    GameObject* card = Place("card", {10, 10, 30, 30});
    Image& image = card->AddComponent<Image>();
    image.sprite = SolidSprite("red", Color::Red());
    Text& label = Place("label", {0, 0, 100, 20})->AddComponent<Text>();
    label.text = "12";
    const ScreenLayout layout = CentredLayout(200, 100, 200, 100);
    // Builds into a new list each time, so nothing from an earlier build can affect the hash.
    auto hash = [&] {
        DrawList list;
        BuildDrawList(engine, layout, list);
        return list.hash;
    };
    const uint64_t first = hash();
    EXPECT_EQ(hash(), first);
    // 10.2 still rounds to column 10. The next step brings it to 11.2, which rounds to 11 and must
    // change the hash.
    card->rect().anchoredPosition.x += 0.2f;  // rounds to the same pixels
    EXPECT_EQ(hash(), first);
    card->rect().anchoredPosition.x += 1.0f;
    const uint64_t moved = hash();
    EXPECT_NE(moved, first);
    image.color.a = 0.5f;
    EXPECT_NE(hash(), moved);
    image.color.a = 1;
    label.text = "13";
    EXPECT_NE(hash(), moved);
    label.text = "12";
    // Putting the old text back brings back the old hash, so it depends on the scene's present
    // state alone and not on how it got there.
    EXPECT_EQ(hash(), moved);
}

TEST_P(DrawTest, CacheKeepsOneTexturePerSpriteAndSizeWithinItsBudget) {
    SpritePtr sprite = SolidSprite("red", Color::Red());
    // The cards stand 5 pixels apart and overlap. Position has no part in the cached image, so all
    // 20 must share one.
    for (int i = 0; i < 20; ++i) {
        Place("card" + std::to_string(i), {float(i * 5), 0, 20, 30})->AddComponent<Image>().sprite =
            sprite;
    }
    Render();
    EXPECT_EQ(offscreen.ui().cachedTextures(), 1u) << "same sprite, same size: one texture";

    // A budget of 10 KB holds fewer than the 8 sizes below (each at least 2.4 KB).
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SurfaceTarget surface(target);
        UiRenderer small(surface, 10 * 1024);
        for (int size = 30; size < 38; ++size) {
            DrawList list;
            list.layout = CentredLayout(200, 100, 200, 100);
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = sprite;
            // Each height needs an image of its own, 20 * size * 4 bytes. The first four take 2400
            // + 2480 + 2560 + 2640 = 10080 of the 10240 bytes allowed, so the fifth has to push
            // something out.
            item.rect = {0, 0, 20, size};
            list.items.push_back(item);
            small.Draw(list);
            EXPECT_LE(small.cachedBytes(), 10u * 1024);
            // Making room must not throw out the image that was just drawn, so at least one
            // remains after each draw.
            EXPECT_GE(small.cachedTextures(), 1u);
        }
        EXPECT_LT(small.cachedTextures(), 8u);
    }
    SDL_FreeSurface(target);
}

// Draws nothing and keeps what each image or fill would cover (within the clip), as a GPU
// renderer's draw calls.
class CallRecordingTarget : public DrawTarget {
  public:
    int width() const override { return 200; }
    int height() const override { return 100; }
    // Keeps only the size and ignores the pixels, since the test looks at where things are drawn
    // and not at their colours.
    std::unique_ptr<TargetImage> MakeImage(const void*, int, int w, int h) override {
        auto image = std::make_unique<TargetImage>();
        image->w = w;
        image->h = h;
        return image;
    }
    void Clear() override {}
    // A null clip means the whole target. The clip is copied, so the caller's rectangle need not
    // outlive the call.
    void SetClip(const PixelRect* clip) override {
        clip_ = clip ? *clip : PixelRect{0, 0, 200, 100};
    }
    void Fill(const PixelRect& rect, Rgba8) override { Record(rect); }
    void Draw(const TargetImage&, const PixelRect& to, Rgba8, bool, bool) override { Record(to); }
    std::vector<PixelRect> calls;

  private:
    void Record(const PixelRect& r) {
        // Records the part of the rectangle inside the clip. A call that falls wholly outside is
        // still recorded, with no or negative width or height, so a needless draw call shows up in
        // the comparison too.
        const int x0 = std::max(r.x, clip_.x), y0 = std::max(r.y, clip_.y);
        const int x1 = std::min(r.x + r.w, clip_.x + clip_.w),
                  y1 = std::min(r.y + r.h, clip_.y + clip_.h);
        calls.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    PixelRect clip_{0, 0, 200, 100};
};

TEST(RendererTargetTest, AnItemUnderLaterOpaqueItemsIsDrawnOnlyWhereItShows) {
    // Made at 40 x 60, the size it is drawn at, and opaque all over, so a card hides whatever is
    // fully under it.
    const SpritePtr card = SolidSprite("card", Color::Rgb(0xf0f0f0), 40, 60);
    DrawList list;
    list.layout = CentredLayout(200, 100, 200, 100);
    auto add = [&](PixelRect rect, uint8_t alpha = 255) {
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.sprite = card;
        item.rect = rect;
        item.color.a = alpha;
        list.items.push_back(item);
    };
    // A plain fill over the whole target. It is drawn once in full, since the cards hide only
    // parts of it.
    DrawItem felt;
    felt.rect = {0, 0, 200, 100};
    list.items.push_back(felt);
    add({10, 10, 40, 60});  // under the next two
    add({10, 10, 40, 60});  // under the next
    add({10, 10, 40, 60});  // the top of the stack
    add({60, 10, 40, 60});  // half under the next: its left half drawn
    add({80, 10, 40, 60});
    add({130, 10, 40, 60});  // under a see-through card: drawn
    add({130, 10, 40, 60}, 128);
    HashDrawList(list);
    CallRecordingTarget target;
    UiRenderer ui(target);
    ui.Draw(list);
    // Six calls for eight items: the two lower cards of the stack are skipped, and the
    // half-covered one is cut to columns 60 to 79. The last two are equal because a card with
    // alpha 128 hides nothing, so the one beneath is drawn whole.
    const std::vector<PixelRect> drawn = {{0, 0, 200, 100}, {10, 10, 40, 60},  {60, 10, 20, 60},
                                          {80, 10, 40, 60}, {130, 10, 40, 60}, {130, 10, 40, 60}};
    EXPECT_EQ(target.calls, drawn);
}

TEST_F(SceneTest, ALargeWindowKeepsEveryPictureAFrameDrawsAsTheFramesGoOn) {
    // Ten 32 x 32 pictures (40 KB) each frame, and a new one at the front of every frame (a
    // clock's text, say): beyond the 16 KB budget of a window of kBudgetPixels, within the
    // budget of a window four times that size.
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 10; ++i)
        sprites.push_back(SolidSprite("p" + std::to_string(i), Color::Rgb(0x102030 * i), 32, 32));
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, 2160, 3840, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SurfaceTarget surface(target);
        // The second argument is the base budget in bytes. A frame needs 10 * 32 * 32 * 4 = 40960
        // bytes for the lasting pictures and 256 for the new one, well over 16 KB but under the 64
        // KB that four times the window allows.
        UiRenderer ui(surface, 16 * 1024);
        DrawList list;
        list.layout = CentredLayout(2160, 3840, 2160, 3840);
        auto frame = [&](int n) {
            list.items.clear();
            DrawItem news;
            news.kind = DrawItem::Kind::Sprite;
            // A new sprite is made for each frame, so its image can't be in the cache yet. It is
            // drawn before the others, and making room for it must not push out pictures that the
            // same frame still needs.
            news.sprite = SolidSprite("new" + std::to_string(n), Color::White(), 8, 8);
            news.rect = {0, 0, 8, 8};
            list.items.push_back(news);
            for (size_t i = 0; i < sprites.size(); ++i) {
                DrawItem item = news;
                item.sprite = sprites[i];
                item.rect = {int(i) * 40, 100, 32, 32};
                list.items.push_back(item);
            }
            HashDrawList(list);
            ui.Draw(list);
        };
        frame(0);
        // Counted after the first frame, which has to make all eleven images. From here on the ten
        // lasting ones should come from the cache.
        const uint64_t made = ui.imagesMade();
        for (int n = 1; n <= 5; ++n) frame(n);
        // Five more frames may add exactly five images. If one of the ten had been dropped and
        // made again, the count would be higher.
        EXPECT_EQ(ui.imagesMade(), made + 5) << "only each frame's new picture was made";
    }
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace quorvell
