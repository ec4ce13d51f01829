/*
 * Reads the ledger anew on each opening and writes the figures into two columns of labels.
 * RowTexts turns one HandTotals into strings and Fill assigns them by index, so the order of the
 * strings must match the order of the labels in the layout.
 */
#include "flow/statistics_popup.h"

#include <string>

#include "flow/hand_ledger.h"
#include "platform/engine.h"

namespace quorvell {

namespace {
void Fill(const std::array<Ref<Text>, StatisticsPopup::kRows>& labels,
          const std::array<std::string, StatisticsPopup::kRows>& texts) {
    // A label that is not set is skipped without shifting the rows after it.
    for (size_t i = 0; i < labels.size(); ++i)
        if (Text* label = labels[i].get()) label->text = texts[i];
}
}  // namespace

std::array<std::string, StatisticsPopup::kRows> StatisticsPopup::RowTexts(const HandTotals& t) {
    // A best score of 0 can be real, so the count of hands decides: no hands show "-", one hand of
    // 0 points shows "0".
    const bool none = t.played == 0;
    return {std::to_string(t.played),
            none ? "-" : std::to_string(t.AverageScore()),
            none ? "-" : std::to_string(t.bestScore),
            std::to_string(t.boardsCleared),
            std::to_string(t.keysFound),
            std::to_string(t.bestCombo),
            std::to_string(t.currentStreak),
            std::to_string(t.bestStreak)};
}

void StatisticsPopup::OnEnable() {
    const HandStatistics stats = ReadHandStatistics(engine());
    Fill(tournament, RowTexts(stats.tournament));
    Fill(practice, RowTexts(stats.practice));
    if (stats.unreadableLines > 0)
        engine().log().Warning(std::string(kHandLedger) + ": " +
                               std::to_string(stats.unreadableLines) +
                               " lines unreadable, left out of the statistics");
    // Set both ways on each opening, so the note goes away once no line is unreadable.
    if (GameObject* note = unreadableNote.get()) note->SetActive(stats.unreadableLines > 0);
}

}  // namespace quorvell
