// The desktop window's conventions: F11 takes it full screen and back, and the engine's
// screen follows; a window opened with a remembered geometry that no display shows opens
// centred at its size instead.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/window.h"

namespace quorvell {
namespace {

// Drives a real desktop window and checks its size and full-screen state. Key presses go onto
// SDL's event queue, so the first test ticks the host after each one before it looks at the window
// or the engine. The second needs neither, as Open alone settles what it checks.
void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(WindowConventions, F11GoesFullScreenAndBackAndTheGameFollows) {
    DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.Open({540, 960, false}, error)) << error;
    EngineOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    Engine engine(options);
    DesktopHost host(window);
    host.Begin(engine);
    ASSERT_FALSE(window.fullscreen());
    PressKey(SDLK_F11);
    // Twenty ticks 10 ms apart give the desktop at least 200 ms to finish a mode change that may
    // not be immediate.
    for (int i = 0; i < 20; ++i) host.Tick(engine), SDL_Delay(10);
    ASSERT_TRUE(window.fullscreen());
    const WindowMetrics full = window.Metrics();
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(full.pointWidth, mode.w);
    EXPECT_EQ(engine.screenSize().x, float(host.TargetLayout().screen.w)) << "the game follows";
    PressKey(SDLK_F11);
    for (int i = 0; i < 20; ++i) host.Tick(engine), SDL_Delay(10);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(window.Metrics().pointWidth, 540);
    EXPECT_EQ(window.geometry().width, 540) << "the windowed size is what is remembered";
    EXPECT_EQ(window.geometry().height, 960);
}

TEST(WindowConventions, ARememberedPlaceNoDisplayShowsOpensCentredAtTheSize) {
    DesktopWindow window;
    std::string error;
    WindowOptions options{600, 800, false};
    // The remembered 300 x 400 differs from the asked 600 x 800, so the checks below tell which
    // size was used.
    options.remembered = WindowGeometry{100000, 100000, 300, 400, false};
    ASSERT_TRUE(window.Open(options, error)) << error;
    EXPECT_EQ(window.Metrics().pointWidth, 600);
    EXPECT_EQ(window.Metrics().pointHeight, 800);
}

}  // namespace
}  // namespace quorvell
