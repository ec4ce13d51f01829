// The search's positions against the hand's model: random lines at several paces and frame
// steps, played tap for tap on both; the same moves allowed before every tap, the same score
// and the same end.
#include <gtest/gtest.h>

#include <random>

#include "analysis/line_replay.h"
#include "analysis/position.h"
#include "deals.h"
#include "rules/hand.h"

namespace quorvell::analysis {
namespace {

struct Case {
    uint32_t seed;
    float pace, frame;
};

Move ToMove(LineStep step) {
    return step == LineStep::Deck ? Move::OnDeck() : Move::OnPile(StepPile(step));
}

// A random legal step, mostly pile cards (always, for a greedy line); a wait now and then
// while the lock opens.
LineStep Pick(const Game& game, const Position& p, bool greedy, std::mt19937& random) {
    std::vector<LineStep> piles, others;
    for (int s = 0; s < kStepKinds; ++s) {
        const LineStep step = static_cast<LineStep>(s);
        if (Legal(game, p, step)) (IsPileStep(step) ? piles : others).push_back(step);
    }
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    const bool pile = !piles.empty() && (greedy || roll < 75 || others.empty());
    const auto& from = pile ? piles : others;
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

TEST(Position, PlaysEveryLineAsTheModelDoes) {
    const Case cases[] = {{1, 1.0f, 1 / 60.f},  {2, 1.0f, 1 / 60.f},  {3, 0.25f, 1 / 60.f},
                          {4, 3.0f, 1 / 60.f},  {5, 1.0f, 1 / 30.f},  {6, 0.7f, 1 / 144.f},
                          {7, 2.9f, 0.05f},     {8, 0.15f, 1 / 60.f}};
    int linesWithLock = 0, linesCleared = 0, linesTimedOut = 0;
    for (const Case& c : cases) {
        const LineTiming timing = LineTiming::For(c.pace, c.frame);
        for (uint32_t line = 0; line < 16; ++line) {
            SCOPED_TRACE("seed " + std::to_string(c.seed) + " line " + std::to_string(line));
            const Deal deal = testing::FullDeal(c.seed * 100 + line);
            const Game game(deal, timing);
            std::mt19937 random(c.seed * 7919 + line);
            Position p = StartPosition(game);
            Hand hand(deal, Constants::GameType::SinglePlay);
            int frame = 0;
            std::vector<LineStep> steps;
            while (!Over(game, p)) {
                for (; frame < timing.TapFrame(p.tap); ++frame) hand.Advance(timing.frameSeconds);
                // The same moves before this tap.
                for (int s = 0; s < kStepKinds; ++s) {
                    const LineStep step = static_cast<LineStep>(s);
                    if (step == LineStep::Wait) continue;
                    ASSERT_EQ(Legal(game, p, step), hand.Check(ToMove(step)) == Refusal::None)
                        << StepName(step) << " at tap " << p.tap;
                }
                const LineStep step = Pick(game, p, line % 2 == 0, random);
                steps.push_back(step);
                if (step != LineStep::Wait) {
                    ASSERT_TRUE(hand.Play(ToMove(step)).played());
                }
                Apply(game, p, step);
            }
            const ReplayedLine replay = ReplayLine(deal, timing, steps);
            EXPECT_EQ(replay.refusedTap, -1);
            EXPECT_EQ(replay.score, FinalScore(game, p));
            linesWithLock += p.keys == 3;
            linesCleared += p.BoardCleared();
            linesTimedOut += timing.TapFrame(p.tap) >= timing.timeoutFrame;
        }
    }
    // The lines reached what the timing is about: the lock, the bonus and the time limit.
    EXPECT_GT(linesWithLock, 10);
    EXPECT_GT(linesCleared, 0);
    EXPECT_GT(linesTimedOut, 0);
}

TEST(Position, TheTimingComesFromTheModel) {
    // At 60 frames a second, as the model's own tests count them.
    const LineTiming t = LineTiming::For(1.0f);
    EXPECT_EQ(t.framesPerTap, 60);
    EXPECT_EQ(t.landingFrames, 9);
    EXPECT_EQ(t.journeyFrames, 200);
    EXPECT_EQ(t.lockFrames, 115);
    // A pace shorter than a card's flight waits for the landing.
    EXPECT_EQ(LineTiming::For(0.05f).framesPerTap, 9);
}

}  // namespace
}  // namespace quorvell::analysis
