#pragma once
// The daily deal's popup ("DailyDeal"), from the main screen: today's date, the streak of
// days played, the daily best and the days played. Before today's attempt it says that only
// the first try counts and offers to play; once it is played, it shows the day's score and the
// line to share. It follows the date: at midnight it offers the new day's deal.
//
// Play counts today's attempt (flow/daily_record.h) before the hand is dealt, so a hand left
// unfinished still spends the day's attempt.
//
// A day played whose deal has no analyser's best yet (its results closed before the analysis
// was done, or never showed) has its deal analysed here, by the DealAnalysis beside it on the
// popup, as the results would: once it is in, the record keeps it and the line says "of".

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/object.h"
#include "presentation/text_controller.h"
#include "rules/daily_deal.h"

namespace quorvell {

class DailyDealPopup : public Component {
  public:
    // Set in the layout.
    Ref<Text> dateText;
    Ref<Text> streakValue, bestValue, daysValue, todayValue;
    Ref<Text> shareLine;
    Ref<TextController> shareCaption;  // the share control's: "copied" once it is
    std::vector<Ref<GameObject>> beforeParts;  // shown while today's deal may be played
    std::vector<Ref<GameObject>> afterParts;   // shown once it is played

    void OnEnable() override;
    void Update(float deltaTime) override;

    // Control actions.
    void Play();
    void Share();

    // What it shows now.
    bool playable() const { return playable_; }
    bool copied() const { return copied_; }
    const std::string& line() const { return line_; }

  private:
    void Refresh();
    // The day's deal analysed while the record has no best for it; taken in once done.
    void AnalyseDeal(const CalendarDate& date);
    void TakeDealBest();

    std::optional<CalendarDate> shownFor_, analysedFor_;
    bool dealBestTaken_ = false;
    bool playable_ = false, copied_ = false;
    std::string line_;
};

// On the main screen's daily control: its mark shows once today's deal is played, and follows
// the date while the screen shows.
class DailyButtonMark : public Component {
  public:
    Ref<GameObject> mark;

    void OnEnable() override;
    void Update(float deltaTime) override;

  private:
    std::optional<CalendarDate> shownFor_;
};

}  // namespace quorvell
