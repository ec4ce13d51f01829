/*
 * Shows the daily deal as either playable or played, with Refresh rewriting the whole popup from
 * the stored record. The popup keeps no copy of that record: Play and TakeDealBest read it anew,
 * change it and write it back. Update polls for a new date and for a finished analysis, whose
 * result goes into the record before Refresh shows it. DailyButtonMark follows the date in the
 * same way.
 */
#include "flow/daily_popup.h"

#include "board/daily_cards.h"
#include "flow/daily_record.h"
#include "flow/daily_results.h"
#include "flow/deal_analysis.h"
#include "platform/engine.h"
#include "screens/screen_manager.h"

namespace quorvell {

void DailyDealPopup::OnEnable() {
    Refresh();
}

void DailyDealPopup::Update(float) {
    if (shownFor_ != daily::Today(engine())) Refresh();
    TakeDealBest();
}

void DailyDealPopup::Refresh() {
    const CalendarDate today = daily::Today(engine());
    const DailyRecord record = daily::Read(engine());
    shownFor_ = today;
    playable_ = daily::Playable(record, today);
    ShowParts(beforeParts, playable_);
    ShowParts(afterParts, !playable_);
    copied_ = false;
    ShowShareCaption(shareCaption, false);
    WriteLabel(dateText, IsoDate(today));
    WriteLabel(streakValue, std::to_string(daily::StreakToday(record, today)));
    WriteLabel(bestValue, record.best ? daily::GroupedNumber(record.best->score) : "-");
    WriteLabel(daysValue, std::to_string(record.daysPlayed));
    // Once played, the day shown is the one played (today's, or a later one where the clock
    // went back).
    line_.clear();
    if (!playable_ && record.date) {
        WriteLabel(todayValue, daily::GroupedNumber(record.hand.score));
        line_ = daily::ShareLine(*record.date, record.hand.score, record.dealBest);
        if (!record.dealBest) AnalyseDeal(*record.date);
    }
    WriteLabel(shareLine, line_);
}

void DailyDealPopup::AnalyseDeal(const CalendarDate& date) {
    DealAnalysis* analysis = gameObject().GetComponent<DealAnalysis>();
    // Refresh runs again after a result is taken, so without the date check a deal whose analysis
    // gave no line would be analysed over and over.
    if (!analysis || analysedFor_ == date) return;
    analysedFor_ = date;
    dealBestTaken_ = false;
    analysis->Begin(DailyDealCards(date));
}

void DailyDealPopup::TakeDealBest() {
    DealAnalysis* analysis = gameObject().GetComponent<DealAnalysis>();
    if (!analysedFor_ || dealBestTaken_ || !analysis || !analysis->done() || !analysis->result())
        return;
    // Update comes here every frame; the flag lets one result count once.
    dealBestTaken_ = true;
    const analysis::Analysis& found = *analysis->result();
    Engine& e = engine();
    if (!found.line.empty())
        daily::Write(e, daily::KeepDealBest(daily::Read(e), *analysedFor_, found.score, found.proved));
    // Refresh clears copied_ and may rewrite line_, so both are kept from before it for the
    // comparison below.
    const bool copied = copied_;
    const std::string before = line_;
    Refresh();
    // The line on the clipboard stays said as copied while it is the line shown.
    if (copied && line_ == before) {
        copied_ = true;
        ShowShareCaption(shareCaption, true);
    }
}

void DailyDealPopup::Play() {
    Engine& e = engine();
    const CalendarDate today = daily::Today(e);
    DailyRecord record = daily::Read(e);
    // The date may have changed since the popup showed: it is asked again now.
    if (!daily::Playable(record, today)) return Refresh();
    daily::Write(e, daily::CountAttempt(record, today));
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) return;
    // Set before the game screen opens, so that the type is already Daily when it does.
    screens->gameType = Constants::GameType::Daily;
    screens->OpenGameScreen();
}

void DailyDealPopup::Share() {
    if (line_.empty()) return;
    // The caption follows the result, so a share that fails does not say "copied".
    copied_ = engine().ShareText(line_);
    ShowShareCaption(shareCaption, copied_);
}

void DailyButtonMark::OnEnable() {
    const CalendarDate today = daily::Today(engine());
    shownFor_ = today;
    if (GameObject* m = mark.get()) m->SetActive(daily::PlayedToday(daily::Read(engine()), today));
}

void DailyButtonMark::Update(float) {
    // OnEnable only reads the record and sets the mark, so it can run again for the new date.
    if (shownFor_ != daily::Today(engine())) OnEnable();
}

}  // namespace quorvell
