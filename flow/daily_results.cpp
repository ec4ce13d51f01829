/*
 * Switches the results popup between its daily and ordinary layouts and, for a daily hand, closes
 * the attempt in the stored record and builds the line to share. Show does this once per showing
 * and sets the date and score the line is made from. Update then waits for the DealAnalysis on the
 * same object and writes the line again with the deal's best. Share hands over whatever line
 * ShowLine built last.
 */
#include "flow/daily_results.h"

#include "flow/daily_record.h"
#include "flow/deal_analysis.h"
#include "flow/game_over.h"
#include "platform/engine.h"
#include "presentation/language_controller.h"
#include "rules/constants.h"

namespace quorvell {

void ShowParts(const std::vector<Ref<GameObject>>& parts, bool shown) {
    for (const Ref<GameObject>& part : parts)
        if (GameObject* o = part.get()) o->SetActive(shown);
}

void WriteLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

std::string StreakText(int days) {
    if (days == 1) return TextOr("dailyStreakOne", "1 day in a row");
    return TextOr("dailyStreakMany", "{0} days in a row", {std::to_string(days)});
}

void ShowShareCaption(const Ref<TextController>& caption, bool copied) {
    TextController* c = caption.get();
    if (!c) return;
    c->text = copied ? "dailyCopied" : "dailyShare";
    c->SetText();
}

void DailyResults::Show(const ResponseData& state) {
    daily_ = state.gameType == int(Constants::GameType::Daily);
    ShowParts(otherParts, !daily_);
    ShowParts(dailyParts, daily_);
    for (const Moved& m : moved)
        if (GameObject* o = m.part.get()) o->rect().anchoredPosition = daily_ ? m.daily : m.others;
    // Cleared for every hand, because the same component serves one showing after another.
    copied_ = false;
    dealBestShown_ = false;
    ShowShareCaption(shareCaption, false);
    if (!daily_) return;

    Engine& e = engine();
    // Finishing comes before the best column is filled, so that the record's best already takes
    // this hand into account.
    const DailyRecord record = daily::KeepAttempt(daily::Read(e), state.moveEndState, true);
    daily::Write(e, record);
    // The best column: the daily's own best, this hand included.
    if (GameOver* results = gameObject().GetComponent<GameOver>()) {
        const MoveEndState best = record.best.value_or(state.moveEndState);
        WriteLabel(results->highestComboBest, std::to_string(best.highestCombo));
        WriteLabel(results->keysFoundBest, std::to_string(best.keysfound));
        WriteLabel(results->rowsClearedBest, std::to_string(best.numberOfPilesRemoved));
        WriteLabel(results->scoreBest, std::to_string(best.score));
    }
    date_ = record.date.value_or(daily::Today(e));
    score_ = state.moveEndState.score;
    ShowLine(record.dealBest);
    // At least 1, since the hand on show is itself a day played, even if the record holds no
    // streak.
    WriteLabel(streak, StreakText(std::max(record.streak, 1)));
}

void DailyResults::Update(float) {
    // Once a line with the deal's best is up, whether from the record or the analysis, there is
    // nothing left to wait for.
    if (!daily_ || dealBestShown_) return;
    const DealAnalysis* analysis = gameObject().GetComponent<DealAnalysis>();
    if (!analysis || !analysis->done() || !analysis->result() || analysis->result()->line.empty())
        return;
    Engine& e = engine();
    const analysis::Analysis& found = *analysis->result();
    // Read afresh instead of kept from Show, so a record changed in between is not overwritten
    // with old data; KeepDealBest ignores the result if the date has moved on.
    daily::Write(e, daily::KeepDealBest(daily::Read(e), date_, found.score, found.proved));
    ShowLine(found.score);
}

void DailyResults::ShowLine(std::optional<int> dealBest) {
    const std::string line = daily::ShareLine(date_, score_, dealBest);
    dealBestShown_ = dealBest.has_value();
    // What was copied is the old line: the control offers the new one.
    if (line != line_ && copied_) {
        copied_ = false;
        ShowShareCaption(shareCaption, false);
    }
    line_ = line;
    WriteLabel(shareLine, line_);
}

void DailyResults::Share() {
    if (!daily_) return;
    copied_ = engine().ShareText(line_);
    ShowShareCaption(shareCaption, copied_);
}

}  // namespace quorvell
