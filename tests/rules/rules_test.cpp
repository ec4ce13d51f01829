// The board's decisions as plain functions.
#include <gtest/gtest.h>

#include "rules/move_records.h"
#include "rules/rules.h"

namespace quorvell {
namespace {

constexpr int kJoker = 53;
// Codes: hearts 1..13, diamonds 14..26, clubs 27..39, spades 40..52.
constexpr int AceH = 1, TwoD = 15, QueenC = 38, KingS = 52, KingH = 13;

TEST(Combine, RanksNextToEachOtherWrapAroundAndJokersGoWithAnything) {
    struct Case {
        int stash, card;
        bool combines;
    } cases[] = {
        {KingH, AceH, true}, {KingH, QueenC, true},  {KingH, KingS, false}, {KingH, kJoker, true},
        {AceH, TwoD, true},  {AceH, KingS, true},    {AceH, 3, false},      {QueenC, KingS, true},
        {kJoker, 7, true},   {kJoker, kJoker, true}, {TwoD, 28, false},     {TwoD, 3, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(CodesCombine(c.stash, c.card), c.combines) << c.stash << " / " << c.card;
}

TEST(Multiplier, ComboMustExceedTheThresholdAndStopsAtSeven) {
    int step = 0;
    std::vector<int> stepAt;
    for (int combo = 1; combo <= 40; ++combo) {
        step = NextMultiplierStep(step, combo);
        stepAt.push_back(step);
    }
    for (auto [combo, expected] : std::vector<std::pair<int, int>>{
             {3, 0}, {4, 1}, {7, 2}, {11, 3}, {15, 4}, {19, 5}, {23, 6}, {27, 6}, {28, 7}, {40, 7}})
        EXPECT_EQ(stepAt[static_cast<size_t>(combo - 1)], expected) << "combo " << combo;
    EXPECT_EQ(NextMultiplierStep(0, 27), 1) << "one step per move at most";
}

TEST(TimeBonus, SinglePrecisionTruncation) {
    EXPECT_EQ(TimeBonus(100.4f, 9), 451);
    EXPECT_EQ(TimeBonus(0.f, 30), 0);
    EXPECT_EQ(TimeBonus(250.f, 0), 0);
}

TEST(Shrouded, LockedPileStaysHiddenUntilTheThirdKey) {
    std::vector<std::vector<int>> piles(7, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<std::pair<int, int>> keys{{0, 3}, {2, 3}, {4, 3}};
    auto before = ShroudedPiles(piles, 2, 6, {4, 5}, keys);
    EXPECT_EQ(before[0], (std::vector<int>{-1, -1, -1, -2, 5, 6, -1, 8}));
    EXPECT_EQ(before[1], (std::vector<int>{-1, -1, -1, -1, 5, 6, -1, 8}));
    EXPECT_EQ(before[6], (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -3}));
    auto after = ShroudedPiles(piles, 3, 6, {4, 5}, keys);
    EXPECT_EQ(after[6], (std::vector<int>{-1, -1, -1, -1, 5, 6, -1, 8}));
}

TEST(MoveEndStateJson, CompactInFieldOrderAndTolerantWhenRead) {
    MoveEndState s(260, 4, false, 1, 0, true, 2, 40, 5, "29/12/2026");
    EXPECT_EQ(
        s.ToJson(),
        R"({"score":260,"comboindex":4,"jokerused":false,"keysfound":1,"undos":0,"keyfound":true,)"
        R"("numberOfPilesRemoved":2,"addedScore":40,"highestCombo":5,"date":"29/12/2026"})");
    EXPECT_EQ(MoveEndState::FromJson(s.ToJson()), s);
    auto partial =
        MoveEndState::FromJson("{ \"date\" : \"01/01/2027\",\n \"extra\": [1], \"score\": 7 }");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->score, 7);
    EXPECT_EQ(partial->highestCombo, 0);
    EXPECT_EQ(partial->date, "01/01/2027");
    for (const char* bad : {"", "[]", "{\"score\": \"high\"}", "{\"score\": 1", "null"})
        EXPECT_FALSE(MoveEndState::FromJson(bad)) << bad;
}

}  // namespace
}  // namespace quorvell
