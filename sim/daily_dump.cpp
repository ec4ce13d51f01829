/*
 * Builds the "daily" part of the dump from two sides: the stored record, judged for today's date,
 * and what the popup, the results and the main-screen mark are showing. A part whose component is
 * not found is null, which keeps it apart from one that is there and reports false.
 */
#include "sim/daily_dump.h"

#include "flow/daily_popup.h"
#include "flow/daily_record.h"
#include "flow/daily_results.h"
#include "platform/engine.h"

namespace quorvell::sim {

namespace {
// A text while its object shows, else null.
Json ShownText(const Ref<Text>& label) {
    const Text* text = label.get();
    return text && text->gameObject().activeInHierarchy() ? Json(text->text) : Json(nullptr);
}

Json PopupJson(Engine& engine) {
    auto* popup = engine.FindComponent<DailyDealPopup>();
    if (!popup) return nullptr;
    return {{"playable", popup->playable()},
            {"date", ShownText(popup->dateText)},
            {"streak", ShownText(popup->streakValue)},
            {"best", ShownText(popup->bestValue)},
            {"days", ShownText(popup->daysValue)},
            {"today", ShownText(popup->todayValue)},
            {"line", ShownText(popup->shareLine)},
            {"copied", popup->copied()}};
}

// Covers the daily part alone; the wider ResultsJson that Dump calls is a different function, and
// this one is local to the file.
Json ResultsJson(Engine& engine) {
    auto* results = engine.FindComponent<DailyResults>();
    if (!results) return nullptr;
    return {{"daily", results->daily()},
            {"streak", ShownText(results->streak)},
            {"line", ShownText(results->shareLine)},
            {"copied", results->copied()}};
}

Json MarkJson(Engine& engine) {
    auto* mark = engine.FindComponent<DailyButtonMark>();
    if (!mark || !mark->mark) return nullptr;
    return mark->mark->activeSelf();
}
}  // namespace

Json DailyJson(Engine& engine) {
    const std::string stored = engine.settings().GetString(daily::kKey, "");
    // The false turns exceptions off, so broken text gives a discarded value instead of ending the
    // dump; the next line then shows that text as a plain string.
    Json record = stored.empty() ? Json(nullptr) : Json::parse(stored, nullptr, false);
    if (record.is_discarded()) record = stored;
    std::vector<std::string> problems;
    const CalendarDate today = daily::Today(engine);
    // Worked out anew from the stored text, so it can be compared with the popup's own answer.
    const bool playable = daily::Playable(DailyRecord::FromJson(stored, problems), today);
    const std::string& shared = engine.lastShared();
    return {{"today", IsoDate(today)},
            {"playable", playable},
            {"record", record},
            {"mark", MarkJson(engine)},
            {"popup", PopupJson(engine)},
            {"results", ResultsJson(engine)},
            {"shared", shared.empty() ? Json(nullptr) : Json(shared)}};
}

}  // namespace quorvell::sim
