#pragma once
// The exact search: every line of the deal, depth first, the most promising step first; a
// position met again no better than before (the same piles, deck and lock, and no more score,
// combo or multiplier) is not followed again, and neither is one whose upper bound cannot beat
// the best line known. When it finishes, the best line known is the best there is.
// It works in slices like the beam search.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/beam_search.h"
#include "analysis/position.h"

namespace quorvell::analysis {

class ExactSearch {
  public:
    // `floor`: the best score known; only better lines are reported. `tableBytes`: the memory
    // for the positions met.
    ExactSearch(const Game& game, int floor, size_t tableBytes);

    int64_t Work(int64_t budget);
    bool Finished() const { return stack_.empty(); }
    // A line better than the floor, the best found so far.
    const std::optional<FoundLine>& best() const { return best_; }
    int64_t generated() const { return generated_; }
    size_t MemoryUsed() const;

  private:
    struct Frame {
        Position position;
        std::array<LineStep, kStepKinds> order{};
        uint8_t count = 0, next = 0;
    };
    struct Entry {
        uint64_t hash = 0;
        int32_t score = 0;
        uint8_t combo = 0, step = 0;
    };
    // Pushes the position's steps in order, or ends its line.
    void Enter(const Position& position);
    void Ended(const Position& position);
    // Whether the position is no better than one met before; remembers it otherwise.
    bool SeenNoWorse(const Position& position);
    int Floor() const { return best_ ? best_->score : floor_; }

    const Game& game_;
    int floor_;
    std::optional<FoundLine> best_;
    int64_t generated_ = 0;
    std::vector<Frame> stack_;
    std::vector<LineStep> path_;  // the steps to the top frame
    std::vector<Entry> table_;
};

}  // namespace quorvell::analysis
