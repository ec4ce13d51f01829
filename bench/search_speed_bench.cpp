// The analyser's raw speed on one core: positions looked at a second (items_per_second) by
// each kind of pass at a fixed width, run to its end, and by the analyser given ten million
// positions, over ten of the benchmark's deals (every third of bench/best_known.h).
//
// At a given width a pass finds the same lines however fast it runs: the label sums the
// scores found and hashes their lines, so a change meant only to make the searches faster
// must leave it as it was.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analyser.h"
#include "analysis/draw_beam.h"
#include "analysis/line_timing.h"
#include "analysis/position.h"
#include "analysis/tap_beam.h"
#include "bench/best_known.h"
#include "bench/tournament_deal.h"

namespace quorvell {
namespace {

std::vector<Deal> SpeedDeals() {
    std::vector<Deal> deals;
    for (size_t i = 0; i < std::size(kBestKnown); i += 3)
        deals.push_back(TournamentDeal(kBestKnown[i].random));
    return deals;
}

// What the runs found, and how many positions they took.
struct Findings {
    int64_t scores = 0;
    uint32_t lines = 2166136261u;  // FNV-1a over every line's steps
    int64_t positions = 0;

    void Add(int score, const std::vector<analysis::LineStep>& line, int64_t looked) {
        scores += score;
        for (analysis::LineStep step : line) lines = (lines ^ static_cast<uint32_t>(step)) * 16777619u;
        lines = (lines ^ 0xFFu) * 16777619u;
        positions += looked;
    }
    void Report(benchmark::State& state) const {
        char label[64];
        std::snprintf(label, sizeof label, "scores %lld lines %08x",
                      static_cast<long long>(scores), lines);
        state.SetLabel(label);
        state.SetItemsProcessed(positions);
    }
};

// One pass of `Beam` per deal, of the benchmark's width, from the deal with no floor.
template <class Beam>
void PassSpeed(benchmark::State& state, const analysis::Weights& weights) {
    const std::vector<Deal> deals = SpeedDeals();
    const analysis::LineTiming timing = analysis::LineTiming::For(1.0f);
    Findings findings;
    for (auto _ : state) {
        findings = {};
        for (const Deal& deal : deals) {
            const analysis::Game game(deal, timing);
            Beam pass(game, static_cast<int>(state.range(0)), -1, weights);
            while (pass.Work(4096) > 0) {
            }
            findings.Add(pass.best() ? pass.best()->score : 0,
                         pass.best() ? pass.best()->steps : std::vector<analysis::LineStep>{},
                         pass.generated());
        }
    }
    findings.Report(state);
}

void BM_SearchSpeedTapPass(benchmark::State& state) {
    PassSpeed<analysis::TapBeam>(state, {});
}
BENCHMARK(BM_SearchSpeedTapPass)->Arg(16384)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pass whose estimate looks at the run the stash card opens (its looks counted).
void BM_SearchSpeedRunLookPass(benchmark::State& state) {
    analysis::Weights weights;
    weights.runLook = 16;
    PassSpeed<analysis::TapBeam>(state, weights);
}
BENCHMARK(BM_SearchSpeedRunLookPass)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SearchSpeedDrawPass(benchmark::State& state) {
    PassSpeed<analysis::DrawBeam>(state, {});
}
BENCHMARK(BM_SearchSpeedDrawPass)->Arg(8192)->Iterations(1)->Unit(benchmark::kMillisecond);

// The analyser told of ten million positions and given them in the command's slices: its
// passes planned to fit them, the one that looks at runs among them.
void BM_SearchSpeedAnalyser(benchmark::State& state) {
    const std::vector<Deal> deals = SpeedDeals();
    const int64_t planned = 10'000'000;
    Findings findings;
    for (auto _ : state) {
        findings = {};
        for (const Deal& deal : deals) {
            analysis::AnalysisOptions options;
            options.plannedPositions = planned;
            analysis::Analyser analyser(deal, options);
            while (analyser.result().positions < planned && analyser.Work(4000)) {
            }
            findings.Add(analyser.result().score, analyser.result().line,
                         analyser.result().positions);
        }
    }
    findings.Report(state);
}
BENCHMARK(BM_SearchSpeedAnalyser)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvell
