#pragma once
// One pass of a beam search over the lines of a deal, a layer per tap: the positions after
// each tap, those that play on alike merged (the more promising kept, combo and all), those
// that cannot beat the best line known dropped, and the `width` most promising kept for the
// next tap. Positions of one layer have used the same time, so the estimate weighs like with
// like: the deck kept against the cards played, a combo under way against a broken one.
// It finds better lines than a search a layer per draw in the same time; it merges positions
// whose combos differ, so it proves nothing (see draw_beam.h). Slices as there.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/beam_pass.h"
#include "analysis/evaluation.h"
#include "analysis/key_index.h"
#include "analysis/position.h"

namespace quorvell::analysis {

class TapBeam : public BeamPass<TapBeam> {
  public:
    TapBeam(const Game& game, int width, int floor, const Weights& weights = {});

    size_t MemoryUsed() const;
    static size_t MemoryFor(int width);

  private:
    friend class BeamPass<TapBeam>;
    struct Node {
        Position position;
        float eval = 0;
        uint32_t parent = 0;  // its index in the layer before
        LineStep step = LineStep::Wait;
    };
    void Expand(uint32_t index);
    // `key`: the child's MergeKey.
    void Offer(const Node& child, uint64_t key);
    void Ended(const Position& position, std::vector<LineStep> line);
    bool Improves(const Position& ended) const;
    // The line to a position played by `last` from node `parent` of layer `layer`.
    std::vector<LineStep> LineTo(size_t layer, uint32_t parent, LineStep last) const;
    void Prune();
    void NextLayer();

    std::vector<Node> layer_;
    // For each layer after the first: the parent and step of each node kept (parent << 4 |
    // step), to spell out lines.
    std::vector<std::vector<uint32_t>> trail_;
    std::vector<Node> children_;
    KeyIndex childIndex_;
    // The children of the node being expanded: a member, since a local array of them would
    // have its members' first values written at every node.
    std::array<Node, kStepKinds> expanding_;
};

}  // namespace quorvell::analysis
