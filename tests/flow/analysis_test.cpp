// The deal analyser on the results of a hand: what it shows while it works and once it has,
// its line played on the board for the player to watch, and what ends them: leaving, the
// popup closing early, the countdown of a match.
#include <gtest/gtest.h>

#include "analysis/line_replay.h"
#include "board/board.h"
#include "board/line_replay.h"
#include "flow/deal_analysis.h"
#include "flow/game_over.h"
#include "flow/hand_ledger.h"
#include "flow/tournament_manager.h"
#include "flow_fixture.h"

namespace quorvell {
namespace {

using GameType = Constants::GameType;
// Frames of 1/60 s until the analysis has spent its budget, and a few more.
constexpr int kAnalysisFrames =
    static_cast<int>(DealAnalysis::kBudget / DealAnalysis::kSlice) + 5;

class AnalysisTest : public FlowTest {
  protected:
    void SetUp() override {
        host.settings().SetInt("tutorial", 1);
        LaunchGame();
    }
    QuorvellSolitaire& Board() { return *engine().FindComponent<QuorvellSolitaire>(); }
    // The hand on the game screen ended from the pause popup: its results open at once.
    void EndHand() {
        Press("PauseButton");
        host.Frames(1);
        Press("EndGameButton");
        host.Frames(2);
    }
    DealAnalysis* Analysis() { return engine().FindComponent<DealAnalysis>(); }
    std::string Caption() { return Analysis()->caption->text; }
    std::string Value() { return Analysis()->value->text; }
    size_t LedgerLines() { return ReadHandStatistics(engine()).practice.played; }
};

TEST_F(AnalysisTest, APracticeHandsResultsShowTheBestFoundAndItsLinePlaysToThatScore) {
    Press("PracticeButton");
    host.Frames(2);
    const Deal deal = Board().state().deal;
    EndHand();
    ASSERT_TRUE(Shown("GameOver"));
    ASSERT_NE(Analysis(), nullptr);
    EXPECT_EQ(Caption(), "Analysing this deal\u2026");
    EXPECT_EQ(Value(), "");
    EXPECT_FALSE(Shown("WatchLineButton"));

    host.Frames(kAnalysisFrames);
    const analysis::Analysis& found = *Analysis()->result();
    EXPECT_EQ(Caption(), "Best found for this deal") << "the budget is spent, nothing proved";
    EXPECT_EQ(Value(), std::to_string(found.score));
    EXPECT_GT(found.score, 5000);
    EXPECT_TRUE(Shown("WatchLineButton"));
    const std::string best = host.settings().GetString("BESTSTATS");
    const size_t ledger = LedgerLines();

    // Watched: the line plays on the board at its pace and scores what the analyser said.
    Press("WatchLineButton");
    EXPECT_TRUE(Board().watching());
    EXPECT_TRUE(Shown("ReplayLeaveButton"));
    EXPECT_FALSE(Shown("ResultsCloseButton")) << "the results hide meanwhile";
    EXPECT_EQ(Board().state().deal, deal);
    host.Advance(found.line.size() * DealAnalysis::kPace + 4);
    EXPECT_TRUE(Board().state().ended);
    EXPECT_EQ(Board().state().score.Value(), found.score);
    // A watched hand opens no results and counts for nothing.
    EXPECT_TRUE(Shown("ReplayLeaveButton"));
    EXPECT_EQ(host.settings().GetString("BESTSTATS"), best);
    EXPECT_EQ(LedgerLines(), ledger);
    EXPECT_TRUE(tournament().reports().empty());

    Press("ReplayLeaveButton");
    host.Frames(1);
    EXPECT_TRUE(Shown("ResultsCloseButton"));
    EXPECT_FALSE(Shown("ReplayLeaveButton"));
    EXPECT_FALSE(engine().FindComponent<LineReplay>()->playing());
}

// A window slows its frames while the picture stands still, as the results do while they are
// analysed: the analysis asks for the display's rate each frame it works, and only then.
TEST_F(AnalysisTest, TheFrameRateIsKeptWhileTheAnalysisWorksAndNoLonger) {
    Press("PracticeButton");
    host.Frames(2);
    EXPECT_FALSE(engine().frameRateKept()) << "a hand being played asks for nothing";
    EndHand();
    host.Frames(1);
    EXPECT_TRUE(engine().frameRateKept());
    host.Frames(kAnalysisFrames);
    ASSERT_TRUE(Analysis()->done());
    EXPECT_FALSE(engine().frameRateKept());
}

TEST_F(AnalysisTest, LeavingAWatchedLineMidwayStopsItAndEscapeLeavesItToo) {
    Press("PracticeButton");
    host.Frames(2);
    EndHand();
    host.Frames(kAnalysisFrames);
    Press("WatchLineButton");
    host.Advance(10);
    const int taps = engine().FindComponent<LineReplay>()->tapsPlayed();
    EXPECT_GE(taps, 9);
    engine().input().Key("Escape");
    host.Frames(1);
    EXPECT_TRUE(Shown("ResultsCloseButton")) << "Escape leaves the line, not the results";
    EXPECT_TRUE(Board().state().ended) << "the watched hand ends where it was";
    const int score = Board().state().score.Value();
    host.Advance(5);
    EXPECT_EQ(Board().state().score.Value(), score);
    EXPECT_EQ(engine().FindComponent<LineReplay>()->tapsPlayed(), taps);
}

TEST_F(AnalysisTest, AMatchsCountdownRunsOnWhileItsLineIsWatchedAndEndsItAsItCloses) {
    TournamentManager::LaunchLobby();
    BeginMatch({true, 1.0f}, 0.37f);
    host.Frames(2);
    ASSERT_EQ(Screen(), "GameScreen");
    EndHand();
    const int played = Board().state().score.Value();
    ASSERT_TRUE(Shown("GameOver"));
    // The budget runs out well before the countdown closes the results.
    host.Frames(kAnalysisFrames);
    EXPECT_EQ(Caption(), "Best found for this deal");
    Ref<GameOver> results(engine().FindComponent<GameOver>());
    EXPECT_GT(results->TimerTime(), 8.f);
    Press("WatchLineButton");
    EXPECT_TRUE(Board().watching());
    EXPECT_EQ(results->watchTimerText->text, results->timerText->text);
    EXPECT_TRUE(results->watchTimerText->gameObject().activeInHierarchy());
    host.Advance(results->TimerTime() + 0.2);
    // The results closed by themselves and reported the hand played, once; the line stopped.
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_EQ(tournament().reports(), std::vector<int>{played});
    EXPECT_TRUE(Board().state().ended);
    host.Advance(30);
    EXPECT_EQ(tournament().reports(), std::vector<int>{played});
    EXPECT_FALSE(Shown("GameOver")) << "the watched hand's end opens no results";
}

TEST_F(AnalysisTest, ResultsClosedBeforeTheAnalysisIsDoneTakeItWithThem) {
    Press("PracticeButton");
    host.Frames(2);
    EndHand();
    host.Frames(20);
    ASSERT_TRUE(Analysis()->running());
    Press("ResultsCloseButton");
    host.Frames(2);
    EXPECT_EQ(engine().FindComponent<DealAnalysis>(true), nullptr);
}

TEST_F(AnalysisTest, ADealProvedOptimalShowsTheBestPossible) {
    Press("PracticeButton");
    host.Frames(2);
    EndHand();
    // A deal small enough to search through.
    Deal small;
    const int8_t piles[][3] = {{2, 3, 4}, {5, 6, 0}, {7, 8, 9}};
    for (int p = 0; p < 3; ++p)
        for (int8_t code : piles[p])
            if (code) small.piles[static_cast<size_t>(p)].push_back(code);
    for (int8_t code : {11, 1, 12}) small.deck.push_back(code);
    Analysis()->Begin(small);
    host.Frames(30);
    EXPECT_TRUE(Analysis()->done());
    EXPECT_TRUE(Analysis()->result()->proved);
    EXPECT_EQ(Caption(), "Best possible for this deal");
}

TEST_F(AnalysisTest, TheTutorialsResultsHaveNoAnalysis) {
    screens().gameType = GameType::Tutorial;
    ResponseData hand;
    hand.gameType = int(GameType::Tutorial);
    hand.deal.piles[0].push_back(1);
    popups().OpenGameOverPopup(hand);
    host.Frames(2);
    ASSERT_TRUE(Shown("GameOver"));
    EXPECT_FALSE(Analysis()->running());
    EXPECT_FALSE(Shown("Analysis"));
}

}  // namespace
}  // namespace quorvell
