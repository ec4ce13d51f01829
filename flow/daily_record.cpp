/*
 * Keeps the daily deal's record as values passed through plain functions: each step takes a
 * DailyRecord by copy and returns the changed one, and nothing is stored until a caller hands it
 * to Write. Read turns the settings text into a record through FromJson and logs what could not be
 * read. A day begins with CountAttempt, which makes a date the current one; KeepAttempt and
 * KeepDealBest then change the record only while it has a date they apply to. The remaining
 * functions answer questions about dates and build the texts shown to the player.
 */
#include "flow/daily_record.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "flow/game_over.h"
#include "flow/stored_records.h"
#include "platform/engine.h"
#include "presentation/language_controller.h"

namespace quorvell {

namespace {
using Json = nlohmann::ordered_json;

// ToJson writes a missing date as an empty string, so empty text is no problem and leaves the
// field as it was. Text that does not parse leaves the field without a date and is reported with
// its key.
void ReadDate(const nlohmann::json& object, const char* key, std::optional<CalendarDate>& field,
              std::vector<std::string>& problems) {
    std::string text;
    ReadStoredString(object, key, text, problems);
    if (text.empty()) return;
    field = ParseIsoDate(text);
    if (!field) problems.push_back(std::string(key) + " is not a date: " + text);
}

// A missing key and a null both mean no record, which is what ToJson writes for a best not yet
// made.
void ReadRecord(const nlohmann::json& object, const char* key, std::optional<MoveEndState>& field,
                std::vector<std::string>& problems) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    field = ReadStoredRecord(*it, problems);
}

// Counts never go below 0, whatever was stored.
void ReadCount(const nlohmann::json& object, const char* key, int& field,
               std::vector<std::string>& problems) {
    ReadStoredInt(object, key, field, problems);
    field = std::max(field, 0);
}

}  // namespace

std::string DailyRecord::ToJson() const {
    Json out = Json::object();
    out["date"] = date ? IsoDate(*date) : "";
    // Parsed back from its own text so that it nests as an object instead of a quoted string.
    out["hand"] = Json::parse(hand.ToJson());
    out["finished"] = finished;
    out["streak"] = streak;
    out["longestStreak"] = longestStreak;
    out["daysPlayed"] = daysPlayed;
    out["best"] = best ? Json::parse(best->ToJson()) : Json(nullptr);
    out["bestDate"] = bestDate ? IsoDate(*bestDate) : "";
    // Null stands for not known, which keeps it apart from a deal whose best is 0.
    out["dealBest"] = dealBest ? Json(*dealBest) : Json(nullptr);
    out["dealBestProved"] = dealBestProved;
    return out.dump();
}

DailyRecord DailyRecord::FromJson(const std::string& text, std::vector<std::string>& problems) {
    DailyRecord record;
    if (text.empty()) return record;
    // With exceptions turned off, damaged text gives a discarded value, which the next check
    // reports.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        problems.push_back(value.is_discarded() ? "not valid JSON" : "not a JSON object");
        return record;
    }
    ReadDate(value, "date", record.date, problems);
    std::optional<MoveEndState> hand;
    ReadRecord(value, "hand", hand, problems);
    record.hand = hand.value_or(MoveEndState{});
    ReadStoredBool(value, "finished", record.finished, problems);
    ReadCount(value, "streak", record.streak, problems);
    ReadCount(value, "longestStreak", record.longestStreak, problems);
    ReadCount(value, "daysPlayed", record.daysPlayed, problems);
    ReadRecord(value, "best", record.best, problems);
    ReadDate(value, "bestDate", record.bestDate, problems);
    if (value.contains("dealBest") && !value["dealBest"].is_null()) {
        int dealBest = 0;
        // The length of the problem list tells whether the read succeeded. Without this check a
        // value that could not be read would be kept as a known best of 0.
        size_t before = problems.size();
        ReadStoredInt(value, "dealBest", dealBest, problems);
        if (problems.size() == before) record.dealBest = dealBest;
    }
    ReadStoredBool(value, "dealBestProved", record.dealBestProved, problems);
    return record;
}

namespace daily {

DailyRecord Read(Engine& engine) {
    std::vector<std::string> problems;
    DailyRecord record = DailyRecord::FromJson(engine.settings().GetString(kKey, ""), problems);
    for (auto& problem : problems) engine.log().Error(std::string(kKey) + ": " + problem);
    return record;
}

void Write(Engine& engine, const DailyRecord& record) {
    engine.settings().SetString(kKey, record.ToJson());
}

CalendarDate Today(Engine& engine) {
    const LocalDateTime now = engine.Now();
    return {now.year, now.month, now.day};
}

bool Playable(const DailyRecord& record, const CalendarDate& today) {
    return !record.date || *record.date < today;
}

bool PlayedToday(const DailyRecord& record, const CalendarDate& today) {
    return !Playable(record, today);
}

// A streak stands if the last date played is today, later than today, or yesterday. With a streak
// of 3 ending on the 28th, the 29th still gives 3 and the 30th gives 0. The stored number is left
// alone; CountAttempt starts it again.
int StreakToday(const DailyRecord& record, const CalendarDate& today) {
    if (!record.date) return 0;
    const bool standing = !(*record.date < today) || *record.date == PreviousDay(today);
    return standing ? record.streak : 0;
}

namespace {
// An attempt put against the best; its date is the record's.
void AgainstTheBest(DailyRecord& record, const MoveEndState& hand) {
    // A full tie keeps the earlier best and its date.
    if (!BestScore::IsNewBest(record.best, hand)) return;
    record.best = hand;
    record.bestDate = record.date;
}
}  // namespace

// Expects a record for which Playable holds and does not check it: a second call for the same day
// would add another day played and set the streak back to 1.
DailyRecord CountAttempt(DailyRecord record, const CalendarDate& today) {
    // Comes first, because the date and hand it compares and copies are overwritten below.
    if (record.date && !record.finished) AgainstTheBest(record, record.hand);
    // Needs the old date, so it is worked out before today replaces it. A streak of 3 last played
    // yesterday becomes 4; last played two days ago, it becomes 1.
    const bool onFromYesterday = record.date && *record.date == PreviousDay(today);
    record.streak = onFromYesterday ? record.streak + 1 : 1;
    record.longestStreak = std::max(record.longestStreak, record.streak);
    record.daysPlayed += 1;
    record.date = today;
    record.hand = MoveEndState{};
    record.finished = false;
    // The analyser's best belongs to the previous date's deal.
    record.dealBest.reset();
    record.dealBestProved = false;
    return record;
}

DailyRecord KeepAttempt(DailyRecord record, const MoveEndState& hand, bool finished) {
    // Without a date no attempt was counted, and a finished one is closed, so showing the same
    // results again cannot replace its hand.
    if (!record.date || record.finished) return record;
    record.hand = hand;
    if (!finished) return record;
    record.finished = true;
    AgainstTheBest(record, hand);
    return record;
}

DailyRecord KeepDealBest(DailyRecord record, const CalendarDate& date, int best, bool proved) {
    // Also true when the record has no date. An analysis that ends after another day was counted
    // is dropped here.
    if (record.date != date) return record;
    if (record.dealBest == best) {
        record.dealBestProved = record.dealBestProved || proved;
    } else if (!record.dealBest || *record.dealBest < best) {
        // A higher score brings its own proved flag and replaces the old one: 6000 proved, then
        // 6240 unproved, leaves 6240 unproved. A lower score changes nothing.
        record.dealBest = best;
        record.dealBestProved = proved;
    }
    return record;
}

CalendarDate DealDate(Engine& engine) {
    const DailyRecord record = Read(engine);
    // The counted date goes before the clock, so an attempt that runs past midnight keeps its
    // deal.
    return record.date.value_or(Today(engine));
}

std::string GroupedNumber(int value) {
    const std::string separator = TextOr("digitGroupSeparator", ",");
    // Widened before the absolute value is taken, since the lowest int has no positive counterpart
    // in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left form whole groups of three. For 4510, three
        // digits are left at index 1, giving "4,510"; the test on i keeps 510 from starting with a
        // separator.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string ShareLine(const CalendarDate& date, int score, std::optional<int> dealBest) {
    if (!dealBest)
        return TextOr("dailyShareLineAlone", "Quorvell daily {0}: {1}",
                     {IsoDate(date), GroupedNumber(score)});
    return TextOr("dailyShareLine", "Quorvell daily {0}: {1} of {2}",
                 {IsoDate(date), GroupedNumber(score), GroupedNumber(*dealBest)});
}

}  // namespace daily
}  // namespace quorvell
