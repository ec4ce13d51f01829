// The window going away (focus lost, minimised, hidden) pauses a hand in play as its pause
// control does, once however many of those events come, and the clock then stands until the
// player resumes; a recording holds the going away as one input.
#include <gtest/gtest.h>

#include <sstream>

#include "content/content.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/window.h"
#include "screens/screen_manager.h"
#include "sim/recorder.h"
#include "sim/screens_commands.h"

namespace quorvell {
namespace {

void PushWindowEvent(DesktopWindow& window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window.window());
    SDL_PushEvent(&e);
}

void PushEscape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
}

TEST(WindowAway, GoingAwayPausesTheHandUntilThePlayerResumes) {
    DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.Open({540, 960, false}, error)) << error;
    const WindowMetrics metrics = window.Metrics();
    auto settings = std::make_shared<MemorySettingsStore>();
    settings->SetInt("tutorial", 1);
    EngineOptions options;
    options.settings = settings;
    options.screenWidth = metrics.pixelWidth;
    options.screenHeight = metrics.pixelHeight;

    DesktopHost host(window);
    Engine engine(options);
    // Run counts frames from the host's first.
    auto frames = [&](int n) { host.Run(engine, host.framesRun() + n); };
    std::ostringstream file;
    sim::Recorder recorder(file);
    sim::LaunchOptions launch;
    launch.width = metrics.pixelWidth;
    launch.height = metrics.pixelHeight;
    recorder.Begin(*settings, launch, "2026-12-30T10:00:00+01:00");
    recorder.Attach(engine);
    content::Launch(engine, 1);
    frames(3);
    ScreenManager::instance()->gameType = Constants::GameType::SinglePlay;
    ScreenManager::instance()->OpenGameScreen();
    frames(60);
    Timer* timer = engine.FindComponent<Timer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isPlaying);

    auto popups = [&] { return sim::ShownPopupsJson(engine); };
    const sim::Json pause = sim::Json::array({"Pause"});
    // Focus lost, then minimised: one pause.
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    frames(3);
    EXPECT_EQ(popups(), pause);
    EXPECT_FALSE(timer->isPlaying);
    const float left = timer->TimerTime();
    frames(120);
    EXPECT_EQ(timer->TimerTime(), left) << "the clock stands while the player is away";

    // Back, and resumed by the back key: the clock runs; hidden later, it pauses again.
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    PushEscape();
    frames(3);
    EXPECT_EQ(popups(), sim::Json::array());
    EXPECT_TRUE(timer->isPlaying);
    PushWindowEvent(window, SDL_WINDOWEVENT_HIDDEN);
    frames(3);
    EXPECT_EQ(popups(), pause);

    recorder.Finish();
    const std::string recording = file.str();
    size_t aways = 0;
    for (size_t at = recording.find("{\"away\":true}"); at != std::string::npos;
         at = recording.find("{\"away\":true}", at + 1))
        ++aways;
    EXPECT_EQ(aways, 2u) << recording.substr(0, 2000);
    engine.Quit();
}

}  // namespace
}  // namespace quorvell
