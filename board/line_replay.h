#pragma once
// A line of the deal analyser played on the board for the player to watch: the board deals
// the line's cards as a watched hand (QuorvellSolitaire::Watch) and the line's taps come one
// every pace from the deal on, through the board's own taps, so that the hand scores as the
// analyser said (at the frame step the line was timed in).
//
// It belongs to what shows it (the results popup): while it plays, the parts of its owner
// listed in `hidden` are hidden and `bar` shows (what the player watches it through, with the
// control that leaves it). Leaving, or the owner closing, ends the watched hand where it is.

#include <functional>
#include <vector>

#include "analysis/position.h"
#include "platform/object.h"
#include "rules/deal.h"

namespace quorvell {

class QuorvellSolitaire;

class LineReplay : public Component {
  public:
    // Set in the layout.
    Ref<GameObject> bar;
    std::vector<Ref<GameObject>> hidden;
    std::function<void()> onLeft;  // after Leave

    void Play(QuorvellSolitaire& board, const Deal& deal, std::vector<analysis::LineStep> line,
              float pace);
    // Stops the line and ends the watched hand; the owner's parts show again.
    void Leave();
    bool playing() const { return ticker_ != 0; }
    int tapsPlayed() const { return static_cast<int>(next_); }

    void OnDisable() override;

  private:
    void Tick(float deltaTime);
    void Tap(analysis::LineStep step);
    void Stop();
    void Show(bool watching);

    Ref<QuorvellSolitaire> board_;
    std::vector<analysis::LineStep> line_;
    float pace_ = 1;
    double elapsed_ = 0;
    size_t next_ = 0;
    int ticker_ = 0;
};

}  // namespace quorvell
