/*
 * Searches a deal's lines one tap at a time, turning the nodes of layer_ into children_ and those
 * into the next layer. Expand plays each legal step, reports lines that end and hands the other
 * promising children to Offer, which merges equal keys and prunes when the list is full. NextLayer
 * then cuts the children to the width and notes their parents and steps in trail_, from which
 * LineTo spells a line out backwards.
 */
#include "analysis/tap_beam.h"

#include <algorithm>
#include <array>

namespace quorvell::analysis {

namespace {
// The longest line: every card, every draw and the waits for the lock.
constexpr size_t kMostTaps = 128;
}  // namespace

TapBeam::TapBeam(const Game& game, int width, int floor, const Weights& weights)
    : BeamPass(game, width, floor, weights),
      childIndex_(static_cast<size_t>(width_) * kSpare * 2) {
    Node root;
    root.position = StartPosition(game);
    root.eval = Evaluate(game, root.position, weights_);
    layer_.push_back(root);
}

size_t TapBeam::MemoryFor(int width) {
    const size_t w = static_cast<size_t>(width);
    return w * kSpare * (sizeof(Node) + 16) + w * sizeof(Node) + w * kMostTaps * sizeof(uint32_t);
}

// Capacities are counted, not sizes, because a cleared vector keeps its memory.
size_t TapBeam::MemoryUsed() const {
    size_t bytes = (layer_.capacity() + children_.capacity()) * sizeof(Node) +
                   childIndex_.MemoryUsed();
    for (const auto& layer : trail_) bytes += layer.capacity() * sizeof(uint32_t);
    return bytes;
}

void TapBeam::Expand(uint32_t index) {
    const Node node = layer_[index];
    const uint32_t legal = LegalSteps(game_, node.position);
    // Every child is played first and its slot in the key table fetched, so that the memory
    // is on its way while the children are weighed in turn.
    std::array<Node, kStepKinds>& children = expanding_;
    std::array<uint64_t, kStepKinds> keys;
    int count = 0;
    for (int s = 0; s < kStepKinds; ++s) {
        if (!(legal >> s & 1)) continue;
        Node& child = children[static_cast<size_t>(count)];
        child.position = node.position;
        Apply(game_, child.position, static_cast<LineStep>(s));
        child.parent = index;
        child.step = static_cast<LineStep>(s);
        keys[static_cast<size_t>(count)] = MergeKey(game_, child.position);
        childIndex_.Prefetch(keys[static_cast<size_t>(count)]);
        ++count;
    }
    for (int k = 0; k < count; ++k) {
        Node& child = children[static_cast<size_t>(k)];
        ++generated_;
        if (child.position.BoardCleared()) {
            // A cleared board is never offered as a child, and its line is only spelled out when
            // it beats the best so far.
            if (Improves(child.position))
                Ended(child.position, LineTo(trail_.size(), index, child.step));
            continue;
        }
        // A child whose bound merely equals the score reached is dropped too, as a tie gains
        // nothing.
        if (UpperBound(game_, child.position) <= Reached()) continue;
        child.eval = Evaluate(game_, child.position, weights_, &generated_);
        Offer(child, keys[static_cast<size_t>(k)]);
    }
    // A position with nothing left to play ends its line (the root's is empty).
    if (legal == 0 && Improves(node.position))
        Ended(node.position, trail_.empty() ? std::vector<LineStep>{}
                                            : LineTo(trail_.size() - 1, node.parent, node.step));
}

void TapBeam::Offer(const Node& child, uint64_t key) {
    if (child.eval < cutOff_) return;
    // The index stored for a new key is the one push_back is about to fill, so nothing may be
    // added to children_ in between.
    const uint32_t known = childIndex_.FindOrInsert(
        key, static_cast<uint32_t>(children_.size()),
        [this](uint32_t i) { return MergeKey(game_, children_[i].position); });
    if (known == KeyIndex::kNone) {
        children_.push_back(child);
        // Pruning here, in the middle of an Expand, is harmless to parent indices: they point into
        // layer_, not children_.
        if (children_.size() >= static_cast<size_t>(width_) * kSpare) Prune();
        return;
    }
    // The better child takes over the same slot under the same key, so the key table stays right;
    // on a tie the first one stays.
    if (child.eval > children_[known].eval) children_[known] = child;
}

bool TapBeam::Improves(const Position& ended) const {
    return !best_ || FinalScore(game_, ended) > best_->score;
}

// Overwrites best_ without comparing, so callers ask Improves first.
void TapBeam::Ended(const Position& position, std::vector<LineStep> line) {
    best_ = FoundLine{FinalScore(game_, position), std::move(line)};
}

std::vector<LineStep> TapBeam::LineTo(size_t layer, uint32_t parent, LineStep last) const {
    std::vector<LineStep> steps{last};
    uint32_t index = parent;
    for (size_t j = layer; j > 0; --j) {
        // Entry j - 1 of trail_ describes the nodes of layer j. An entry of 83 is 5 << 4 | 3: pile
        // 3, played from node 5 of the layer before.
        const uint32_t entry = trail_[j - 1][index];
        steps.push_back(static_cast<LineStep>(entry & 15));
        index = entry >> 4;
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

void TapBeam::Prune() {
    CutToWidth(children_);
    // The kept children move in the list: the key table is made anew.
    childIndex_.Clear();
    for (size_t i = 0; i < children_.size(); ++i)
        childIndex_.Insert(MergeKey(game_, children_[i].position), static_cast<uint32_t>(i));
}

void TapBeam::NextLayer() {
    if (children_.empty()) {
        finished_ = true;
        layer_.clear();
        return;
    }
    // The layer's key table is done with: the kept children need no new one.
    CutToWidth(children_);
    std::vector<uint32_t> entries;
    entries.reserve(children_.size());
    // Written only after the cut, since an entry's place must match its node's index in the new
    // layer. The shift leaves 28 bits for the parent.
    for (const Node& child : children_)
        entries.push_back(child.parent << 4 | static_cast<uint32_t>(child.step));
    trail_.push_back(std::move(entries));
    // Swapping hands the old layer's memory to children_ for reuse.
    layer_.swap(children_);
    children_.clear();
    childIndex_.Clear();
    // Estimates compare only within one layer, so the last layer's cut must not turn away children
    // of the new one.
    cutOff_ = kNoCut;
    next_ = 0;
}

}  // namespace quorvell::analysis
