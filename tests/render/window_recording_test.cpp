// A match played in the window, through the window's own input path (SDL mouse events), is
// recorded as it runs; the recording verifies, and a higher claim does not.
#include <gtest/gtest.h>

#include <sstream>

#include "content/content.h"
#include "platform/engine.h"
#include "platform/local_services.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/window.h"
#include "sim/recorder.h"
#include "sim/verify.h"

namespace quorvell {
namespace {

// Plays a scripted match by queuing left-button events at fixed points while the host runs the
// engine, with a recorder attached from before launch. The recording is collected in a string
// stream and then goes through the verifier twice: once as written, where the replayed report must
// equal the live one, and once with the reported figure raised by one.
void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

TEST(WindowRecording, AMatchPlayedInTheWindowVerifies) {
    DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.Open({540, 960, false}, error)) << error;
    const WindowMetrics metrics = window.Metrics();
    // The click points below are fixed for a window 540 points wide, so any other size stops the
    // test here.
    ASSERT_EQ(metrics.pointWidth, 540);

    auto settings = std::make_shared<MemorySettingsStore>();
    settings->SetInt("tutorial", 1);
    EngineOptions options;
    options.settings = settings;
    options.seed = 8;
    options.screenWidth = metrics.pixelWidth;
    options.screenHeight = metrics.pixelHeight;
    // The engine's clock and the date text given to the recorder come from one value, so the two
    // agree.
    const sim::RecordedDate date = sim::RecordableDate(LocalClock::System());
    options.clock = date.clock;

    std::ostringstream file;
    std::string recording;
    int reported = -1;
    {
        DesktopHost host(window);
        auto engine = std::make_unique<Engine>(options);
        // Declared after the engine it attaches to, the recorder is destroyed first; the stream it
        // writes to outlives both.
        sim::Recorder recorder(file);
        sim::LaunchOptions launch;
        launch.width = options.screenWidth;
        launch.height = options.screenHeight;
        launch.seed = options.seed;
        launch.language = options.systemLanguage;
        recorder.Begin(*settings, launch, date.text);
        recorder.Attach(*engine);
        content::Launch(*engine, 0);

        // Where the screens put their controls in a 540 x 960 window: the consent's Accept,
        // Play, the lobby's cash match, then the uncovered cards and the deck, the pause
        // button, End Game and the results' OK.
        int frame = 0;
        host.Run(*engine, 1560, [&](Engine&) {
            ++frame;
            if (frame == 90) Click(270, 562);
            if (frame == 300) Click(270, 315);
            if (frame == 360) Click(270, 585);
            // One click every 20 frames, from frame 460 to 1160. Frame 460 gives 23 % 8 = 7, the
            // deck; 480 gives 0, the card at x = 63; 600 gives 6, the one at x = 477; then the
            // deck again.
            if (frame >= 450 && frame < 1170 && frame % 20 == 0) {
                const int target = (frame / 20) % 8;
                if (target < 7)
                    Click(63 + 69 * target, 400);
                else
                    Click(225, 650);
            }
            if (frame == 1200) Click(503, 37);
            if (frame == 1260) Click(180, 699);
            if (frame == 1500) Click(270, 662);
        });
        recorder.Finish();
        const auto& reports = engine->sdks().localTournament()->reports();
        ASSERT_EQ(reports.size(), 1u) << "the match was reported";
        // Copied out as a plain int, since the engine behind the reference is gone after this
        // scope.
        reported = reports[0];
        engine->Quit();
    }
    recording = file.str();
    EXPECT_NE(recording.find("{\"privacy\":true}"), std::string::npos);
    EXPECT_NE(recording.find("\"phase\":\"down\""), std::string::npos);

    std::istringstream in(recording);
    std::ostringstream out, err;
    ASSERT_EQ(sim::Verify(in, out, err), 0) << err.str() << out.str();
    const sim::Json verdict = sim::Json::parse(out.str());
    EXPECT_EQ(verdict["reports"], sim::Json::array({reported}));

    const std::string claim = "# reported " + std::to_string(reported);
    std::string higher = recording;
    // Only the claim changes, say from 145 to 146, while the recorded input stays the same. Were
    // the claim line absent, find would give npos and replace would throw, failing the test.
    higher.replace(higher.find(claim), claim.size(), "# reported " + std::to_string(reported + 1));
    std::istringstream cheat(higher);
    std::ostringstream out2, err2;
    EXPECT_EQ(sim::Verify(cheat, out2, err2), 1);
}

}  // namespace
}  // namespace quorvell
