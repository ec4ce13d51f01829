#include "analysis/analyser.h"

#include <algorithm>

#include "analysis/beam_search.h"

namespace quorvell::analysis {

namespace {
constexpr int kFirstWidth = 16;
}

Analyser::Analyser(const Deal& deal, const AnalysisOptions& options)
    : deal_(deal),
      options_(options),
      timing_(LineTiming::For(options.pace, options.frameSeconds)),
      game_(deal_, timing_) {
    maxWidth_ = kFirstWidth;
    while (BeamSearch::MemoryFor(maxWidth_ * 2) <= options_.memoryLimit) maxWidth_ *= 2;
    width_ = kFirstWidth;
    beam_ = std::make_unique<BeamSearch>(game_, width_, -1);
}

Analyser::~Analyser() = default;

void Analyser::Offer(int score, const std::vector<LineStep>& line) {
    if (found_ && score <= result_.score) return;
    found_ = true;
    result_.score = score;
    result_.line = line;
}

bool Analyser::Work(int64_t positions) {
    int64_t left = positions;
    while (!finished_ && left > 0) {
        const int64_t done = beam_->Work(std::min<int64_t>(left, 4096));
        result_.positions += done;
        left -= std::max<int64_t>(done, 1);
        if (beam_->best()) Offer(beam_->best()->score, beam_->best()->steps);
        peakMemory_ = std::max(peakMemory_, beam_->MemoryUsed());
        if (beam_->Finished()) NextPass();
    }
    return !finished_;
}

void Analyser::NextPass() {
    if (beam_->NeverCut()) {
        // Nothing was left out: no line beats the best found.
        result_.proved = true;
        finished_ = true;
        beam_.reset();
        return;
    }
    Weights weights;
    if (width_ * 2 <= maxWidth_) {
        width_ *= 2;
    } else {
        // Other weights at the same width: the draws a card left takes, what it pays.
        static constexpr float kDraws[] = {0.35f, 0.2f, 0.5f};
        static constexpr float kCards[] = {60.f, 40.f, 80.f};
        ++pass_;
        weights.drawsPerCard = kDraws[pass_ % 3];
        weights.cardValue = kCards[(pass_ / 3) % 3];
    }
    beam_ = std::make_unique<BeamSearch>(game_, width_, result_.score, weights);
}

}  // namespace quorvell::analysis
