#pragma once
// A hint for the player: a good next tap in a hand, chosen from what the player can see alone.
//
// What the player sees (SeeHand) is the face-up pile cards, the stash and how many cards the
// deck holds, the score, the combo and the keys; the face-down cards and the deck's order are
// not in it. The hint search deals the unseen cards (every code the hand holds but does not
// show) into the face-down places and the deck in several random arrangements, seeded from
// what is seen, plays each tap the player could make now followed by a short beam search on
// every arrangement, and chooses the tap that does best over them all. So two hands that show
// the same get the same hint, whatever their hidden cards. It works in slices like the
// analyser.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/line_timing.h"
#include "analysis/position.h"
#include "rules/hand_state.h"

namespace quorvell::analysis {

struct VisibleHand {
    static constexpr int8_t kUnseen = 0;
    std::array<Pile, NUMBER_OF_PILES> piles;  // codes, kUnseen where a card lies face down
    FixedList<int8_t, kStashCapacity> stash;  // every card played so far, the last its top
    int deckCards = 0;
    int score = 0, combo = 0, step = 0, keys = 0;
    bool lockOpen = false, unlockPaid = false;
    int keysTravelling = 0;  // key journeys still under way or waiting
    float timeLeft = 0;

    bool operator==(const VisibleHand&) const = default;
};

VisibleHand SeeHand(const HandState& state);

class HintSearch {
  public:
    struct Options {
        int arrangements = 6;  // of the unseen cards
        int width = 12;        // of each beam search
        float pace = 1.0f;
    };
    HintSearch(const VisibleHand& hand, const Options& options);
    explicit HintSearch(const VisibleHand& hand) : HintSearch(hand, Options{}) {}
    ~HintSearch();

    // Looks at up to about `positions` more positions; returns whether work is left.
    bool Work(int64_t positions);
    bool Finished() const { return next_ >= trials_.size(); }
    // The tap it chooses (a pile or the deck), once finished; none when no tap plays.
    std::optional<LineStep> Best() const;

  private:
    // One tap played on one arrangement, and the best line after it.
    struct Trial {
        size_t arrangement;
        size_t candidate;
    };

    LineTiming timing_;
    std::vector<Deal> deals_;  // the arrangements
    Position start_;
    std::vector<LineStep> candidates_;
    std::vector<Trial> trials_;
    std::vector<int64_t> totals_;  // per candidate
    size_t next_ = 0;
    int width_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<class DrawBeam> beam_;
};

}  // namespace quorvell::analysis
