// A hand's model alone, as a solver or a verifier uses it: a move played and landed, a whole
// hand played greedily frame by frame, and the copy of a hand's state (a search copies many).
#include <benchmark/benchmark.h>

#include <optional>

#include "board/game_random.h"
#include "platform/random.h"
#include "rules/deal.h"
#include "rules/deck.h"
#include "rules/hand.h"
#include "rules/hand_timing.h"

namespace quorvell {
namespace {

constexpr float kFrame = 1.0f / 60;

// A tournament hand, its first stash card landed.
Hand MatchHand(float value) {
    Random generator(1);
    GameRandomDraws draws(generator);
    ServerDeck deck(draws, [value] { return value; });
    deck.CreateCards(static_cast<int>(Constants::GameType::MultiPlay));
    Hand hand(DealCards(deck), Constants::GameType::MultiPlay);
    hand.Settle();
    return hand;
}

// The first pile card that plays, else the deck; none when neither does.
std::optional<Move> Greedy(const Hand& hand) {
    for (int p = 0; p < NUMBER_OF_PILES; ++p)
        if (hand.Check(Move::OnPile(p)) == Refusal::None) return Move::OnPile(p);
    if (hand.Check(Move::OnDeck()) == Refusal::None) return Move::OnDeck();
    return std::nullopt;
}

// One move decided, played and landed (the clock advanced by the card's flight), over and
// over through greedy hands of eight match deals.
void BM_ModelMoveAndLanding(benchmark::State& state) {
    std::vector<Hand> deals;
    for (int i = 0; i < 8; ++i) deals.push_back(MatchHand(0.1f + 0.1f * static_cast<float>(i)));
    size_t next = 0;
    Hand hand = deals[0];
    int64_t moves = 0;
    for (auto _ : state) {
        std::optional<Move> move = Greedy(hand);
        if (!move || hand.state().ended) {
            hand = deals[++next % deals.size()];
            continue;
        }
        benchmark::DoNotOptimize(hand.Play(*move));
        benchmark::DoNotOptimize(hand.Advance(HandTiming::kFlight));
        ++moves;
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_ModelMoveAndLanding);

// A whole hand played greedily, each move followed by frames of 1/60 s until nothing is left
// to finish (keys, the lock), to its end: the deck used up or the board cleared.
void BM_ModelGreedyHandFrameByFrame(benchmark::State& state) {
    const Hand start = MatchHand(0.5f);
    int64_t moves = 0, frames = 0;
    for (auto _ : state) {
        Hand hand = start;
        while (!hand.state().ended) {
            std::optional<Move> move = Greedy(hand);
            if (!move) break;
            hand.Play(*move);
            ++moves;
            do {
                hand.Advance(kFrame);
                ++frames;
            } while (!hand.Settled());
        }
        benchmark::DoNotOptimize(hand.state().score.Value());
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ModelGreedyHandFrameByFrame)->Unit(benchmark::kMicrosecond);

// Copying a hand: at rest (nothing on its way), and with a card flying and a key travelling.
void BM_ModelCopyState(benchmark::State& state) {
    Hand hand = MatchHand(0.5f);
    if (state.range(0) == 1) {
        while (hand.state().flights.empty() || !hand.state().playingKey) {
            std::optional<Move> move = Greedy(hand);
            if (!move) break;
            hand.Play(*move);
            if (hand.state().flights.empty() || !hand.state().playingKey) hand.Settle();
        }
        if (hand.state().flights.empty() || !hand.state().playingKey)
            state.SkipWithError("no key found in this deal");
    }
    for (auto _ : state) {
        Hand copy = hand;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(sizeof(HandState));
}
BENCHMARK(BM_ModelCopyState)->Arg(0)->Arg(1);

}  // namespace
}  // namespace quorvell
