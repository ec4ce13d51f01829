// The start of the game and the end of a match: a launch through the loading scene (a device
// whose privacy choice is stored) until the main screen shows, and one results popup of a
// match closed with its score report and scoreboard entry.
#include <benchmark/benchmark.h>

#include "flow/tournament_manager.h"
#include "platform/local_services.h"
#include "rules/move_records.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/hand.h"
#include "sim/host.h"

namespace quorvell {
namespace {

// Engine time of the frames is not wall time: the loader's counters need some 50 frames.
void BM_LaunchThroughTheLoaderToTheMainScreen(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        sim::Host host;
        host.settings().SetInt(LocalPublisherSdk::kConsentKey, 1);
        host.Launch({});
        while (!ScreenManager::instance() || ScreenManager::instance()->LastScreenName.empty())
            host.Frames(1);
        frames = host.engine().frame();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchThroughTheLoaderToTheMainScreen)->Unit(benchmark::kMillisecond);

void BM_MatchResultsOpenAndClose(benchmark::State& state) {
    sim::Host host;
    host.settings().SetInt("tutorial", 1);
    sim::LaunchGameScene(host);
    TournamentManager::LaunchLobby();
    host.engine().sdks().DeliverMatch({0.5f, {true, 1.5f}, 42});
    host.Frames(30);
    ResponseData hand;
    hand.gameType = int(Constants::GameType::MultiPlay);
    hand.moveEndState.score = 640;
    hand.moveEndState.date = "30/12/2026";
    for (auto _ : state) {
        PopupManager::instance()->OpenGameOverPopup(hand);
        host.Frames(1);
        // Closed by hand (no report, the board stays); the template's instance is freed, as
        // every opening makes a new one.
        PopupManager* popups = PopupManager::instance();
        popups->CloseGameOverPopup();
        host.engine().Destroy(popups->LastPopup.get());
        host.Frames(1);
    }
}
BENCHMARK(BM_MatchResultsOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvell
