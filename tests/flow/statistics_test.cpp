// Statistics from the hand ledger: a table of ledgers (damaged lines among them) read into
// the totals of tournament matches and practice, and hands played in the game reaching the
// ledger and the popup, after a restart and with a damaged line in the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "flow/hand_ledger.h"
#include "flow/statistics_popup.h"
#include "platform/graphics.h"
#include "sim/autoplay.h"
#include "sim/host.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

// A ledger line as the game writes it.
std::string Hand(int gameType, int score, int piles, int keys, int combo) {
    ResponseData hand;
    hand.gameType = gameType;
    hand.moveEndState.score = score;
    hand.moveEndState.numberOfPilesRemoved = piles;
    hand.moveEndState.keysfound = keys;
    hand.moveEndState.highestCombo = combo;
    // The same date on every line, as the totals do not depend on it.
    hand.moveEndState.date = "29/12/2026";
    return HandLedgerLine(hand);
}

// The order of the members is the order of the figures in the table below. An empty pair of braces
// stands for all zeros, that is, for no hands of that kind.
struct Expected {
    int played;
    int64_t average;
    int best, cleared;
    int64_t keys;
    int combo, streak, bestStreak;
};

// Compares every total by itself, so one run shows all that differ; the caller's traces name the
// ledger and the kind of hand.
void ExpectTotals(const HandTotals& t, const Expected& e) {
    EXPECT_EQ(t.played, e.played);
    EXPECT_EQ(t.AverageScore(), e.average);
    EXPECT_EQ(t.bestScore, e.best);
    EXPECT_EQ(t.boardsCleared, e.cleared);
    EXPECT_EQ(t.keysFound, e.keys);
    EXPECT_EQ(t.bestCombo, e.combo);
    EXPECT_EQ(t.currentStreak, e.streak);
    EXPECT_EQ(t.bestStreak, e.bestStreak);
}

TEST(StatisticsTest, LedgersAddUpByKindOfHandLeavingDamagedLinesOut) {
    // One ledger, the totals expected from it for each kind of hand, and the number of its lines
    // that count as unreadable.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Expected tournament, practice;
        int unreadable;
    };
    // Kind 2 goes to the tournament totals, 1 to practice and 0, the tutorial, to neither. Seven
    // piles removed make a cleared board. Averages round to the nearest whole, halves away from
    // zero: 1511 over 6 hands gives 252, and -41 over 2 gives -21. In the last ledger seven lines
    // are damaged; the empty one is skipped without being counted, and the two good ones average
    // 800.
    const Case cases[] = {
        {"nothing played", {}, {}, {}, 0},
        {"one of each, the tutorial not counted",
         {Hand(2, 900, 3, 2, 6), Hand(1, 2323, 7, 3, 5), Hand(0, 500, 1, 1, 2)},
         {1, 900, 900, 0, 2, 6, 0, 0},
         {1, 2323, 2323, 1, 3, 5, 1, 1},
         0},
        {"streaks: three cleared, a miss, two cleared",
         {Hand(1, 100, 7, 0, 1), Hand(1, 200, 7, 0, 1), Hand(1, 300, 7, 0, 1),
          Hand(1, 10, 6, 0, 1), Hand(1, 400, 7, 0, 1), Hand(1, 501, 7, 0, 9)},
         {},
         {6, 252, 501, 5, 0, 9, 2, 3},
         0},
        {"a match between practice hands does not break the practice streak",
         {Hand(1, 100, 7, 0, 1), Hand(2, 50, 0, 0, 1), Hand(1, 100, 7, 0, 1)},
         {1, 50, 50, 0, 0, 1, 0, 0},
         {2, 100, 100, 2, 0, 1, 2, 2},
         0},
        {"negative scores average and best as they are",
         {Hand(2, -30, 0, 0, 0), Hand(2, -11, 0, 0, 0)},
         {2, -21, -11, 0, 0, 0, 0, 0},
         {},
         0},
        {"damaged lines: cut short, not JSON, wrong types, unknown kind, empty",
         {Hand(1, 700, 7, 3, 4), Hand(1, 800, 7, 3, 4).substr(0, 30), "not json at all",
          R"({"gameType": 1, "score": "lots"})", R"({"gameType": 5, "score": 10})",
          R"({"score": 10})", R"([1, 2, 3])", R"({"gameType": 1.5, "score": 10})", "",
          Hand(1, 900, 7, 3, 4)},
         {},
         {2, 800, 900, 2, 6, 4, 2, 2},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandStatistics stats = StatisticsOfLedger(c.lines);
        {
            SCOPED_TRACE("tournament");
            ExpectTotals(stats.tournament, c.tournament);
        }
        {
            SCOPED_TRACE("practice");
            ExpectTotals(stats.practice, c.practice);
        }
        // Damaged lines belong to no kind of hand, so they are counted once for the whole ledger.
        EXPECT_EQ(stats.unreadableLines, c.unreadable);
    }
}

TEST(StatisticsTest, RowTextsShowADashForTheScoresOfNothingPlayed) {
    using Texts = std::array<std::string, StatisticsPopup::kRows>;
    // A count of nothing is a true 0, but an average or best of 0 could be a real score, so those
    // two rows show a dash.
    EXPECT_EQ(StatisticsPopup::RowTexts({}), (Texts{"0", "-", "-", "0", "0", "0", "0", "0"}));
    // One cleared hand gives a different figure in most rows, which shows their order: played,
    // average, best, cleared, keys, combo, streak and best streak.
    const HandStatistics one = StatisticsOfLedger({Hand(1, 2323, 7, 3, 5)});
    EXPECT_EQ(StatisticsPopup::RowTexts(one.practice),
              (Texts{"1", "2323", "2323", "1", "3", "5", "1", "1"}));
}

// Reads one column of the open popup from top to bottom; its texts are named by the column and the
// row number, such as "Practice0". The popup has to be open, for a missing object is not checked
// for.
std::vector<std::string> Shown(sim::Host& host, const char* column) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < StatisticsPopup::kRows; ++i)
        texts.push_back(
            host.engine().Find(column + std::to_string(i))->GetComponent<Text>()->text);
    return texts;
}

void Launch(sim::Host& host) {
    // With the tutorial done and the game scene launched directly, the tests start at the main
    // screen without passing the loader.
    host.settings().SetInt("tutorial", 1);
    sim::LaunchOptions launch;
    launch.scene = 1;
    host.Launch(launch);
    host.Frames(3);
}

// A practice hand and a cash match played in the game reach the ledger as they end; after a
// restart, with a damaged line added to the file meanwhile, the popup shows both and says
// that something could not be read.
TEST(StatisticsTest, HandsPlayedShowAfterARestartAndADamagedLine) {
    // Declared before both hosts, so the directory outlasts them and the second finds what the
    // first wrote.
    TempDir dir;
    // Outside the block, because the rows have to be compared after the first host is gone.
    std::vector<std::string> practice;
    {
        // The end of this block destroys the host, which stands for closing the game; the file is
        // touched and the second host made after that.
        sim::Host host(dir.File(""));
        Launch(host);
        ASSERT_TRUE(sim::PlayPracticeHand(host));
        ASSERT_TRUE(sim::PressControl(host, "ResultsCloseButton"));
        ASSERT_TRUE(sim::PressControl(host, "BackButton"));
        host.Advance(0.5);
        ASSERT_TRUE(sim::PlayCashMatch(host));
        const HandStatistics stats = ReadHandStatistics(host.engine());
        ASSERT_EQ(stats.practice.played, 1);
        ASSERT_EQ(stats.tournament.played, 1);
        const auto texts = StatisticsPopup::RowTexts(stats.practice);
        practice.assign(texts.begin(), texts.end());
    }
    // Added at the end of the file, as a record cut short but closed by a line break. The stream
    // is a temporary, so it is flushed and closed before the second host starts.
    std::ofstream(dir.File(kHandLedger), std::ios::app) << "{\"gameType\": 1, \"sco\n";
    sim::Host again(dir.File(""));
    Launch(again);
    ASSERT_TRUE(sim::PressControl(again, "StatisticsButton"));
    again.Frames(2);
    const HandStatistics stats = ReadHandStatistics(again.engine());
    EXPECT_EQ(stats.unreadableLines, 1);
    // Row 0 is the number of hands played: one of each kind, with the damaged line in neither.
    EXPECT_EQ(Shown(again, "Practice")[0], "1");
    EXPECT_EQ(Shown(again, "Tournament")[0], "1");
    // All eight rows have to match those of the first run, not just the count.
    EXPECT_EQ(Shown(again, "Practice"), practice);
    EXPECT_NE(again.engine().Find("UnreadableNote"), nullptr);
}

}  // namespace
}  // namespace quorvell
