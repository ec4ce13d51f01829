// The decisions of a hand as plain functions.
#include <gtest/gtest.h>

#include "rules/move_records.h"
#include "rules/rules.h"

namespace quorvell {
namespace {

// Calls the rule functions directly with small tables of inputs and expected results, so no engine
// or screen is set up. Cards are plain integers: thirteen consecutive codes per suit, ace low, and
// the joker just past the last king. The later tests cover multiplier steps, remaining moves, tap
// gates, hidden cards and the JSON form of a move's end state.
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
    // Suit plays no part: 15 and 28 are both twos and do not combine, while 15 and 3 are a two and
    // a three and do.
    for (auto& c : cases)
        EXPECT_EQ(CodesCombine(c.stash, c.card), c.combines) << c.stash << " / " << c.card;
}

TEST(Multiplier, ComboMustExceedTheThresholdAndStopsAtSeven) {
    // The step is fed back into each call, as the result depends on the previous step as well as
    // on the combo.
    int step = 0;
    std::vector<int> stepAt;
    for (int combo = 1; combo <= 40; ++combo) {
        step = NextMultiplierStep(step, combo);
        stepAt.push_back(step);
    }
    // Neighbouring combos pin a boundary exactly: 3 gives step 0 and 4 gives 1, 27 gives 6 and 28
    // gives 7. Combo 40 checks the cap.
    for (auto [combo, expected] : std::vector<std::pair<int, int>>{
             {3, 0}, {4, 1}, {7, 2}, {11, 3}, {15, 4}, {19, 5}, {23, 6}, {27, 6}, {28, 7}, {40, 7}})
        EXPECT_EQ(stepAt[static_cast<size_t>(combo - 1)], expected) << "combo " << combo;
    // The same combo of 27 reaches step 6 above only because the earlier combos were passed in one
    // by one.
    EXPECT_EQ(NextMultiplierStep(0, 27), 1) << "one step per move at most";
}

TEST(MoveLeft, DecidedOnlyWhenNothingIsInFlight) {
    // Heart codes, so code equals rank: only the six is next to the five in the stash.
    constexpr int Five = 5, Six = 6, Nine = 9, King = 13;
    struct Case {
        const char* what;
        HandFacts hand;
        bool left;
    } cases[] = {
        {"cleared board", {{}, 4, Five, false, false}, false},
        {"deck cards left", {{{Nine, true}}, 3, Five, false, false}, true},
        {"a face-up top combines", {{{Nine, true}, {Six, true}}, 0, Five, false, false}, true},
        {"no face-up top combines", {{{Nine, true}, {King, true}}, 0, Five, false, false}, false},
        {"a face-down top does not count", {{{Six, false}}, 0, Five, false, false}, false},
        {"empty stash", {{{Six, true}}, 0, 0, false, false}, false},
        // Two quick taps: the second pile's new top is still face down while a card flies.
        {"a card still flying", {{{Six, false}}, 0, Five, true, false}, true},
        {"the last card still flying", {{}, 0, Five, true, false}, true},
        // The third key's move: the locked card shows once the lock has opened.
        {"the lock about to open", {{{Six, false}, {King, true}}, 0, Five, false, true}, true},
    };
    // An empty board means no move even with 4 deck cards, yet a card in flight outweighs the
    // empty board.
    for (auto& c : cases) EXPECT_EQ(MoveLeft(c.hand), c.left) << c.what;
}

TEST(Gates, LockDeckAndTutorial) {
    struct LockCase {
        int pile, keysFound;
        bool open;
    } locks[] = {{6, 0, false}, {6, 2, false}, {6, 3, true}, {0, 0, true}, {5, 2, true}};
    // Only pile 6 is locked and needs 3 keys; other piles are open whatever the key count.
    for (auto& c : locks)
        EXPECT_EQ(LockGateOpen(c.pile, 6, c.keysFound, 3), c.open) << c.pile << "/" << c.keysFound;

    EXPECT_TRUE(DeckTakesTap(1));
    EXPECT_FALSE(DeckTakesTap(0)) << "the last pile card has been played";

    // Entry -1 refuses even a tap passed as -1, so it is not matched by equality; entry 8 accepts
    // both 5 and -1.
    const std::vector<int> script{0, -1, 8, 3};  // steps 1 to 4
    struct TutorialCase {
        int step, pile;
        bool takes;
    } steps[] = {
        {0, 0, false},  // before the first step: nothing plays, silently
        {1, 0, true},  {1, 1, false}, {2, -1, false}, {3, 5, true},
        {3, -1, true}, {4, 3, true},  {4, 0, false},  {5, 0, false},  // past the script
    };
    for (auto& c : steps)
        EXPECT_EQ(TutorialTakesTap(c.step, c.pile, script), c.takes) << c.step << "/" << c.pile;
}

TEST(Shrouded, LockedPileStaysHiddenUntilTheThirdKey) {
    // Each card's value is its index plus one, so a visible value shows which position was
    // revealed.
    std::vector<std::vector<int>> piles(7, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
    // Pairs of pile index and card index.
    std::vector<std::pair<int, int>> keys{{0, 3}, {2, 3}, {4, 3}};
    auto before = ShroudedPiles(piles, 2, 6, {4, 5}, keys);
    // Indices 4 and 5 and the top card show their codes, the key at index 3 shows as -2, and other
    // cards are -1.
    EXPECT_EQ(before[0], (std::vector<int>{-1, -1, -1, -2, 5, 6, -1, 8}));
    EXPECT_EQ(before[1], (std::vector<int>{-1, -1, -1, -1, 5, 6, -1, 8}));
    // With two keys found, even indices 4 and 5 stay hidden, and the top reads -3.
    EXPECT_EQ(before[6], (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -3}));
    auto after = ShroudedPiles(piles, 3, 6, {4, 5}, keys);
    EXPECT_EQ(after[6], (std::vector<int>{-1, -1, -1, -1, 5, 6, -1, 8}));
}

TEST(MoveEndStateJson, CompactInFieldOrderAndTolerantWhenRead) {
    // All the numbers differ, and so do the two flags, so swapped fields would change the text.
    MoveEndState s(260, 4, false, 1, 0, true, 2, 40, 5, "29/12/2026");
    EXPECT_EQ(
        s.ToJson(),
        R"({"score":260,"comboindex":4,"jokerused":false,"keysfound":1,"undos":0,"keyfound":true,)"
        R"("numberOfPilesRemoved":2,"addedScore":40,"highestCombo":5,"date":"29/12/2026"})");
    EXPECT_EQ(MoveEndState::FromJson(s.ToJson()), s);
    // Reordered keys, extra whitespace and an unknown key are accepted; absent numbers read as 0.
    auto partial =
        MoveEndState::FromJson("{ \"date\" : \"01/01/2027\",\n \"extra\": [1], \"score\": 7 }");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->score, 7);
    EXPECT_EQ(partial->highestCombo, 0);
    EXPECT_EQ(partial->date, "01/01/2027");
    // Empty text, a non-object, a wrongly typed field and a truncated object each give no value at
    // all, not a partly filled state.
    for (const char* bad : {"", "[]", "{\"score\": \"high\"}", "{\"score\": 1", "null"})
        EXPECT_FALSE(MoveEndState::FromJson(bad)) << bad;
}

}  // namespace
}  // namespace quorvell
