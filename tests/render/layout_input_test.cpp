// Where the engine's screen sits in the window, and SDL events as engine pointers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/sdl/input.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/system_locale.h"

namespace quorvell {
namespace {

TEST(ScreenLayoutTest, TheEngineScreenIsTheWholeWindowWhateverItsShape) {
    // The window lays out like the headless host: no upright column inside a wide window.
    struct Case {
        int w, h;
        PixelRect screen;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {960, 540, {0, 0, 960, 540}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {600, 600, {0, 0, 600, 600}},
        {0, 0, {0, 0, 1, 1}},  // a minimised window still has a screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(LayoutForWindow(c.w, c.h).screen, c.screen);
    }
}

// The visible area is 304 pixels wide in a 960 pixel window, so it starts at (960 - 304) / 2 =
// 328. Window y grows downwards and screen y upwards, which is why the window's top row comes back
// as 540 and its bottom edge as 0.
TEST(ScreenLayoutTest, WindowPointsMapIntoTheCentredAreaWithYUp) {
    // A frame drawn while a new screen size waits for the next step: x 328..632.
    const ScreenLayout layout = CentredLayout(960, 540, 304, 540);
    const Vec2 topLeft = WindowToScreen(layout, {328, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 540);
    const Vec2 bottomRight = WindowToScreen(layout, {632, 540});
    EXPECT_FLOAT_EQ(bottomRight.x, 304);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // A point in the bar is not clamped to the edge: 100 - 328 gives -228, so a caller can tell
    // that it lies outside.
    EXPECT_LT(WindowToScreen(layout, {100, 270}).x, 0) << "the black bar is outside the screen";

    // And back: a screen rectangle lands where a point inside it maps from.
    const PixelRect r = ScreenToWindow(layout, {10, 20, 100, 50});
    // The rectangle's top edge in the screen is 20 + 50 = 70, and 540 - 70 = 470 is its first
    // window row; its left edge is 328 + 10 = 338.
    EXPECT_EQ(r, (PixelRect{338, 470, 100, 50}));
    // One pixel in from the corner keeps the check off the rectangle's edges: (339, 471) maps to
    // (11, 69), within 10..110 and 20..70.
    const Vec2 inside = WindowToScreen(layout, {float(r.x) + 1, float(r.y) + 1});
    EXPECT_TRUE((Rect{10, 20, 100, 50}).Contains(inside));
}

// Edges have to be rounded, and the width taken from the rounded edges. Here the shared edge is
// 30.7 and rounds to 31; rounding position and width apart would end the first rectangle at 10 +
// 20 = 30 and leave a one pixel gap.
TEST(ScreenLayoutTest, NeighbouringRectanglesStayNeighboursAfterRounding) {
    const ScreenLayout layout = CentredLayout(100, 100, 100, 100);
    const PixelRect a = ScreenToWindow(layout, {10.4f, 0, 20.3f, 10});
    const PixelRect b = ScreenToWindow(layout, {30.7f, 0, 20, 10});
    EXPECT_EQ(a.x + a.w, b.x);
    // Coordinates far beyond the range of an int must still not give a negative width; the exact
    // result is left open.
    const PixelRect wild = ScreenToWindow(layout, {1e30f, -1e30f, 1e30f, 5});
    EXPECT_GE(wild.w, 0);
}

TEST(ScreenLayoutTest, ASlidingRectangleKeepsItsSizeAndMeetsItsTwinWithoutAGap) {
    // A layer 2730.67 pixels wide in two copies side by side, slid a fifth of a pixel at a
    // time: rounding each edge alone would make it 2730 or 2731 pixels wide by turns.
    const ScreenLayout layout = CentredLayout(1440, 2560, 1440, 2560);
    // The integer product 2048 * 1440 is divided as a float, so the fraction survives: 2730.67.
    const float width = 2048 * 1440 / 1080.f;
    // Steps of 0.2 carry the left edge through many fractions of a pixel, on both sides of the
    // point where its rounding changes.
    for (float x = -100; x < -90; x += 0.2f) {
        const PixelRect first = ScreenToWindowKeepingSize(layout, {x, 0, width, 1444.2f});
        const PixelRect second = ScreenToWindowKeepingSize(layout, {x + width, 0, width, 1444.2f});
        // The size is rounded up by itself, whatever the position: 2730.67 becomes 2731 and 1444.2
        // becomes 1445. Only the position follows x, to the nearest pixel.
        EXPECT_EQ(first.w, 2731) << "at " << x;
        EXPECT_EQ(first.h, 1445) << "at " << x;
        EXPECT_EQ(first.x, int(std::floor(x + 0.5f))) << "at " << x;
        // Rounding the width up is what closes the seam. With x near -99.4 the first copy starts
        // at -99 and ends at 2632, while the second starts at 2631, one pixel of overlap; with x
        // at -100 both meet at 2631.
        EXPECT_GE(first.x + first.w, second.x) << "no gap between the copies at " << x;
        EXPECT_LE(first.x + first.w, second.x + 1) << "at most a pixel of overlap at " << x;
    }
    // Plain rounding up would turn 100.0001 into 101, so a tiny excess has to be ignored before
    // the size is raised.
    EXPECT_EQ(ScreenToWindowKeepingSize(layout, {0.3f, 0, 100.0001f, 10}).w, 100)
        << "a rounding error above a whole size stays that size";
    EXPECT_GE(ScreenToWindowKeepingSize(layout, {1e30f, -1e30f, 1e30f, 5}).w, 0);
}

// ---- input ----

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    // The left button is marked as held even when no press came before, so a test that expects
    // such a motion to be dropped shows that the translator goes by the presses it has seen.
    e.motion.state = SDL_BUTTON_LMASK;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in pixels. The default touch
// device is an ordinary one, distinct from SDL_MOUSE_TOUCHID, which marks touches made up from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// One translator lives through a whole test, so a press in one call can be ended in a later one.
// The window and layout are read at each call, and a test may replace them before it translates
// anything.
class InputTest : public ::testing::Test {
  protected:
    // Events that yield no pointer leave no entry, so the size of the result counts what got
    // through.
    std::vector<ScreenPointer> Translate(const std::vector<SDL_Event>& events) {
        std::vector<ScreenPointer> out;
        for (const SDL_Event& e : events)
            if (auto p = input.Translate(e, window, layout)) out.push_back(*p);
        return out;
    }

    PointerInput input;
    // The size in points comes first, then the size in pixels; they are equal here, so one point
    // is one pixel.
    WindowMetrics window{100, 200, 100, 200};
    ScreenLayout layout = LayoutForWindow(100, 200);
};

TEST_F(InputTest, MouseClickIsOnePointerZeroDownUpPairInScreenPixelsYDown) {
    const auto events = Translate({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
                                   MouseButton(SDL_MOUSEBUTTONUP, 30, 40)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].phase, PointerPhase::Drag);
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    for (const ScreenPointer& e : events) EXPECT_EQ(e.id, 0);
    // A mouse position names a whole pixel and is taken at its centre, hence 10 becomes 10.5.
    EXPECT_FLOAT_EQ(events[0].x, 10.5f);
    EXPECT_FLOAT_EQ(events[0].y, 20.5f);
}

TEST_F(InputTest, TouchTapIsCountedOnceEvenWithSdlsMouseCopies) {
    // What SDL delivers for one finger tap: the finger events and mouse copies of them.
    const auto events = Translate({
        Finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID),
        MouseMotion(50, 50, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 4, 0.5f, 0.25f),
        MouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID),
    });
    // Five events go in and two come out: the copies carry SDL_TOUCH_MOUSEID and are dropped. The
    // fractions scale by the window, 0.5 * 100 and 0.25 * 200, with no half pixel added. Finger
    // ids are shifted by one because 0 is the mouse's pointer.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
    EXPECT_EQ(events[0].id, 5) << "finger id + 1";
    EXPECT_FLOAT_EQ(events[0].x, 50);
    EXPECT_FLOAT_EQ(events[0].y, 50);
}

// The order matters: the right button's press comes just before the left button's release, so it
// must not be remembered as the press which that release ends.
TEST_F(InputTest, EventsThatAreNotAPointerOfOursAreDropped) {
    const auto events = Translate({
        MouseMotion(5, 5),                                            // no button held
        MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),  // another button
        MouseButton(SDL_MOUSEBUTTONUP, 5, 5),                         // up without down
        Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),     // touch copy of mouse
        [] {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            return e;
        }(),
    });
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, HighDpiAndCentredAreaMapping) {
    // A window of 480 x 270 points drawn at 960 x 540 pixels, a narrower screen centred.
    window = {480, 270, 960, 540};
    layout = CentredLayout(960, 540, 304, 540);
    const auto events = Translate(
        {MouseButton(SDL_MOUSEBUTTONDOWN, 240, 0), MouseButton(SDL_MOUSEBUTTONUP, 240, 0)});
    ASSERT_EQ(events.size(), 2u);
    // The half pixel is added in points, before scaling: (240 + 0.5) * 2 = 481, less the area's
    // left edge at 328. In the same way y is (0 + 0.5) * 2 = 1.
    EXPECT_FLOAT_EQ(events[0].x, 481 - 328);
    EXPECT_FLOAT_EQ(events[0].y, 1);
}

TEST_F(InputTest, TapAndClickEachPressAButtonExactlyOnce) {
    EngineOptions options;
    options.screenWidth = 100;
    options.screenHeight = 200;
    Engine engine(options);
    GameObject* object = engine.CreateObject("button");
    object->rect().sizeDelta = {100, 200};
    object->AddComponent<Image>();
    int clicks = 0;
    object->AddComponent<Button>().onClick = [&] { ++clicks; };
    // Press and release are both fed before the single Frame, so a click that starts and ends
    // within one frame has to count.
    auto deliver = [&](const std::vector<SDL_Event>& events) {
        for (const ScreenPointer& e : Translate(events)) engine.input().Feed(e);
        engine.input().Frame(1 / 60.f);
    };
    deliver({MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100), MouseButton(SDL_MOUSEBUTTONUP, 50, 100)});
    EXPECT_EQ(clicks, 1);
    deliver({Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f),
             MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID),
             Finger(SDL_FINGERUP, 0, 0.5f, 0.5f),
             MouseButton(SDL_MOUSEBUTTONUP, 50, 100, SDL_TOUCH_MOUSEID)});
    // The count runs on from the mouse click: 2 means the tap added one, and 3 would mean its
    // mouse copies had clicked too.
    EXPECT_EQ(clicks, 2);
}

TEST(SystemLocaleTest, LanguageCodesInEngineNumbering) {
    struct Case {
        const char* code;
        int engine;
    };
    // Both separators and either case are accepted. A three-letter code is not cut to two letters:
    // "eng" gives 42, the same as "it" and a null code, and not the 10 of "en".
    const Case cases[] = {{"nl", 9},     {"en", 10}, {"en_GB", 10}, {"fr", 14},
                          {"de-AT", 15}, {"es", 34}, {"ES", 34},    {"it", 42},
                          {"eng", 42},   {"", 42},   {nullptr, 42}};
    for (const Case& c : cases)
        EXPECT_EQ(EngineLanguageFromCode(c.code), c.engine) << (c.code ? c.code : "null");
}

}  // namespace
}  // namespace quorvell
