/*
 * Carries out one pass for BeamPass::Work, which calls Expand for each position of layer_ and
 * NextLayer when the layer is used up. Expand follows the runs from a position and hands their
 * ends to EndRun, or to Offer after a draw. Runs and children are both merged through a KeyIndex
 * that hands back indices, so each table and the list it points into must change together. Trails
 * and pools are kept for every layer so that LineTo can rebuild a line.
 */
#include "analysis/draw_beam.h"

#include <algorithm>

#include "analysis/evaluation.h"
#include "rules/hand_state.h"

namespace quorvell::analysis {

DrawBeam::DrawBeam(const Game& game, int width, int floor, const Weights& weights)
    : DrawBeam(game, width, floor, weights, StartPosition(game)) {}

// BeamPass has already raised width_ to at least 1 here. The table is given twice the number of
// children that can gather before a cut: width 100 allows 400, so 800.
DrawBeam::DrawBeam(const Game& game, int width, int floor, const Weights& weights,
                       const Position& start)
    : BeamPass(game, width, floor, weights),
      childIndex_(static_cast<size_t>(width_) * kSpare * 2) {
    layer_.push_back(start);
    trails_.push_back({Trail{}});
    pools_.emplace_back();
}

// The analyser widens a pass until this goes over its limit, so it has to grow with the width.
size_t DrawBeam::MemoryFor(int width) {
    const size_t w = static_cast<size_t>(width);
    // The next layer at its fullest with its runs and key table, the layer being expanded,
    // and each layer's trail (at most 50 draws) with its runs.
    return w * kSpare * (sizeof(Node) + 8 + 4 * 16) + w * sizeof(Position) +
           w * 51 * (sizeof(Trail) + 6);
}

size_t DrawBeam::MemoryUsed() const {
    size_t bytes = children_.capacity() * sizeof(Node) + childSteps_.capacity() +
                   childIndex_.MemoryUsed() + layer_.capacity() * sizeof(Position) +
                   run_.capacity() * sizeof(RunState) + runIndex_.MemoryUsed();
    for (const auto& t : trails_) bytes += t.capacity() * sizeof(Trail);
    for (const auto& p : pools_) bytes += p.capacity();
    return bytes;
}

void DrawBeam::ExploreRun(const Position& start) {
    runIndex_.Clear();
    run_.clear();
    run_.push_back({start, -1, LineStep::Wait});
    // Runs of the same length are all found before any is followed further (a run's piles
    // and waits fix its length), so a better way to a position replaces the worse one before
    // anything is played from it.
    for (size_t i = 0; i < run_.size(); ++i) {
        // One bit per step kind: a mask of 5 allows steps 0 and 2. The draw is left to Expand.
        const uint32_t legal = LegalSteps(game_, run_[i].position);
        for (int s = 0; s < kStepKinds; ++s) {
            const LineStep step = static_cast<LineStep>(s);
            if (step == LineStep::Deck || !(legal >> s & 1)) continue;
            RunState next{run_[i].position, static_cast<int32_t>(i), step};
            Apply(game_, next.position, step);
            ++generated_;
            // The table takes the index that next is about to get, so push_back must follow at
            // once when the key is new.
            const uint32_t known = runIndex_.FindOrInsert(
                MergeKey(game_, next.position), static_cast<uint32_t>(run_.size()),
                [this](uint32_t k) { return MergeKey(game_, run_[k].position); });
            if (known == KeyIndex::kNone)
                run_.push_back(next);
            else if (next.position.score > run_[known].position.score)
                run_[known] = next;
        }
    }
}

void DrawBeam::Expand(uint32_t index) {
    ExploreRun(layer_[index]);
    for (size_t i = 0; i < run_.size(); ++i) {
        const Position& p = run_[i].position;
        const int32_t state = static_cast<int32_t>(i);
        if (p.BoardCleared()) {
            EndRun(index, state);
            continue;
        }
        if (Legal(game_, p, LineStep::Deck)) {
            Position drawn = p;
            Apply(game_, drawn, LineStep::Deck);
            ++generated_;
            // The test is strict: a bound equal to the score reached cannot improve on it.
            // Dropping such a draw does not clear neverCut_, so the pass can still prove its line.
            if (UpperBound(game_, drawn) > Reached()) Offer(drawn, index, state);
            continue;
        }
        if (Over(game_, p)) EndRun(index, state);
    }
}

void DrawBeam::EndRun(uint32_t index, int32_t state) {
    const Position& p = run_[static_cast<size_t>(state)].position;
    const int score = FinalScore(game_, p);
    if (best_ && score <= best_->score) return;
    std::vector<LineStep> line = LineTo(index);
    const size_t runStart = line.size();
    for (int32_t i = state; run_[static_cast<size_t>(i)].back >= 0;
         i = run_[static_cast<size_t>(i)].back)
        line.push_back(run_[static_cast<size_t>(i)].step);
    // Only the steps of the last run are backwards: after 12 steps from LineTo, the reversal
    // starts at index 12.
    std::reverse(line.begin() + static_cast<std::ptrdiff_t>(runStart), line.end());
    best_ = FoundLine{score, std::move(line)};
}

std::vector<LineStep> DrawBeam::LineTo(uint32_t index) const {
    std::vector<LineStep> reversed;
    for (size_t layer = trails_.size() - 1; layer > 0; --layer) {
        const Trail& t = trails_[layer][index];
        const auto& pool = pools_[layer];
        // Each run is read back to front as well, so that one reversal at the end puts the whole
        // line in order.
        for (int k = t.length - 1; k >= 0; --k) reversed.push_back(pool[t.run + static_cast<uint32_t>(k)]);
        index = t.parent;
    }
    return {reversed.rbegin(), reversed.rend()};
}

void DrawBeam::Offer(const Position& position, uint32_t parent, int32_t state) {
    const float eval = Evaluate(game_, position, weights_, &generated_);
    if (eval < cutOff_) {
        neverCut_ = false;
        return;
    }
    const uint32_t known = childIndex_.FindOrInsert(
        MergeKey(game_, position), static_cast<uint32_t>(children_.size()),
        [this](uint32_t i) { return MergeKey(game_, children_[i].position); });
    // Leaving here is right only for a known key: a new one has already been given the index
    // children_.size() and must be pushed below. Leaving before the steps are written also keeps a
    // losing duplicate out of the pool.
    if (known != KeyIndex::kNone && position.score <= children_[known].position.score) return;
    Node node;
    node.position = position;
    node.eval = eval;
    node.parent = parent;
    // The run's steps, then the draw.
    node.run = static_cast<uint32_t>(childSteps_.size());
    for (int32_t i = state; run_[static_cast<size_t>(i)].back >= 0;
         i = run_[static_cast<size_t>(i)].back)
        childSteps_.push_back(run_[static_cast<size_t>(i)].step);
    std::reverse(childSteps_.begin() + node.run, childSteps_.end());
    childSteps_.push_back(LineStep::Deck);
    node.length = static_cast<uint16_t>(childSteps_.size() - node.run);
    if (known != KeyIndex::kNone) {
        // The old run stays in childSteps_, no longer referred to, until CutChildren copies the
        // pool.
        children_[known] = node;
        return;
    }
    children_.push_back(node);
    if (children_.size() >= static_cast<size_t>(width_) * kSpare) Prune();
}

// Leaves childIndex_ pointing at the old places, so a caller must rebuild it, as Prune does, or
// clear it, as NextLayer does.
void DrawBeam::CutChildren() {
    // The analyser takes a finished pass with neverCut_ still true as proof of the best line, so a
    // cut must clear it.
    if (CutToWidth(children_)) neverCut_ = false;
    // The kept children's runs move to a fresh pool.
    std::vector<LineStep> steps;
    steps.reserve(children_.size() * 4);
    for (Node& node : children_) {
        const uint32_t run = static_cast<uint32_t>(steps.size());
        steps.insert(steps.end(), childSteps_.begin() + node.run,
                     childSteps_.begin() + node.run + node.length);
        node.run = run;
    }
    childSteps_.swap(steps);
}

void DrawBeam::Prune() {
    CutChildren();
    // The kept children move in the list: the key table is made anew.
    childIndex_.Clear();
    for (size_t i = 0; i < children_.size(); ++i)
        childIndex_.Insert(MergeKey(game_, children_[i].position), static_cast<uint32_t>(i));
}

void DrawBeam::NextLayer() {
    if (children_.empty()) {
        finished_ = true;
        layer_.clear();
        return;
    }
    // The layer's key table is done with: the kept children need no new one.
    CutChildren();
    layer_.clear();
    std::vector<Trail> trail;
    trail.reserve(children_.size());
    // layer_ and the trail are filled in the same order, so one index serves both, as LineTo
    // needs.
    for (const Node& node : children_) {
        layer_.push_back(node.position);
        trail.push_back({node.parent, node.run, node.length});
    }
    trails_.push_back(std::move(trail));
    pools_.push_back(childSteps_);
    children_.clear();
    childSteps_.clear();
    childIndex_.Clear();
    cutOff_ = kNoCut;
    next_ = 0;
}

}  // namespace quorvell::analysis
