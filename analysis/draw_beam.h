#pragma once
// One pass of a beam search over the lines of a deal, a layer per draw from the deck; with
// room for every position it is an exact search.
//
// A layer holds positions just after the same number of draws: the same deck left, the same
// stash card and no combo under way, so positions with the same piles (and lock) differ only
// in score and are merged, the best kept. From each, every run of pile cards the stash allows
// before the next draw is followed (runs reaching the same piles merged too); each run's end
// is a line's end (board cleared, or nothing left to play) or, with a draw, a position of the
// next layer. Of those, the `width` most promising are kept, and those that cannot beat the
// best line known are dropped.
//
// It works in slices (Work) so that a caller can spread it over frames.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/beam_pass.h"
#include "analysis/evaluation.h"
#include "analysis/key_index.h"
#include "analysis/position.h"

namespace quorvell::analysis {

class DrawBeam : public BeamPass<DrawBeam> {
  public:
    // `floor`: a score already reached (beam_pass.h). The lines start from the deal, or from `start` (a position of the deal after a draw or at the
    // deal, with no combo under way, or any position: its first run is followed as it is).
    DrawBeam(const Game& game, int width, int floor, const Weights& weights = {});
    DrawBeam(const Game& game, int width, int floor, const Weights& weights,
             const Position& start);

    // Whether the pass kept every position it found (then a wider one finds nothing new).
    bool NeverCut() const { return neverCut_; }
    // The memory the pass holds now, in bytes.
    size_t MemoryUsed() const;
    // The memory a pass of this width may come to, in bytes.
    static size_t MemoryFor(int width);

  private:
    friend class BeamPass<DrawBeam>;
    // A position of the next layer, with the steps that led to it from its parent.
    struct Node {
        Position position;
        float eval = 0;
        uint32_t parent = 0;  // its index in the layer before
        uint32_t run = 0;     // its steps: run..run+length in the step pool
        uint16_t length = 0;
    };
    // A position within a run, with its way back to the run's start.
    struct RunState {
        Position position;
        int32_t back = -1;  // the run state it was played from
        LineStep step = LineStep::Wait;
    };
    // Where a layer's kept node came from: its parent and its run in the layer's step pool.
    struct Trail {
        uint32_t parent = 0, run = 0;
        uint16_t length = 0;
    };

    void Expand(uint32_t index);
    void ExploreRun(const Position& start);
    // The line ends at run state `state` of layer node `index`.
    void EndRun(uint32_t index, int32_t state);
    // The steps from the start to layer node `index`.
    std::vector<LineStep> LineTo(uint32_t index) const;
    void Offer(const Position& position, uint32_t parent, int32_t state);
    // Cuts the next layer back to the width, its runs kept in a fresh pool.
    void CutChildren();
    // That, with the key table made anew for more children to come.
    void Prune();
    void NextLayer();

    bool neverCut_ = true;

    std::vector<Position> layer_;
    std::vector<Trail> layerTrail_;
    // Every layer's trail and step pool, to spell out lines.
    std::vector<std::vector<Trail>> trails_;
    std::vector<std::vector<LineStep>> pools_;

    // The next layer, merged by position.
    std::vector<Node> children_;
    std::vector<LineStep> childSteps_;
    KeyIndex childIndex_;

    // The run being explored, merged by position.
    std::vector<RunState> run_;
    KeyIndex runIndex_;
};

}  // namespace quorvell::analysis
