// A daily hand's results beside the deal analyser: the line to share holds the score alone
// while the deal is analysed and the analyser's best once that is in (kept in the record),
// the line watched is the day's deal and counts for nothing, and a day whose results closed
// before the analysis was done has its deal analysed by the daily popup, to the same best.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/board.h"
#include "board/daily_cards.h"
#include "flow/daily_popup.h"
#include "flow/daily_record.h"
#include "flow/daily_results.h"
#include "flow/deal_analysis.h"
#include "platform/engine.h"
#include "platform/local_services.h"
#include "screens/screen_manager.h"
#include "sim/autoplay.h"
#include "sim/host.h"

namespace quorvell {
namespace {

constexpr CalendarDate kDay{2026, 12, 30};
// Frames of 1/60 s until an analysis has spent its budget, and a few more.
constexpr int kAnalysisFrames =
    static_cast<int>(DealAnalysis::kBudget / DealAnalysis::kSlice) + 5;

// One run of the game on the main screen on the morning of kDay, the tutorial done.
std::unique_ptr<sim::Host> Start() {
    auto host = std::make_unique<sim::Host>();
    host->settings().SetInt("tutorial", 1);
    sim::LaunchOptions launch;
    launch.seed = 3;
    launch.date = LocalClock::Parse("2026-12-30T10:15:00+01:00");
    launch.scene = 1;
    host->Launch(launch);
    host->Frames(3);
    return host;
}

void Press(sim::Host& host, const std::string& name) {
    ASSERT_TRUE(sim::PressControl(host, name)) << name << " is not shown";
}

// The day's hand from the main screen, a few moves, then ended from the pause popup: its
// results open. The hand's score.
int PlayTheDay(sim::Host& host) {
    Press(host, "DailyButton");
    host.Advance(0.5);
    Press(host, "DailyPlayButton");
    host.Advance(0.5);
    for (int i = 0; i < 8; ++i) {
        if (auto move = sim::GreedyMove(host.engine())) host.TapWorld(*move);
        host.Advance(0.3);
    }
    host.Advance(3);
    Press(host, "PauseButton");
    host.Advance(0.5);
    Press(host, "EndGameButton");
    host.Frames(2);
    return host.engine().FindComponent<QuorvellSolitaire>()->state().score.Value();
}

std::string Line(int score) {
    return "Quorvell daily 2026-12-30: " + daily::GroupedNumber(score);
}
std::string Line(int score, int best) {
    return Line(score) + " of " + daily::GroupedNumber(best);
}

TEST(DailyResults, TheLineHoldsTheScoreAloneWhileTheDealIsAnalysedAndItsBestOnceItIsIn) {
    auto host = Start();
    const int score = PlayTheDay(*host);
    EXPECT_GT(score, 0);
    Engine& e = host->engine();
    DailyResults* results = e.FindComponent<DailyResults>();
    DealAnalysis* analysis = e.FindComponent<DealAnalysis>();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(results->daily());
    ASSERT_TRUE(analysis->running()) << "the daily deal is analysed as any other";
    EXPECT_EQ(results->line(), Line(score));
    EXPECT_EQ(results->shareLine->text, Line(score));
    EXPECT_FALSE(daily::Read(e).dealBest);

    // Shared meanwhile: what is handed over is the line as it stands.
    Press(*host, "DailyShareButton");
    EXPECT_EQ(e.lastShared(), Line(score));
    EXPECT_TRUE(results->copied());

    host->Frames(kAnalysisFrames);
    ASSERT_TRUE(analysis->done());
    const analysis::Analysis found = *analysis->result();
    EXPECT_GT(found.score, score);
    EXPECT_EQ(analysis->value->text, std::to_string(found.score));
    EXPECT_EQ(results->line(), Line(score, found.score));
    EXPECT_EQ(results->shareLine->text, Line(score, found.score));
    EXPECT_FALSE(results->copied()) << "the line copied is not the line shown any more";
    EXPECT_EQ(results->shareCaption->text, "dailyShare");
    const DailyRecord record = daily::Read(e);
    EXPECT_EQ(record.dealBest, found.score);
    EXPECT_EQ(record.dealBestProved, found.proved);
    EXPECT_EQ(record.hand.score, score);

    Press(*host, "DailyShareButton");
    EXPECT_EQ(e.lastShared(), Line(score, found.score));

    // Back on the main screen the popup shows the same line at once.
    Press(*host, "ResultsCloseButton");
    host->Advance(1);
    Press(*host, "DailyButton");
    host->Advance(0.5);
    DailyDealPopup* popup = e.FindComponent<DailyDealPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->line(), Line(score, found.score));
    EXPECT_FALSE(e.FindComponent<DealAnalysis>()->running()) << "nothing left to analyse";
}

TEST(DailyResults, TheLineWatchedIsTheDaysDealAndCountsForNothing) {
    auto host = Start();
    const int score = PlayTheDay(*host);
    Engine& e = host->engine();
    host->Frames(kAnalysisFrames);
    DealAnalysis* analysis = e.FindComponent<DealAnalysis>();
    ASSERT_TRUE(analysis->done());
    const analysis::Analysis found = *analysis->result();
    const std::string record = e.settings().GetString(daily::kKey);
    const std::string best = e.settings().GetString("BESTSTATS");
    const std::string line = e.FindComponent<DailyResults>()->line();

    Press(*host, "WatchLineButton");
    auto* board = e.FindComponent<QuorvellSolitaire>();
    ASSERT_TRUE(board->watching());
    EXPECT_TRUE(board->state().deal == DailyDealCards(kDay));
    EXPECT_FALSE(sim::PressControl(*host, "DailyShareButton")) << "the results hide meanwhile";
    host->Advance(found.line.size() * DealAnalysis::kPace + 4);
    EXPECT_TRUE(board->state().ended);
    EXPECT_EQ(board->state().score.Value(), found.score);
    // The day's attempt, the daily best and the best record are the player's hand's alone.
    EXPECT_EQ(e.settings().GetString(daily::kKey), record);
    EXPECT_EQ(e.settings().GetString("BESTSTATS"), best);
    EXPECT_TRUE(e.sdks().localTournament()->reports().empty());

    Press(*host, "ReplayLeaveButton");
    host->Frames(1);
    DailyResults* results = e.FindComponent<DailyResults>();
    EXPECT_EQ(results->line(), line);
    EXPECT_EQ(results->shareLine->text, line);
    EXPECT_EQ(daily::Read(e).hand.score, score);
    Press(*host, "ResultsCloseButton");
    host->Advance(1);
    EXPECT_EQ(ScreenManager::instance(e)->LastScreenName, "MainScreen");
}

TEST(DailyResults, ResultsClosedEarlyLeaveTheDealToThePopupWhichFindsTheSameBest) {
    // The best the results find, in one game.
    auto waited = Start();
    PlayTheDay(*waited);
    waited->Frames(kAnalysisFrames);
    const std::optional<int> best = daily::Read(waited->engine()).dealBest;
    ASSERT_TRUE(best);
    waited.reset();

    // In another, the results closed at once: the record has no best and the popup, once
    // open long enough, finds the same.
    auto hurried = Start();
    Engine& e = hurried->engine();
    const int score = PlayTheDay(*hurried);
    Press(*hurried, "ResultsCloseButton");
    hurried->Advance(1);
    EXPECT_FALSE(daily::Read(e).dealBest);
    Press(*hurried, "DailyButton");
    hurried->Frames(2);
    DailyDealPopup* popup = e.FindComponent<DailyDealPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->line(), Line(score));
    Press(*hurried, "DailyShareButton");
    EXPECT_TRUE(popup->copied());
    hurried->Frames(kAnalysisFrames);
    EXPECT_EQ(popup->line(), Line(score, *best));
    EXPECT_EQ(popup->shareLine->text, Line(score, *best));
    EXPECT_FALSE(popup->copied()) << "the line copied is not the line shown any more";
    EXPECT_EQ(daily::Read(e).dealBest, best);

    // Closed before its analysis is done, the popup takes it with it; the next opening
    // begins again.
    DailyRecord cleared = daily::Read(e);
    cleared.dealBest.reset();
    daily::Write(e, cleared);
    Press(*hurried, "DailyCloseButton");
    hurried->Advance(0.5);
    Press(*hurried, "DailyButton");
    hurried->Frames(20);
    ASSERT_TRUE(e.FindComponent<DealAnalysis>()->running());
    Press(*hurried, "DailyCloseButton");
    hurried->Frames(2);
    EXPECT_EQ(e.FindComponent<DealAnalysis>(true), nullptr);
    EXPECT_FALSE(daily::Read(e).dealBest);
}

}  // namespace
}  // namespace quorvell
