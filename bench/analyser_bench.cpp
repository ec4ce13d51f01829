// The deal analyser on a fixed set of tournament deals (random values 0.01 to 0.30) against
// two scores of each (bench/best_known.h): its own best of 10 s runs (counters ending in "10s")
// and the best of long runs (the others). The score it reaches within a budget of time on one
// core, and within the game's budget of positions (what the results popup runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "analysis/analyser.h"
#include "bench/best_known.h"
#include "bench/tournament_deal.h"
#include "flow/deal_analysis.h"

namespace quorvell {
namespace {

using Clock = std::chrono::steady_clock;

// The shares of one yardstick as counters: the median, mean and worst share, and how many
// deals reach it, each counter's name ending in `suffix`.
void ReportShares(benchmark::State& state, std::vector<double> shares, const std::string& suffix) {
    std::sort(shares.begin(), shares.end());
    double sum = 0, atBest = 0;
    for (double s : shares) {
        sum += s;
        atBest += s >= 1.0;
    }
    state.counters["median" + suffix] = shares[shares.size() / 2];
    state.counters["mean" + suffix] = sum / static_cast<double>(shares.size());
    state.counters["worst" + suffix] = shares.front();
    state.counters["atBest" + suffix] = atBest;
}

// What the analyser found on each deal, against both of the deal's scores.
struct Tally {
    std::vector<double> ofLongRun, ofTenSecond;
    double positions = 0;
    size_t memory = 0;

    void Add(const BestKnown& known, const analysis::Analyser& analyser) {
        const double score = analyser.result().score;
        ofLongRun.push_back(score / known.longRun);
        ofTenSecond.push_back(score / known.tenSecond);
        positions += static_cast<double>(analyser.result().positions);
        memory = std::max(memory, analyser.PeakMemory());
    }

    void Report(benchmark::State& state) const {
        ReportShares(state, ofLongRun, "");
        ReportShares(state, ofTenSecond, "10s");
        const double n = static_cast<double>(ofLongRun.size());
        state.counters["deals"] = n;
        state.counters["positions"] = positions / n;
        state.counters["peakMiB"] = static_cast<double>(memory) / (1 << 20);
    }
};

// Every deal analysed for `budget` milliseconds of this machine's time.
void BM_AnalyserWithinTime(benchmark::State& state) {
    const auto budget = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        Tally tally;
        for (const BestKnown& known : kBestKnown) {
            analysis::AnalysisOptions options;
            options.plannedPositions = state.range(0) * analysis::kPositionsPerMs;
            analysis::Analyser analyser(TournamentDeal(known.random), options);
            const Clock::time_point start = Clock::now();
            while (analyser.Work(4000) && Clock::now() - start < budget) {
            }
            tally.Add(known, analyser);
        }
        tally.Report(state);
    }
}
BENCHMARK(BM_AnalyserWithinTime)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// Every deal analysed as the results popup does it: its budget of positions, in its slices.
void BM_AnalyserResultsBudget(benchmark::State& state) {
    for (auto _ : state) {
        Tally tally;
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
            tally.Add(known, analyser);
        }
        tally.Report(state);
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
