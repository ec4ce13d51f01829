#include "analysis/analyser.h"

#include <algorithm>

#include "analysis/draw_beam.h"
#include "analysis/tap_beam.h"

namespace quorvell::analysis {

namespace {
constexpr int kFirstWidth = 64;

template <class Beam>
int WidestFor(size_t memory) {
    int width = 16;
    while (Beam::MemoryFor(width * 2) <= memory) width *= 2;
    return width;
}

// Other weights for the passes at the widest: the draws a card left takes, what it pays.
Weights WeightsOfPass(int pass) {
    static constexpr float kDraws[] = {0.35f, 0.2f, 0.5f};
    static constexpr float kCards[] = {60.f, 80.f, 40.f};
    Weights weights;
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
    tap_ = std::make_unique<TapBeam>(game_, tapWidth_, -1);
}

Analyser::~Analyser() = default;

void Analyser::Offer(const std::optional<FoundLine>& line) {
    if (!line || (found_ && line->score <= result_.score)) return;
    found_ = true;
    result_.score = line->score;
    result_.line = line->steps;
}

int64_t Analyser::WorkOnPass(int64_t budget) {
    if (tap_) {
        const int64_t done = tap_->Work(budget);
        Offer(tap_->best());
        peakMemory_ = std::max(peakMemory_, tap_->MemoryUsed());
        if (tap_->Finished()) NextPass();
        return done;
    }
    const int64_t done = draw_->Work(budget);
    Offer(draw_->best());
    peakMemory_ = std::max(peakMemory_, draw_->MemoryUsed());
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
        result_.positions += done;
        left -= std::max<int64_t>(done, 1);
    }
    return !finished_;
}

void Analyser::NextPass() {
    const bool wasTap = tap_ != nullptr;
    tap_.reset();
    draw_.reset();
    if (wasTap && tapWidth_ * 2 <= maxTapWidth_) {
        tapWidth_ *= 2;
        tap_ = std::make_unique<TapBeam>(game_, tapWidth_, result_.score);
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
