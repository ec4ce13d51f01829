// The deal analyser on a fixed set of tournament deals (random values 0.01 to 0.30) against
// the best known score of each (bench/best_known.h): the score it reaches within a budget of
// time on one core, and within the game's budget of positions (what the results popup runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "analysis/analyser.h"
#include "bench/best_known.h"
#include "bench/tournament_deal.h"
#include "flow/deal_analysis.h"

namespace quorvell {
namespace {

using Clock = std::chrono::steady_clock;

// Each deal's score as a share of its best known, and the counters made of them.
void Report(benchmark::State& state, std::vector<double> shares, double positions,
            size_t memory) {
    std::sort(shares.begin(), shares.end());
    const double n = static_cast<double>(shares.size());
    double sum = 0, atBest = 0;
    for (double s : shares) {
        sum += s;
        atBest += s >= 1.0;
    }
    state.counters["median"] = shares[shares.size() / 2];
    state.counters["mean"] = sum / n;
    state.counters["worst"] = shares.front();
    state.counters["atBest"] = atBest;
    state.counters["deals"] = n;
    state.counters["positions"] = positions / n;
    state.counters["peakMiB"] = static_cast<double>(memory) / (1 << 20);
}

// Every deal analysed for `budget` milliseconds of this machine's time.
void BM_AnalyserWithinTime(benchmark::State& state) {
    const auto budget = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        std::vector<double> shares;
        double positions = 0;
        size_t memory = 0;
        for (const BestKnown& known : kBestKnown) {
            analysis::AnalysisOptions options;
            options.plannedPositions = state.range(0) * analysis::kPositionsPerMs;
            analysis::Analyser analyser(TournamentDeal(known.random), options);
            const Clock::time_point start = Clock::now();
            while (analyser.Work(4000) && Clock::now() - start < budget) {
            }
            shares.push_back(static_cast<double>(analyser.result().score) / known.score);
            positions += static_cast<double>(analyser.result().positions);
            memory = std::max(memory, analyser.PeakMemory());
        }
        Report(state, shares, positions, memory);
    }
}
BENCHMARK(BM_AnalyserWithinTime)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// Every deal analysed as the results popup does it: its budget of positions, in its slices.
void BM_AnalyserResultsBudget(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> shares;
        double positions = 0;
        size_t memory = 0;
        for (const BestKnown& known : kBestKnown) {
            analysis::AnalysisOptions options;
            options.plannedPositions = DealAnalysis::kBudget;
            analysis::Analyser analyser(TournamentDeal(known.random), options);
            int64_t spent = 0;
            while (spent < DealAnalysis::kBudget) {
                const int64_t before = analyser.result().positions;
                if (!analyser.Work(std::min(DealAnalysis::kSlice, DealAnalysis::kBudget - spent)))
                    break;
                spent += std::max<int64_t>(analyser.result().positions - before, 1);
            }
            shares.push_back(static_cast<double>(analyser.result().score) / known.score);
            positions += static_cast<double>(analyser.result().positions);
            memory = std::max(memory, analyser.PeakMemory());
        }
        Report(state, shares, positions, memory);
    }
}
BENCHMARK(BM_AnalyserResultsBudget)->Iterations(1)->Unit(benchmark::kMillisecond);

// The results popup's slices, one a frame, over its whole budget on three deals: the mean and
// the longest, what a frame pays for it.
void BM_AnalyserSlices(benchmark::State& state) {
    for (auto _ : state) {
        double longest = 0, total = 0;
        int slices = 0;
        for (float value : {0.05f, 0.13f, 0.21f}) {
            analysis::AnalysisOptions options;
            options.plannedPositions = DealAnalysis::kBudget;
            analysis::Analyser analyser(TournamentDeal(value), options);
            for (int64_t spent = 0; spent < DealAnalysis::kBudget; spent += DealAnalysis::kSlice) {
                const Clock::time_point start = Clock::now();
                const bool more = analyser.Work(DealAnalysis::kSlice);
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                longest = std::max(longest, ms);
                total += ms;
                ++slices;
                if (!more) break;
            }
        }
        state.counters["meanMs"] = total / slices;
        state.counters["longestMs"] = longest;
    }
}
BENCHMARK(BM_AnalyserSlices)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvell
