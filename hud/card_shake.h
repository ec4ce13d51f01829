#pragma once
// A short sideways shake of a card that was tapped but does not combine: the tap was heard,
// the move is refused, nothing is lost. With motion reduced the card stays still and dims for
// the same time instead.
//
// The shake belongs to the card: it moves the card about its resting place and puts it back
// when it ends. It ends early, leaving the card where it is, as soon as anything else places
// the card (a new deal, an undo, a turn of the screen, the card's own flight) or the card is
// blocked again; and it ends, back at rest, when the card is disabled.

#include "platform/math.h"
#include "platform/object.h"

namespace quorvell {

class CardShake : public Component {
  public:
    static constexpr float kDuration = 0.3f;  // seconds
    static constexpr float kAmplitude = 9;    // canvas units
    static constexpr float kCycles = 3;

    // Every card has one, and it is seldom shaking: it is updated only while it shakes.
    CardShake() { SetUpdating(false); }

    // Starts the shake, or starts it again from the card's resting place.
    void Shake();
    // Ends it now with the card back at rest.
    void Stop();
    // Ends it now where the card stands: someone else has placed it.
    void Abandon() { SetShaking(false); }
    bool shaking() const { return shaking_; }

    void Update(float deltaTime) override;
    void OnDisable() override { Stop(); }

  private:
    float OffsetAt(float time) const;
    void SetShaking(bool shaking);
    // The card's picture dimmed by `amount` (0: as it is).
    void Dim(float amount);

    bool shaking_ = false;
    bool still_ = false;  // motion reduced: a dim in place of the shake
    float elapsed_ = 0;
    Vec2 rest_;
    Vec2 placed_;  // where the shake last put the card
};

}  // namespace quorvell
