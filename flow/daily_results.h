#pragma once
// The daily deal's part of the results popup, beside GameOver on the same object. A daily
// hand's results finish its attempt in the daily record (flow/daily_record.h), put the daily
// best in the best column in place of the best record, and show the line to share with its
// control and the streak of days played. The line holds the player's score alone while the
// deal's analysis (flow/deal_analysis.h, on the same object) runs; once it is in, the
// analyser's best goes into the record and the line reads "... 4,510 of 6,240". Other hands'
// results show none of it.

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/object.h"
#include "presentation/text_controller.h"
#include "rules/daily_deal.h"
#include "rules/move_records.h"

namespace quorvell {

class DailyResults : public Component {
  public:
    // Set in the layout: shown on a daily hand's results only, and the parts they replace
    // there (shown on the others').
    std::vector<Ref<GameObject>> dailyParts;
    std::vector<Ref<GameObject>> otherParts;
    Ref<Text> shareLine;
    Ref<Text> streak;     // "3 days in a row"
    Ref<TextController> shareCaption;  // the share control's: "copied" once it is
    // Parts that stand elsewhere on a daily hand's results, to make room for the line.
    struct Moved {
        Ref<GameObject> part;
        Vec2 others, daily;
    };
    std::vector<Moved> moved;

    // Called by GameOver::SetData for every hand, after the best column was written.
    void Show(const ResponseData& state);
    // The share control: the line to the host; its caption says when it is on the clipboard.
    void Share();
    // Takes the deal's best once the analysis is done.
    void Update(float deltaTime) override;

    bool daily() const { return daily_; }
    bool copied() const { return copied_; }
    const std::string& line() const { return line_; }

  private:
    void ShowLine(std::optional<int> dealBest);

    bool daily_ = false, copied_ = false, dealBestShown_ = false;
    CalendarDate date_;
    int score_ = 0;
    std::string line_;
};

// "1 day in a row" or "N days in a row", by the player's language.
std::string StreakText(int days);
// The share control's caption: "Share", or "Copied" once the line is on the clipboard.
void ShowShareCaption(const Ref<TextController>& caption, bool copied);
// The parts shown or hidden, and a label written, each where it is set.
void ShowParts(const std::vector<Ref<GameObject>>& parts, bool shown);
void WriteLabel(const Ref<Text>& label, const std::string& text);

}  // namespace quorvell
