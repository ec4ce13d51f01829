/*
 * Carries an unreported match across a restart as one JSON string in the settings store. Keep
 * overwrites the string, Forget blanks it and Kept parses it back. InterruptedMatchReport calls
 * ReportKept when first enabled and, only if a record comes back, opens the popup and passes its
 * score to MatchInterruptedPopup.
 */
#include "flow/interrupted_match.h"

#include <vector>

#include "flow/stored_records.h"
#include "flow/utils.h"
#include "platform/engine.h"
#include "platform/sdk.h"
#include "presentation/language_controller.h"
#include "screens/popup_manager.h"

namespace quorvell {

namespace interrupted_match {

void Keep(SettingsStore& settings, const MoveEndState& record) {
    settings.SetString(kKey, record.ToJson());
}

void Forget(SettingsStore& settings) {
    // An empty string means that nothing is kept, so a second call writes nothing.
    if (!settings.GetString(kKey, "").empty()) settings.SetString(kKey, "");
}

std::optional<MoveEndState> Kept(Engine& engine) {
    std::vector<std::string> problems;
    auto record = ReadStoredRecordText(engine.settings().GetString(kKey, ""), problems);
    for (auto& problem : problems) engine.log().Error(std::string(kKey) + ": " + problem);
    return record;
}

std::optional<MoveEndState> ReportKept(Engine& engine) {
    // Judged by the raw text and not by the parsed record, so unreadable text is cleared as well
    // and does not log the same problem at each start.
    const bool stored = !engine.settings().GetString(kKey, "").empty();
    std::optional<MoveEndState> record = Kept(engine);
    // Forgotten first: a stop between the two loses the report rather than making it twice.
    if (stored) Forget(engine.settings());
    if (!record) return std::nullopt;
    // Not through SendFinalScore: no lobby takes over here, so the music goes on.
    engine.sdks().tournament->ReportFinalScore(record->score);
    Utils::SaveScoreToScoreboard(*record);
    engine.log().Info("interrupted match reported: " + std::to_string(record->score));
    return record;
}

}  // namespace interrupted_match

void InterruptedMatchReport::OnEnable() {
    if (looked_) return;
    // Set before the work, so a later showing of the screen does not take a match kept since then
    // for an interrupted one.
    looked_ = true;
    const std::optional<MoveEndState> record = interrupted_match::ReportKept(engine());
    if (!record) return;
    // The report is already made here; without the popup or its note, only the message to the
    // player is lost.
    PopupManager* popups = PopupManager::instance();
    GameObject* popup = popups ? popups->OpenPopup("MatchInterrupted") : nullptr;
    if (auto* note = popup ? popup->GetComponentInChildren<MatchInterruptedPopup>(true) : nullptr)
        note->Show(record->score);
}

void MatchInterruptedPopup::Show(int score) {
    Text* text = body.get();
    if (!text) return;
    text->text = TextWith(kBodyKey, std::to_string(score));
}

}  // namespace quorvell
