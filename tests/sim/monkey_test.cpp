// Random play: its checks fire on a planted fault of each kind, the scenario it writes replays
// the run, and the real game plays clean.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "board/board.h"
#include "hud/board_hud.h"
#include "hud/score_board.h"
#include "platform/graphics.h"
#include "platform/sdk.h"
#include "screens/popup_manager.h"
#include "sim/monkey.h"
#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

// A hand being played on the screen (not one left behind under the main screen, nor the
// analyser's line being watched: the checks leave a watched line's score alone).
QuorvellSolitaire* BoardInPlay(Host& host) {
    auto* board = host.engine().FindComponent<QuorvellSolitaire>();
    return board && board->cards && !board->ended() && !board->watching() &&
                   board->gameObject().activeInHierarchy()
               ? board
               : nullptr;
}

// A fault planted once, at the first event from `from` on where `plant` says it took.
struct Plant {
    const char* invariant;
    std::function<bool(Host&)> plant;
};

const Plant kPlants[] = {
    {"cards",
     [](Host& host) {
         auto* board = BoardInPlay(host);
         if (!board || board->stashedCards.empty()) return false;
         board->deckCards.push_back(board->stashedCards.back());  // one card in two places
         return true;
     }},
    {"score",
     [](Host& host) {
         auto* board = BoardInPlay(host);
         // Between moves, and a frame with no tap in it, so that no award comes in the same
         // frame and hides the fall.
         if (!board || board->state().score.Value() == 0 || !board->NothingInFlight()) return false;
         board->EditHand([](HandState& s) { s.score.Set(s.score.Value() - 5); });
         host.Frames(1);
         return true;
     }},
    {"display",
     [](Host& host) {
         auto* board = BoardInPlay(host);
         auto* hud = board ? board->gameObject().GetComponent<BoardHud>() : nullptr;
         if (!board || !board->NothingInFlight() || !hud || !hud->scoreBoard) return false;
         hud->scoreBoard->scoreText->text = "99999";
         host.Frames(1);  // before a move's count-up could write over it
         return true;
     }},
    {"errors",
     [](Host& host) {
         host.engine().log().Error("planted");
         return true;
     }},
    {"reports",
     [](Host& host) {
         host.engine().sdks().tournament->ReportFinalScore(100);  // with no match
         return true;
     }},
    {"results",
     // The results of an ended hand closed for a frame, then opened again.
     [](Host& host) {
         auto* board = host.engine().FindComponent<QuorvellSolitaire>();
         if (!board || !board->ended() || !host.engine().Find("GameOver")) return false;
         PopupManager::instance()->ClosePopup();
         host.Frames(1);
         PopupManager::instance()->OpenGameOverPopup(board->GenerateResponse());
         return true;
     }},
};

class PlantedFault : public ::testing::TestWithParam<Plant> {};

TEST_P(PlantedFault, IsFoundWithTheEventAndTheInvariant) {
    const Plant& plant = GetParam();
    const long from = 40;
    long plantedAt = 0;
    MonkeyOptions options;
    options.seed = 6;
    options.events = 3000;
    options.afterEvent = [&](Host& host, long event) {
        // The results fault needs an ended hand: bring one about.
        if (std::string(plant.invariant) == "results" && event == from)
            if (auto* board = BoardInPlay(host)) board->EndGame(true);
        if (event >= from && !plantedAt && plant.plant(host)) plantedAt = event;
    };
    const MonkeyRun run = RunMonkey(options);
    ASSERT_NE(plantedAt, 0) << "the fault was never planted";
    ASSERT_TRUE(run.failure) << "not found";
    EXPECT_EQ(run.failure->invariant, plant.invariant) << run.failure->detail;
    EXPECT_GE(run.failure->event, plantedAt) << "found after it was planted";
    EXPECT_LE(run.failure->event, plantedAt + 60) << "and soon";
    EXPECT_EQ(run.events, run.failure->event) << "the run stops there";
}

INSTANTIATE_TEST_SUITE_P(Monkey, PlantedFault, ::testing::ValuesIn(kPlants),
                         [](const auto& info) { return std::string(info.param.invariant); });

TEST(Monkey, TheSameSeedPlaysTheSameRunAndItsRecordingReplaysIt) {
    MonkeyOptions options;
    options.seed = 11;
    options.events = 150;
    std::ostringstream recording;
    const MonkeyRun first = RunMonkey(options, &recording);
    const MonkeyRun again = RunMonkey(options);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_EQ(first.gameTime, again.gameTime);
    EXPECT_GT(first.hands, 0);

    // The recording, with a dump at its end, reaches the same frame.
    std::istringstream in(recording.str() + "{\"dump\": \"end\"}\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunScenario(in, {}, out, err), 0) << err.str();
    const Json end = Json::parse(out.str());
    EXPECT_EQ(end["frame"], first.frames);
    EXPECT_EQ(end["errors"], Json::array());
}

// The real game, as scripts/test runs it under the sanitizers: a few seeds, a bounded run each.
class CleanRun : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CleanRun, FindsNothing) {
    MonkeyOptions options;
    options.seed = GetParam();
    options.events = 800;
    const MonkeyRun run = RunMonkey(options);
    EXPECT_FALSE(run.failure) << "seed " << options.seed << ", event " << run.failure->event << ": "
                              << run.failure->invariant << ": " << run.failure->detail;
    EXPECT_EQ(run.events, options.events);
    EXPECT_GT(run.hands, 0);
}

INSTANTIATE_TEST_SUITE_P(Monkey, CleanRun, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace quorvell::sim
