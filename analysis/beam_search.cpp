/*
 * Searches a deal's lines one draw at a time, keeping a bounded number of positions per layer.
 * Work takes the positions of layer_ in turn: ExploreRun lists what can be played before the next
 * draw, and Expand turns the states found into ended lines or into children for Offer. NextLayer
 * cuts the children to the width and makes them the new layer_, or finishes the pass when there
 * are none. Trails and step pools, one per layer, let LineTo spell out the way to a position of
 * the current layer.
 */
#include "analysis/beam_search.h"

#include <algorithm>

#include "analysis/evaluation.h"

namespace quorvell::analysis {

namespace {
constexpr uint32_t kEmpty = 0xFFFFFFFFu;
// The next layer is cut back to the beam's width whenever it holds this many times as many.
constexpr size_t kSpare = 4;

// Slots are picked by the low bits of the result, and a multiplication carries only upwards, so
// the shifts bring the high bits, where FullKey puts the tap, down to them.
uint64_t Mix(uint64_t key) {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
}

// Positions of one layer or one run with the same key play on alike.
uint64_t FullKey(const Position& p) {
    return p.Key() ^ static_cast<uint64_t>(p.tap) << 48;
}

// A power of two, so that a mask can stand for a modulo, and at least eight times the width.
// Children are cut at four times the width, so half the slots or more stay free and a probe ends:
// width 1000 gives 8192 slots for at most 4000 children.
size_t ChildSlots(int width) {
    size_t slots = 1024;
    while (slots < static_cast<size_t>(width) * kSpare * 2) slots *= 2;
    return slots;
}

// Of two positions that play on alike: the higher score, then the lock opening sooner.
bool Better(const Position& a, const Position& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.lockOpens < b.lockOpens;
}
}  // namespace

BeamSearch::BeamSearch(const Game& game, int width, int floor)
    : game_(game), width_(std::max(1, width)), floor_(floor) {
    // The start is layer 0, with an empty trail and pool so that trails_ and pools_ are indexed by
    // layer number.
    layer_.push_back(StartPosition(game));
    trails_.push_back({Trail{}});
    pools_.emplace_back();
    childSlots_.assign(ChildSlots(width_), kEmpty);
    runSlots_.assign(1024, -1);
}

size_t BeamSearch::MemoryFor(int width) {
    const size_t w = static_cast<size_t>(width);
    // The next layer at its fullest, its key table, the layer being expanded, and each layer's
    // trail (at most 50 draws) with its runs.
    return w * kSpare * (sizeof(Node) + 24) + ChildSlots(width) * sizeof(uint32_t) +
           w * sizeof(Position) + w * 51 * (sizeof(Trail) + 6);
}

size_t BeamSearch::MemoryUsed() const {
    size_t bytes = children_.capacity() * sizeof(Node) + childSteps_.capacity() +
                   childSlots_.capacity() * sizeof(uint32_t) +
                   layer_.capacity() * sizeof(Position) + run_.capacity() * sizeof(RunState) +
                   runSlots_.capacity() * sizeof(int32_t);
    for (const auto& t : trails_) bytes += t.capacity() * sizeof(Trail);
    for (const auto& p : pools_) bytes += p.capacity();
    return bytes;
}

// The budget is looked at only between positions, so a single Expand may run past it.
int64_t BeamSearch::Work(int64_t budget) {
    const int64_t start = generated_;
    while (!finished_ && generated_ - start < budget) {
        if (next_ >= layer_.size()) {
            NextLayer();
            continue;
        }
        Expand(static_cast<uint32_t>(next_++));
    }
    return generated_ - start;
}

void BeamSearch::ExploreRun(const Position& start) {
    // Only the slots the last run filled are reset, which spares sweeping a table that may have
    // grown large.
    for (uint32_t slot : runUsed_) runSlots_[slot] = -1;
    runUsed_.clear();
    run_.clear();
    run_.push_back({start, -1, LineStep::Wait});
    // Runs of the same length are all found before any is followed further (a run's piles
    // and waits fix its length), so a better way to a position replaces the worse one before
    // anything is played from it.
    for (size_t i = 0; i < run_.size(); ++i) {
        for (int s = 0; s < kStepKinds; ++s) {
            const LineStep step = static_cast<LineStep>(s);
            if (step == LineStep::Deck || !Legal(game_, run_[i].position, step)) continue;
            RunState next{run_[i].position, static_cast<int32_t>(i), step};
            Apply(game_, next.position, step);
            ++generated_;
            // Growing before the probe keeps the table at most half full and the slot found below
            // valid: 1024 slots become 2048 once run_ holds 512 states.
            if (run_.size() * 2 >= runSlots_.size()) {
                // Grow the table: every state goes in again.
                runSlots_.assign(runSlots_.size() * 2, -1);
                runUsed_.clear();
                for (size_t k = 0; k < run_.size(); ++k) {
                    const size_t mask = runSlots_.size() - 1;
                    size_t j = Mix(FullKey(run_[k].position)) & mask;
                    while (runSlots_[j] != -1) j = (j + 1) & mask;
                    runSlots_[j] = static_cast<int32_t>(k);
                    runUsed_.push_back(static_cast<uint32_t>(j));
                }
            }
            const uint64_t key = FullKey(next.position);
            const size_t mask = runSlots_.size() - 1;
            size_t j = Mix(key) & mask;
            for (; runSlots_[j] != -1; j = (j + 1) & mask)
                if (FullKey(run_[static_cast<size_t>(runSlots_[j])].position) == key) break;
            if (runSlots_[j] == -1) {
                runSlots_[j] = static_cast<int32_t>(run_.size());
                runUsed_.push_back(static_cast<uint32_t>(j));
                run_.push_back(next);
            } else {
                RunState& known = run_[static_cast<size_t>(runSlots_[j])];
                // Written over in place, the state keeps its index, so its slot still points to
                // it.
                if (Better(next.position, known.position)) known = next;
            }
        }
    }
}

void BeamSearch::Expand(uint32_t index) {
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
            const int reached = best_ ? std::max(floor_, best_->score) : floor_;
            // A draw that could at best equal the score reached is dropped: with 500 reached, a
            // bound of 500 goes and 501 stays. neverCut_ is left alone, as nothing better is lost.
            if (UpperBound(game_, drawn) > reached) Offer(drawn, index, state);
            continue;
        }
        // A state that neither draws nor ends the line needs nothing here: what can be played from
        // it is in run_ already.
        if (Over(game_, p)) EndRun(index, state);
    }
}

// The first ended line is taken whatever its score, even below floor_.
bool BeamSearch::Improves(const Position& ended) const {
    return !best_ || FinalScore(game_, ended) > best_->score;
}

void BeamSearch::EndRun(uint32_t index, int32_t state) {
    const Position& p = run_[static_cast<size_t>(state)].position;
    if (!Improves(p)) return;
    std::vector<LineStep> line = LineTo(index);
    const std::vector<LineStep> run = RunSteps(state);
    line.insert(line.end(), run.begin(), run.end());
    best_ = FoundLine{FinalScore(game_, p), std::move(line)};
}

std::vector<LineStep> BeamSearch::RunSteps(int32_t state) const {
    std::vector<LineStep> steps;
    for (int32_t i = state; run_[static_cast<size_t>(i)].back >= 0;
         i = run_[static_cast<size_t>(i)].back)
        steps.push_back(run_[static_cast<size_t>(i)].step);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

std::vector<LineStep> BeamSearch::LineTo(uint32_t index) const {
    std::vector<std::vector<LineStep>> runs;
    // A node's index in its layer is also its index in that layer's trail. With three trails the
    // walk reads trails_[2], then trails_[1], and stops before the start's.
    for (size_t layer = trails_.size() - 1; layer > 0; --layer) {
        const Trail& t = trails_[layer][index];
        const auto& pool = pools_[layer];
        runs.emplace_back(pool.begin() + t.run, pool.begin() + t.run + t.length);
        index = t.parent;
    }
    std::vector<LineStep> line;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        line.insert(line.end(), run->begin(), run->end());
    return line;
}

void BeamSearch::Offer(const Position& position, uint32_t parent, int32_t state) {
    const float eval = Evaluate(game_, position);
    if (eval < cutOff_) {
        // A position lost to the cut-off might have led to a better line, so the pass can no
        // longer claim to be complete.
        neverCut_ = false;
        return;
    }
    const uint64_t key = FullKey(position);
    const size_t mask = childSlots_.size() - 1;
    size_t j = Mix(key) & mask;
    for (; childSlots_[j] != kEmpty; j = (j + 1) & mask)
        if (FullKey(children_[childSlots_[j]].position) == key) break;
    Node node;
    node.position = position;
    node.eval = eval;
    node.parent = parent;
    node.run = static_cast<uint32_t>(childSteps_.size());
    // The steps go in before it is known whether the child is kept; those of a beaten duplicate
    // stay unused until Prune copies the live runs out.
    const std::vector<LineStep> steps = RunSteps(state);
    childSteps_.insert(childSteps_.end(), steps.begin(), steps.end());
    childSteps_.push_back(LineStep::Deck);
    node.length = static_cast<uint16_t>(steps.size() + 1);
    if (childSlots_[j] == kEmpty) {
        childSlots_[j] = static_cast<uint32_t>(children_.size());
        children_.push_back(node);
        // With width 100 this cuts at 400 children, back to 100.
        if (children_.size() >= static_cast<size_t>(width_) * kSpare) Prune();
        return;
    }
    Node& known = children_[childSlots_[j]];
    if (Better(position, known.position)) known = node;
}

void BeamSearch::Prune() {
    // The best `width` stay; whatever scores below the last of them later cannot get in.
    if (children_.size() > static_cast<size_t>(width_)) {
        neverCut_ = false;
        std::nth_element(children_.begin(), children_.begin() + (width_ - 1), children_.end(),
                         [](const Node& a, const Node& b) { return a.eval > b.eval; });
        cutOff_ = std::max(cutOff_, children_[static_cast<size_t>(width_ - 1)].eval);
        children_.resize(static_cast<size_t>(width_));
    }
    std::vector<LineStep> steps;
    steps.reserve(children_.size() * 4);
    // A cut moves children to other indices, so every slot is filled anew. Keys are already unique
    // here, so finding a free slot is enough.
    std::fill(childSlots_.begin(), childSlots_.end(), kEmpty);
    const size_t mask = childSlots_.size() - 1;
    for (size_t i = 0; i < children_.size(); ++i) {
        Node& node = children_[i];
        const uint32_t run = static_cast<uint32_t>(steps.size());
        steps.insert(steps.end(), childSteps_.begin() + node.run,
                     childSteps_.begin() + node.run + node.length);
        node.run = run;
        size_t j = Mix(FullKey(node.position)) & mask;
        while (childSlots_[j] != kEmpty) j = (j + 1) & mask;
        childSlots_[j] = static_cast<uint32_t>(i);
    }
    childSteps_.swap(steps);
}

void BeamSearch::NextLayer() {
    if (children_.empty()) {
        finished_ = true;
        layer_.clear();
        return;
    }
    // Children may number up to just under four times the width here, as Offer cuts only when that
    // is reached.
    Prune();
    layer_.clear();
    std::vector<Trail> trail;
    trail.reserve(children_.size());
    for (const Node& node : children_) {
        layer_.push_back(node.position);
        trail.push_back({node.parent, node.run, node.length});
    }
    trails_.push_back(std::move(trail));
    pools_.push_back(childSteps_);
    children_.clear();
    childSteps_.clear();
    std::fill(childSlots_.begin(), childSlots_.end(), kEmpty);
    // The cut-off compares children of one layer only. neverCut_ is not reset, as it speaks for
    // the whole pass.
    cutOff_ = -1e30f;
    next_ = 0;
}

}  // namespace quorvell::analysis
