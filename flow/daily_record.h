#pragma once
// The daily deal's record: the day played last, its attempt, the streak of days played, and
// the best attempt of all. One JSON object in the settings store under kKey, written whole,
// so that a counted attempt and the streak it made never part:
//
//   {"date": "2026-12-30", "hand": {the attempt, as a MoveEndState}, "finished": true,
//    "streak": 3, "longestStreak": 5, "daysPlayed": 12, "best": {a MoveEndState},
//    "bestDate": "2026-12-28", "dealBest": 6240, "dealBestProved": false}
//
// The date is the player's local date. One attempt a day counts: a date's deal starts once,
// and only a date after the last one played does (a clock set back, or a flight west, opens no
// day a second time). The attempt is kept as it is played (board/match_progress.h), so one left
// before its results (the window closed, the page reloaded) still counts with the score it
// had; it goes against the best when its results show, or when the next day's is counted.
// `dealBest` is the deal analyser's best for the date's deal, once known.
//
// A record that cannot be read (damaged, another program's) reads as a fresh one, its problems
// logged; members of the wrong type read as absent.

#include <optional>
#include <string>
#include <vector>

#include "rules/daily_deal.h"
#include "rules/move_records.h"

namespace quorvell {

class Engine;

struct DailyRecord {
    std::optional<CalendarDate> date;  // the last date played; none before the first
    MoveEndState hand;                 // that date's attempt, as it stands
    bool finished = false;             // it reached its results
    int streak = 0;                    // days played one after another, up to `date`
    int longestStreak = 0;
    int daysPlayed = 0;
    std::optional<MoveEndState> best;  // the best attempt, compared as the best record is
    std::optional<CalendarDate> bestDate;
    std::optional<int> dealBest;  // the analyser's best for `date`'s deal
    bool dealBestProved = false;

    std::string ToJson() const;
    // Never fails: what cannot be read is left at its default and described in `problems`.
    static DailyRecord FromJson(const std::string& text, std::vector<std::string>& problems);
    bool operator==(const DailyRecord&) const = default;
};

namespace daily {

inline constexpr const char* kKey = "dailyDeal";

// The stored record (problems logged as errors), and storing one.
DailyRecord Read(Engine& engine);
void Write(Engine& engine, const DailyRecord& record);

// The player's local date now.
CalendarDate Today(Engine& engine);

// Whether today's deal may still be played: no date played yet, or only earlier ones.
bool Playable(const DailyRecord& record, const CalendarDate& today);
// Whether today's deal has been played (or a later date's: the clock went back).
bool PlayedToday(const DailyRecord& record, const CalendarDate& today);
// The streak as it stands today: broken (0) once a whole day has passed without a game.
int StreakToday(const DailyRecord& record, const CalendarDate& today);

// Today's attempt counted: the last attempt goes against the best if its results never
// showed, then today becomes the date with a fresh attempt, one more day played and the
// streak one longer (or 1 again after a day missed).
DailyRecord CountAttempt(DailyRecord record, const CalendarDate& today);
// The attempt as it stands now (nothing changes once its results showed); with `finished`
// its results show: it goes against the best.
DailyRecord KeepAttempt(DailyRecord record, const MoveEndState& hand, bool finished);

// The deal analyser's best for `date`'s deal kept, when that is the date played: the higher
// of it and one kept before (two analyses of a deal may look at different positions), proved
// when either found it proved.
DailyRecord KeepDealBest(DailyRecord record, const CalendarDate& date, int best, bool proved);

// The date whose deal a daily hand deals: the attempt counted, or today's when none is.
CalendarDate DealDate(Engine& engine);

// "4,510": a score with its thousands apart, by the player's language.
std::string GroupedNumber(int value);
// The line a player shares: "Quorvell daily 2026-12-30: 4,510 of 6,240", or without the
// deal's best while it is not known: "Quorvell daily 2026-12-30: 4,510".
std::string ShareLine(const CalendarDate& date, int score, std::optional<int> dealBest);

}  // namespace daily
}  // namespace quorvell
