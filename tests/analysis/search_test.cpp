// The analyser against an exhaustive search of every line, on cut-down deals small enough for
// it; its upper bound, its slices, and its lines on whole deals replayed through the model.
#include <gtest/gtest.h>

#include "analysis/analyser.h"
#include "analysis/draw_beam.h"
#include "analysis/evaluation.h"
#include "analysis/line_replay.h"
#include "deals.h"

namespace quorvell::analysis {
namespace {

// Every line from the position, nothing merged, nothing cut: the best final score. It checks
// the upper bound at every position on the way.
int Exhaustive(const Game& game, const Position& p) {
    int best = -1;
    for (int s = 0; s < kStepKinds; ++s) {
        const LineStep step = static_cast<LineStep>(s);
        if (!Legal(game, p, step)) continue;
        Position next = p;
        Apply(game, next, step);
        best = std::max(best, Exhaustive(game, next));
    }
    if (best < 0) best = FinalScore(game, p);
    EXPECT_GE(UpperBound(game, p), best) << "at tap " << p.tap;
    return best;
}

struct SmallDeal {
    uint32_t seed;
    std::vector<int> heights;  // piles 0 to 6; 5 cards on 0, 2 and 4 hold a key each
    int deck;
    float pace;
};

// Each takes an exhaustive search some 10^5 to 10^6 positions; most find every key and open
// the lock, a few clear the board for the time bonus.
const SmallDeal kSmallDeals[] = {
    {2, {5, 3, 5, 2, 5, 2, 2}, 10, 1.0f},  {2, {5, 4, 5, 3, 5, 2, 2}, 6, 1.0f},
    {3, {5, 3, 5, 2, 5, 2, 2}, 6, 0.5f},   {2, {6, 3, 6, 3, 6, 2, 2}, 10, 1.0f},
    {2, {5, 5, 5, 5, 5, 2, 2}, 10, 2.0f},  {2, {6, 4, 6, 4, 6, 3, 3}, 10, 1.0f},
    {10, {3, 3, 3, 3, 3, 0, 0}, 12, 1.0f}, {15, {3, 3, 3, 3, 3, 0, 0}, 16, 0.3f},
};

TEST(Analyser, ProvesTheBestScoreOfSmallDealsAsAnExhaustiveSearchFindsIt) {
    int withLock = 0, cleared = 0;
    for (const SmallDeal& d : kSmallDeals) {
        SCOPED_TRACE("deal " + std::to_string(d.seed));
        const Deal deal = testing::CutDeal(d.seed, d.heights, d.deck);
        AnalysisOptions options;
        options.pace = d.pace;
        Analyser analyser(deal, options);
        const Game game(deal, analyser.timing());
        const int best = Exhaustive(game, StartPosition(game));
        while (analyser.Work(1000)) {
        }
        EXPECT_TRUE(analyser.result().proved);
        EXPECT_EQ(analyser.result().score, best);
        EXPECT_EQ(ReplayLine(deal, analyser.timing(), analyser.result().line).score, best);
        // A narrow beam finds a line, never one above the best.
        DrawBeam narrow(game, 2, -1);
        while (narrow.Work(1000) > 0) {
        }
        ASSERT_TRUE(narrow.best());
        EXPECT_LE(narrow.best()->score, best);
        const Position end = [&] {
            Position p = StartPosition(game);
            for (LineStep step : analyser.result().line) Apply(game, p, step);
            return p;
        }();
        withLock += end.unlockPaid;
        cleared += end.BoardCleared();
    }
    EXPECT_GE(withLock, 4);
    EXPECT_GE(cleared, 2);
}

// The most pile cards playable one after the other from the position, every way tried.
int LongestRunTried(const Game& game, const Position& p) {
    int longest = 0;
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile) {
        if (!Legal(game, p, PileStep(pile))) continue;
        Position next = p;
        Apply(game, next, PileStep(pile));
        longest = std::max(longest, 1 + LongestRunTried(game, next));
    }
    return longest;
}

TEST(Analyser, LooksAtTheLongestRunAsTryingEveryWayFindsIt) {
    int longRuns = 0;
    for (const SmallDeal& d : kSmallDeals) {
        SCOPED_TRACE("deal " + std::to_string(d.seed));
        const Deal deal = testing::CutDeal(d.seed, d.heights, d.deck);
        const LineTiming timing = LineTiming::For(d.pace);
        const Game game(deal, timing);
        // Positions along a line that draws every third tap and plays the last pile it can.
        Position p = StartPosition(game);
        for (int tap = 0; !Over(game, p); ++tap) {
            const int tried = LongestRunTried(game, p);
            int64_t looked = 0;
            EXPECT_EQ(LongestRun(game, p, 1024, looked), tried) << "at tap " << tap;
            EXPECT_GE(looked, tried) << "at tap " << tap;
            int64_t few = 0;
            EXPECT_LE(LongestRun(game, p, 2, few), std::min(tried, 2));
            EXPECT_LE(few, 2);
            // The greedy run is one of the runs tried: never longer, never none where one is.
            const int greedy = GreedyRun(game, p);
            EXPECT_LE(greedy, tried) << "at tap " << tap;
            EXPECT_EQ(greedy > 0, tried > 0) << "at tap " << tap;
            longRuns += tried >= 4;
            LineStep step = LineStep::Wait;
            for (int s = 0; s < NUMBER_OF_PILES; ++s)
                if (Legal(game, p, PileStep(s))) step = PileStep(s);
            if ((tap % 3 == 2 || step == LineStep::Wait) && Legal(game, p, LineStep::Deck))
                step = LineStep::Deck;
            Apply(game, p, step);
        }
    }
    EXPECT_GT(longRuns, 4);
}

TEST(Analyser, GivesTheSameLineInSlicesOfAnySize) {
    const Deal deal = testing::FullDeal(11);
    auto run = [&](int64_t slice) {
        Analyser analyser(deal);
        for (int64_t spent = 0; spent < 300000 && analyser.Work(slice); spent += slice) {
        }
        return analyser.result();
    };
    const Analysis whole = run(300000), sliced = run(997);
    EXPECT_EQ(whole.score, sliced.score);
    EXPECT_EQ(whole.line, sliced.line);
    EXPECT_FALSE(whole.proved) << "a whole deal is not proved in so few positions";
}

// Planned passes: a narrow one, the widest the memory allows, then one looking at runs with
// the positions left; each line plays to its score, and slices change nothing.
TEST(Analyser, PlansItsPassesToThePositionsGiven) {
    for (uint32_t seed : {31u, 32u}) {
        const Deal deal = testing::FullDeal(seed);
        AnalysisOptions options;
        options.memoryLimit = size_t{1} << 20;
        options.plannedPositions = 600000;
        auto run = [&](int64_t slice) {
            Analyser analyser(deal, options);
            for (int64_t spent = 0; spent < options.plannedPositions && analyser.Work(slice);
                 spent += slice) {
            }
            return analyser.result();
        };
        const Analysis whole = run(600000), sliced = run(1499);
        EXPECT_EQ(whole.line, sliced.line);
        ASSERT_FALSE(whole.line.empty());
        const ReplayedLine replay =
            ReplayLine(deal, LineTiming::For(options.pace, options.frameSeconds), whole.line);
        EXPECT_EQ(replay.refusedTap, -1);
        EXPECT_EQ(replay.score, whole.score) << "seed " << seed;
    }
}

TEST(Analyser, ItsLinesOnWholeDealsPlayToTheirScoreThroughTheModel) {
    for (uint32_t seed : {21u, 22u, 23u}) {
        for (float pace : {1.0f, 0.4f}) {
            const Deal deal = testing::FullDeal(seed);
            AnalysisOptions options;
            options.pace = pace;
            Analyser analyser(deal, options);
            analyser.Work(200000);
            const Analysis& result = analyser.result();
            ASSERT_FALSE(result.line.empty());
            const ReplayedLine replay = ReplayLine(deal, analyser.timing(), result.line);
            EXPECT_EQ(replay.refusedTap, -1);
            EXPECT_EQ(replay.score, result.score) << "seed " << seed << " pace " << pace;
        }
    }
}

}  // namespace
}  // namespace quorvell::analysis
