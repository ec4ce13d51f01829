#include "analysis/analyser.h"

#include <algorithm>

#include "analysis/draw_beam.h"
#include "analysis/tap_beam.h"

namespace quorvell::analysis {

namespace {
constexpr int kFirstWidth = 64;
// A pass a layer per tap looks at about this many positions per unit of width on whole deals
// (110 to 150 measured); the one that looks at runs, its looks counted, about this many times
// as many (2.5 to 4.8). A planned pass takes this share of the positions it is planned for,
// the one before the widest being this many times narrower.
constexpr double kPositionsPerWidth = 150;
constexpr double kRunLookCost = 3.5;
// The time a pass whose estimate follows the stash card's run greedily takes per position, as
// a share of a plain estimate's (1.4 to 1.5 measured): its positions are not counted more, so
// its planned width is this much narrower.
constexpr double kGreedyRunCost = 1.4;
constexpr double kPlannedShare = 0.9;
constexpr int kFirstShare = 16;
constexpr int kRunLook = 16;

// The width a pass of `cost` times the positions per width can take in `positions`.
int WidthFor(double positions, double cost, int widest) {
    return static_cast<int>(std::clamp<double>(
        positions * kPlannedShare / (kPositionsPerWidth * cost), kFirstWidth, widest));
}

// The widest pass that fits `memory`, in steps of a sixteenth of a power of two.
template <class Beam>
int WidestFor(size_t memory) {
    int width = 16;
    while (Beam::MemoryFor(width * 2) <= memory) width *= 2;
    const int step = width / 16;
    while (Beam::MemoryFor(width + step) <= memory) width += step;
    return width;
}

// The weights of every pass but the one that looks at runs: the estimate follows the run the
// stash card opens, and with those cards taken out of the draws' guess, the other cards take
// more draws each.
Weights PlainWeights() {
    Weights weights;
    weights.greedyRun = true;
    weights.drawsPerCard = 0.45f;
    return weights;
}

// Other weights for the passes at the widest: the draws a card left takes, what it pays.
Weights WeightsOfPass(int pass) {
    static constexpr float kDraws[] = {0.45f, 0.3f, 0.6f};
    static constexpr float kCards[] = {60.f, 80.f, 40.f};
    Weights weights = PlainWeights();
    weights.drawsPerCard = kDraws[pass % 3];
    weights.cardValue = kCards[(pass / 3) % 3];
    return weights;
}
}  // namespace

Analyser::Analyser(const Deal& deal, const AnalysisOptions& options)
    : deal_(deal),
      options_(options),
      timing_(LineTiming::For(options.pace, options.frameSeconds)),
      game_(deal_, timing_) {
    maxTapWidth_ = std::max(kFirstWidth, WidestFor<TapBeam>(options_.memoryLimit));
    maxDrawWidth_ = WidestFor<DrawBeam>(options_.memoryLimit);
    tapWidth_ = kFirstWidth;
    if (options_.plannedPositions > 0) {
        const double positions = static_cast<double>(options_.plannedPositions);
        plannedWidth_ =
            WidthFor(positions / (1.0 + 1.0 / kFirstShare), kGreedyRunCost, maxTapWidth_);
    }
    tap_ = std::make_unique<TapBeam>(game_, tapWidth_, -1, PlainWeights());
}

Analyser::~Analyser() = default;

void Analyser::Offer(const std::optional<FoundLine>& line) {
    if (!line || (found_ && line->score <= result_.score)) return;
    found_ = true;
    result_.score = line->score;
    result_.line = line->steps;
}

int64_t Analyser::WorkOnPass(int64_t budget) {
    auto run = [&](auto& pass) {
        const int64_t done = pass.Work(budget);
        result_.positions += done;
        Offer(pass.best());
        peakMemory_ = std::max(peakMemory_, pass.MemoryUsed());
        return done;
    };
    if (tap_) {
        const int64_t done = run(*tap_);
        if (tap_->Finished()) NextPass();
        return done;
    }
    const int64_t done = run(*draw_);
    if (draw_->Finished()) {
        if (draw_->NeverCut()) {
            // Nothing was left out: no line beats the best found.
            result_.proved = true;
            finished_ = true;
            draw_.reset();
        } else {
            NextPass();
        }
    }
    return done;
}

bool Analyser::Work(int64_t positions) {
    int64_t left = positions;
    while (!finished_ && left > 0) {
        const int64_t done = WorkOnPass(std::min<int64_t>(left, 4096));
        left -= std::max<int64_t>(done, 1);
    }
    return !finished_;
}

bool Analyser::NextPlannedPass() {
    // The narrowest pass has found a line within moments even on a slow machine; then one a
    // sixteenth as wide as the widest that fits, then that.
    if (tapWidth_ < plannedWidth_ / kFirstShare) {
        tapWidth_ = plannedWidth_ / kFirstShare;
        tap_ = std::make_unique<TapBeam>(game_, tapWidth_, result_.score, PlainWeights());
        return true;
    }
    if (tapWidth_ < plannedWidth_) {
        tapWidth_ = plannedWidth_;
        tap_ = std::make_unique<TapBeam>(game_, tapWidth_, result_.score, PlainWeights());
        return true;
    }
    if (plannedWidth_ == 0 || lookedAtRuns_) return false;
    lookedAtRuns_ = true;
    const double left = static_cast<double>(options_.plannedPositions - result_.positions);
    if (left < kFirstWidth * kPositionsPerWidth * kRunLookCost) return false;
    Weights weights;
    weights.runLook = kRunLook;
    tap_ = std::make_unique<TapBeam>(game_, WidthFor(left, kRunLookCost, maxTapWidth_),
                                     result_.score, weights);
    return true;
}

void Analyser::NextPass() {
    const bool wasTap = tap_ != nullptr;
    tap_.reset();
    draw_.reset();
    if (wasTap && NextPlannedPass()) return;
    if (wasTap && tapWidth_ * 2 <= maxTapWidth_) {
        tapWidth_ *= 2;
        tap_ = std::make_unique<TapBeam>(game_, tapWidth_, result_.score, PlainWeights());
        return;
    }
    // At the widest, a pass a layer per draw (which may prove the line) and a pass a layer
    // per tap take turns, each with the next weights.
    ++pass_;
    const Weights weights = WeightsOfPass(pass_ / 2);
    if (pass_ % 2 == 1)
        draw_ = std::make_unique<DrawBeam>(game_, maxDrawWidth_, result_.score, weights);
    else
        tap_ = std::make_unique<TapBeam>(game_, tapWidth_, result_.score, weights);
}

}  // namespace quorvell::analysis
