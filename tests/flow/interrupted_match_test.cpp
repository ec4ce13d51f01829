// A tournament match left before its report (the window closed, the page reloaded) is not
// lost: the next start reports the score End Game would have reported, to the match it was,
// once, enters it in the scoreboard and says so; a match reported by its results is not
// reported again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "flow/interrupted_match.h"
#include "flow/utils.h"
#include "platform/engine.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/autoplay.h"
#include "sim/host.h"
#include "sim/screens_commands.h"

namespace quorvell {
namespace {

namespace fs = std::filesystem;

class InterruptedMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quorvell-interrupted-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game on the data folder, launched onto its main screen.
    std::unique_ptr<sim::Host> Start() {
        auto host = std::make_unique<sim::Host>(dir.string());
        host->settings().SetInt("tutorial", 1);
        host->Launch({1080, 1920, 5, 10, LocalClock::Parse("2026-12-29T10:15:00+01:00"), 1, 0.375f});
        host->Frames(5);
        return host;
    }
    // Into a cash match and `taps` greedy moves, a quarter of a second apart.
    static QuorvellSolitaire& PlayInto(sim::Host& host, int taps) {
        EXPECT_TRUE(sim::PressControl(host, "PlayButton"));
        host.Frames(2);
        host.engine().input().Feed(MatchWillBegin{0.375f, true, 1.5f, std::nullopt});
        host.Advance(1.5);
        for (int i = 0; i < taps; ++i) {
            if (auto move = sim::GreedyMove(host.engine())) host.TapWorld(*move);
            host.Advance(0.25);
        }
        host.Advance(3);  // every award and key journey of those moves has landed
        return *host.engine().FindComponent<QuorvellSolitaire>();
    }
    static std::vector<int> Reports(sim::Host& host) {
        return host.engine().sdks().localTournament()->reports();
    }
    static std::vector<std::string> Popups(sim::Host& host) {
        return sim::ShownPopupsJson(host.engine()).get<std::vector<std::string>>();
    }
    std::vector<std::string> LedgerLines() {
        std::ifstream in(dir / LocalTournamentService::kLedgerFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir;
};

TEST_F(InterruptedMatchTest, TheNextStartReportsWhatEndGameWouldHaveOnceAndSaysSo) {
    // What End Game reports at this point of the match, in a run of its own.
    int endGameScore = -1;
    {
        auto host = Start();
        PlayInto(*host, 14);
        ASSERT_TRUE(sim::PressControl(*host, "PauseButton"));
        host->Frames(2);
        ASSERT_TRUE(sim::PressControl(*host, "EndGameButton"));
        host->Advance(1);
        ASSERT_TRUE(sim::PressControl(*host, "ResultsCloseButton"));
        host->Frames(2);
        ASSERT_EQ(Reports(*host).size(), 1u);
        endGameScore = Reports(*host)[0];
    }
    ASSERT_GT(endGameScore, 0);
    fs::remove_all(dir);
    fs::create_directories(dir);

    // The same match left at the same point: the window closes.
    {
        auto host = Start();
        QuorvellSolitaire& board = PlayInto(*host, 14);
        EXPECT_FALSE(board.ended());
        EXPECT_TRUE(Reports(*host).empty());
    }
    EXPECT_TRUE(LedgerLines().empty());
    {
        auto host = Start();
        EXPECT_EQ(Reports(*host), std::vector<int>{endGameScore});
        EXPECT_EQ(Popups(*host), std::vector<std::string>{"MatchInterrupted"});
        GameObject* body = host->engine().Find("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->GetComponent<Text>()->text.find(std::to_string(endGameScore)),
                  std::string::npos);
        EXPECT_FALSE(host->engine().sdks().tournament->lobbyOpen()) << "the game says it, not the lobby";
        const std::vector<MoveEndState> board = Utils::LoadScoreboardScores();
        ASSERT_EQ(board.size(), 1u);
        EXPECT_EQ(board[0].score, endGameScore);
        host->engine().input().Key("Escape");
        host->Frames(3);
        EXPECT_TRUE(Popups(*host).empty());
    }
    // The ledger has it once, as the match it was.
    const std::vector<std::string> ledger = LedgerLines();
    ASSERT_EQ(ledger.size(), 1u);
    const auto line = nlohmann::json::parse(ledger[0]);
    EXPECT_EQ(line["match"], 1);
    EXPECT_EQ(line["score"], endGameScore);
    EXPECT_FLOAT_EQ(line["random"].get<float>(), 0.375f);
    {
        auto host = Start();
        EXPECT_TRUE(Reports(*host).empty()) << "never twice";
        EXPECT_TRUE(Popups(*host).empty());
        EXPECT_EQ(Utils::LoadScoreboardScores().size(), 1u);
    }
}

TEST_F(InterruptedMatchTest, AMatchLeftAtItsResultsReportsItsFinalScore) {
    int finalScore = -1;
    {
        auto host = Start();
        QuorvellSolitaire& board = PlayInto(*host, 3);
        host->engine().FindComponent<QuorvellSolitaire>()->EndGame(false);  // time is up
        host->Advance(4);
        ASSERT_TRUE(board.ended());
        ASSERT_EQ(Popups(*host), std::vector<std::string>{"GameOver"});
        finalScore = board.GetMoveEndState().score;
    }
    auto host = Start();
    EXPECT_EQ(Reports(*host), std::vector<int>{finalScore});
}

TEST_F(InterruptedMatchTest, AReportedMatchAndAPracticeHandLeaveNothingToReport) {
    {
        auto host = Start();
        ASSERT_TRUE(sim::PlayCashMatch(*host));
        host->Advance(21);  // the results close by themselves and report
        ASSERT_EQ(Reports(*host).size(), 1u);
        sim::PlayPracticeHand(*host, 0.25, 6, 0.5);  // left in the middle
    }
    auto host = Start();
    EXPECT_TRUE(Reports(*host).empty());
    EXPECT_TRUE(Popups(*host).empty());
}

}  // namespace
}  // namespace quorvell
