#pragma once
// The deal analyser after a hand, on the results popup: from the hand's end it looks for the
// best line of the hand's deal, a slice of positions a frame so that no frame costs more than
// a few milliseconds, until it is proved or its budget is spent; then it shows the line's
// score beside the player's ("best found for this deal", or "best possible" when proved) and
// the control that plays the line for the player to watch. It belongs to the popup: it stops
// with it.
//
// The budget and the slices are counts of positions, not times, so that a hand's results show
// the same analysis on every machine, on the same frame.

#include <functional>
#include <memory>

#include "analysis/analyser.h"
#include "platform/graphics.h"
#include "platform/object.h"
#include "rules/deal.h"

namespace quorvell {

class DealAnalysis : public Component {
  public:
    // Positions a frame, and in all: about 0.6 ms a frame and a third of a second in all on
    // a desktop of 2024, a few milliseconds a frame on a phone's browser; 500 frames. The
    // frames keep the display's rate while it works (Engine::KeepFrameRate).
    static constexpr int64_t kSlice = 7200;
    static constexpr int64_t kBudget = 3600000;
    // The pace the line is played at: a tap a second.
    static constexpr float kPace = 1.0f;

    // Set in the layout: the row it shows in (hidden until Begin), what it is doing or what it
    // found, its score, and the control that plays the line (shown once there is one).
    Ref<GameObject> row;
    Ref<Text> caption, value;
    Ref<GameObject> watchControl;
    // The text keys of the caption.
    std::string analysingKey = "resultsAnalysing", bestFoundKey = "resultsBestFound",
                bestPossibleKey = "resultsBestPossible";
    // Plays the line (wired by the scene to the board's LineReplay).
    std::function<void(const DealAnalysis&)> watch;

    // Starts on the deal of the hand just ended (any analysis before is dropped); `budget`
    // positions in all.
    void Begin(const Deal& deal, int64_t budget = kBudget);
    bool running() const { return analyser_ && !done_; }
    bool done() const { return done_; }
    // The best line found so far (none before Begin).
    const analysis::Analysis* result() const;
    const Deal& deal() const { return deal_; }
    float pace() const { return kPace; }
    // The watch control's action.
    void Watch();

    void Update(float deltaTime) override;

  private:
    void Show();

    Deal deal_;
    std::unique_ptr<analysis::Analyser> analyser_;
    int64_t budget_ = 0, spent_ = 0;
    bool done_ = false;
};

}  // namespace quorvell
