#pragma once
// The score display. It adds an award when its floating text lands (ScoreUpdate) and counts
// up from the previous total over 0.6 s, ease-in circular, with the score sound. The shown
// total therefore lags the board's real score; the pause popup shows this one.

#include "bus/payload.h"
#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class ScoreBoard : public Component {
  public:
    Ref<Text> scoreText;  // set in the scene
    int score = 0;        // the displayed total: the target of the count
    int oldScore = 0;     // the start of the count
    int tweenID = -1;     // the running count tween

    // The property: reading gives score; writing ADDS the value and counts from oldScore to
    // the new total (a total of 0 shows "0" silently).
    int Score() const { return score; }
    void SetScore(int value);

    // ScoreUpdate handler: oldScore = score, then adds the landed award. A count still
    // running jumps to its target and the new count starts there.
    void SetScore(const Payload& payload);
    // Shows a total at once: no count, no sound; oldScore untouched. A running count stops,
    // or it would write its old target over the total.
    void ResetScore(int value);
    // Whether the display is still counting towards `score`.
    bool Counting() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quorvell
