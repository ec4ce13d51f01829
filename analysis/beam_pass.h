#pragma once
// What a pass of either beam search (draw_beam.h, tap_beam.h) holds and does alike: the best
// line so far, the count of positions generated, the slices (Work), and cutting the next
// layer back to the beam's width. `Pass` gives Expand(index), NextLayer() and layer_.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/evaluation.h"
#include "analysis/position.h"

namespace quorvell::analysis {

template <class Pass>
class BeamPass {
  public:
    // Expands up to about `budget` positions; returns how many it expanded (0 once finished).
    int64_t Work(int64_t budget) {
        Pass& pass = static_cast<Pass&>(*this);
        const int64_t start = generated_;
        while (!finished_ && generated_ - start < budget) {
            if (next_ >= pass.layer_.size()) {
                pass.NextLayer();
                continue;
            }
            pass.Expand(static_cast<uint32_t>(next_++));
        }
        return generated_ - start;
    }
    bool Finished() const { return finished_; }
    // The best line ended so far (none before the first).
    const std::optional<FoundLine>& best() const { return best_; }
    int64_t generated() const { return generated_; }

  protected:
    // The next layer is cut back to the beam's width whenever it holds this many times as many.
    static constexpr size_t kSpare = 4;
    static constexpr float kNoCut = -1e30f;

    // `floor`: a score already reached; lines that cannot beat it are not followed.
    BeamPass(const Game& game, int width, int floor, const Weights& weights)
        : game_(game), weights_(weights), width_(std::max(1, width)), floor_(floor) {}

    // The score a line must beat to be worth following.
    int Reached() const { return best_ ? std::max(floor_, best_->score) : floor_; }

    // Keeps the `width_` most promising of `nodes` (in no order); whatever is evaluated below
    // the last of them later cannot get in. Returns whether any was left out.
    template <class Node>
    bool CutToWidth(std::vector<Node>& nodes) {
        const size_t width = static_cast<size_t>(width_);
        if (nodes.size() <= width) return false;
        std::nth_element(nodes.begin(), nodes.begin() + (width_ - 1), nodes.end(),
                         [](const Node& a, const Node& b) { return a.eval > b.eval; });
        cutOff_ = std::max(cutOff_, nodes[width - 1].eval);
        nodes.resize(width);
        return true;
    }

    const Game& game_;
    Weights weights_;
    int width_;
    int floor_;
    bool finished_ = false;
    std::optional<FoundLine> best_;
    int64_t generated_ = 0;
    size_t next_ = 0;         // the next position of the layer to expand
    float cutOff_ = kNoCut;  // children evaluated below it are not kept
};

}  // namespace quorvell::analysis
