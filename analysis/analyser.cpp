#include "analysis/analyser.h"

#include <algorithm>

#include "analysis/beam_search.h"
#include "analysis/exact_search.h"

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
        if (beam_) {
            const int64_t before = beam_->generated();
            const int64_t expanded = beam_->Work(std::min<int64_t>(left, 4096));
            result_.positions += beam_->generated() - before;
            left -= std::max<int64_t>(expanded, 1);
            if (beam_->best()) Offer(beam_->best()->score, beam_->best()->steps);
            peakMemory_ = std::max(peakMemory_, beam_->MemoryUsed());
            if (beam_->Finished()) NextPhase();
        } else if (exact_) {
            const int64_t before = exact_->generated();
            exact_->Work(std::min<int64_t>(left, 4096));
            const int64_t done = exact_->generated() - before;
            result_.positions += done;
            left -= std::max<int64_t>(done, 1);
            if (exact_->best()) Offer(exact_->best()->score, exact_->best()->steps);
            peakMemory_ = std::max(peakMemory_, exact_->MemoryUsed());
            if (exact_->Finished()) {
                result_.proved = true;
                finished_ = true;
                exact_.reset();
            }
        }
    }
    return !finished_;
}

void Analyser::NextPhase() {
    const bool complete = beam_->NeverCut();
    beam_.reset();
    if (!complete && width_ * 2 <= maxWidth_) {
        width_ *= 2;
        beam_ = std::make_unique<BeamSearch>(game_, width_, result_.score);
        return;
    }
    exact_ = std::make_unique<ExactSearch>(game_, result_.score, options_.memoryLimit);
}

}  // namespace quorvell::analysis
