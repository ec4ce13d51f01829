// What a hand pays: every award by the multiplier step, and the time bonus.
#include <gtest/gtest.h>

#include "rules/awards.h"

namespace quorvell {
namespace {

TEST(Awards, EachAwardIsItsBaseTimesTheFactorOfTheStep) {
    struct Row {
        int step, card, key, pile, board, unlock;
    } rows[] = {
        {0, 20, 25, 60, 65, 50},      {1, 40, 50, 120, 130, 100},   {2, 60, 75, 180, 195, 150},
        {3, 80, 100, 240, 260, 200},  {4, 100, 125, 300, 325, 250}, {5, 120, 150, 360, 390, 300},
        {6, 140, 175, 420, 455, 350}, {7, 160, 200, 480, 520, 400},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "step " << r.step);
        EXPECT_EQ(CardPoints(r.step), r.card);
        EXPECT_EQ(KeyPoints(r.step), r.key);
        EXPECT_EQ(PilePoints(r.step), r.pile);
        EXPECT_EQ(BoardPoints(r.step), r.board);
        EXPECT_EQ(UnlockPoints(r.step), r.unlock);
    }
}

TEST(Awards, TimeBonusIsSecondsTimesHalfTheDeckInSinglePrecisionTruncated) {
    struct Row {
        float seconds;
        int deckCards, bonus;
    } rows[] = {
        {100.4f, 9, 451},        // 451.8 truncated
        {0.f, 30, 0},            // a time-out leaves no time
        {250.f, 0, 0},           // an empty deck
        {299.98334f, 49, 7349},  // a float product: 7349.5918
        {0.03f, 1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TimeBonus(r.seconds, r.deckCards), r.bonus) << r.seconds << " s, " << r.deckCards;
}

}  // namespace
}  // namespace quorvell
