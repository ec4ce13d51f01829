#pragma once
// The hint in a practice hand: its control asks the hint search (analysis/hint.h) for a good
// next tap from what the player sees, a slice of positions a frame, and points at the card it
// chooses with the pointer the tutorial uses. Only in practice: the control shows in no
// match, no tutorial and no watched line.
//
// The search and the pointer belong to the hand as it was asked about: any move, a new deal,
// the end of the hand or leaving the screen drops the search and takes the pointer away; so
// does the next tap after it shows, or a few seconds.

#include <memory>

#include "analysis/hint.h"
#include "platform/object.h"

namespace quorvell {

class Card;
class QuorvellSolitaire;

class HintControl : public Component {
  public:
    static constexpr int64_t kSlice = 12000;    // positions a frame
    static constexpr float kPointerSeconds = 6;  // how long the pointer stays

    // Set in the layout.
    Ref<QuorvellSolitaire> board;
    Ref<GameObject> control;

    // The control's action.
    void Ask();
    bool searching() const { return search_ != nullptr; }
    // The card pointed at (none while nothing is).
    Card* pointed() const;
    // Whether the hand is one a hint is given in: a practice hand being played by the player.
    bool Offered() const;

    void Update(float deltaTime) override;
    void OnDisable() override;

  private:
    // What the hint is about: the hand, by its deal and its moves so far.
    bool SameHand() const;
    void Drop();
    void Point(analysis::LineStep step);

    std::unique_ptr<analysis::HintSearch> search_;
    Deal deal_;
    int moves_ = -1;
    Ref<Card> pointed_;
    float shownFor_ = 0;
};

}  // namespace quorvell
