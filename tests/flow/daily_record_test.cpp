// The daily deal's record: one attempt a day, the streak of days played one after another, the
// best attempt, the stored form and the line to share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/daily_record.h"

namespace quorvell {
namespace {

MoveEndState Scored(int score, int piles = 0, int keys = 0) {
    MoveEndState s;
    s.score = score;
    s.numberOfPilesRemoved = piles;
    s.keysfound = keys;
    return s;
}

// Plays the days in order, each one's attempt finished with its score.
DailyRecord Played(const std::vector<std::pair<CalendarDate, int>>& days) {
    DailyRecord record;
    for (auto [day, score] : days)
        record = daily::KeepAttempt(daily::CountAttempt(record, day), Scored(score), true);
    return record;
}

TEST(DailyRecord, TheStreakCountsDaysPlayedOneAfterAnother) {
    struct Case {
        std::vector<CalendarDate> days;
        int streak, longest;
    };
    const Case cases[] = {
        {{{2026, 12, 30}}, 1, 1},
        {{{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}}, 3, 3},  // over the year's end
        {{{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, 3, 3},    // over a leap day
        {{{2026, 12, 28}, {2026, 12, 29}, {2026, 12, 31}}, 1, 2},  // a day missed
        {{{2026, 12, 1}, {2026, 12, 2}, {2026, 12, 5}, {2026, 12, 6}}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<CalendarDate, int>> days;
        for (const CalendarDate& d : c.days) days.push_back({d, 100});
        const DailyRecord record = Played(days);
        EXPECT_EQ(record.streak, c.streak) << IsoDate(c.days.back());
        EXPECT_EQ(record.longestStreak, c.longest) << IsoDate(c.days.back());
        EXPECT_EQ(record.daysPlayed, int(c.days.size()));
        EXPECT_EQ(record.date, c.days.back());
    }
    // As it stands on a later day: kept through the next day, broken after a whole day missed.
    const DailyRecord record = Played({{{2026, 12, 30}, 100}, {{2026, 12, 31}, 100}});
    EXPECT_EQ(daily::StreakToday(record, {2026, 12, 31}), 2);
    EXPECT_EQ(daily::StreakToday(record, {2027, 1, 1}), 2);
    EXPECT_EQ(daily::StreakToday(record, {2027, 1, 2}), 0);
}

// A date opens once, and only after the last one played: a clock set back (or a flight west)
// gives no second attempt at a day.
TEST(DailyRecord, OnlyADateAfterTheLastOnePlayedOpensAnAttempt) {
    const DailyRecord none;
    EXPECT_TRUE(daily::Playable(none, {2026, 12, 30}));
    const DailyRecord played = Played({{{2026, 12, 30}, 100}});
    EXPECT_FALSE(daily::Playable(played, {2026, 12, 30}));
    EXPECT_FALSE(daily::Playable(played, {2026, 12, 29}));
    EXPECT_TRUE(daily::PlayedToday(played, {2026, 12, 29}));
    EXPECT_TRUE(daily::Playable(played, {2026, 12, 31}));
}

TEST(DailyRecord, AnAttemptMeetsTheBestAtItsResultsOrWhenTheNextDayIsCounted) {
    DailyRecord record = Played({{{2026, 12, 30}, 900}, {{2026, 12, 31}, 700}});
    ASSERT_TRUE(record.best);
    EXPECT_EQ(record.best->score, 900);
    EXPECT_EQ(record.bestDate, (CalendarDate{2026, 12, 30}));

    // Kept as it is played; once its results showed, nothing changes it.
    record = daily::CountAttempt(record, {2027, 1, 1});
    record = daily::KeepAttempt(record, Scored(400), false);
    EXPECT_EQ(record.hand.score, 400);
    EXPECT_EQ(record.best->score, 900);
    record = daily::KeepAttempt(record, Scored(950), true);
    EXPECT_EQ(record.best->score, 950);
    EXPECT_EQ(record.bestDate, (CalendarDate{2027, 1, 1}));
    const DailyRecord finished = record;
    EXPECT_EQ(daily::KeepAttempt(record, Scored(5000), false), finished);
    EXPECT_EQ(daily::KeepAttempt(record, Scored(5000), true), finished);

    // Left before its results (the window closed): it counts with what it had when the next
    // day's attempt is counted.
    record = daily::KeepAttempt(daily::CountAttempt(record, {2027, 1, 2}), Scored(1200), false);
    EXPECT_EQ(record.best->score, 950);
    record = daily::CountAttempt(record, {2027, 1, 3});
    EXPECT_EQ(record.best->score, 1200);
    EXPECT_EQ(record.bestDate, (CalendarDate{2027, 1, 2}));
    EXPECT_EQ(record.hand, MoveEndState{});

    // Equal scores: more piles cleared wins, as for the best record.
    record = daily::KeepAttempt(record, Scored(1200, 3), true);
    EXPECT_EQ(record.bestDate, (CalendarDate{2027, 1, 3}));
}

TEST(DailyRecord, StoredFormReadsBackAndDamageReadsAsAFreshRecord) {
    DailyRecord record = Played({{{2026, 12, 30}, 4510}, {{2026, 12, 31}, 300}});
    record.dealBest = 6240;
    std::vector<std::string> problems;
    EXPECT_EQ(DailyRecord::FromJson(record.ToJson(), problems), record);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(DailyRecord::FromJson("", problems), DailyRecord{});
    EXPECT_TRUE(problems.empty());

    struct Case {
        const char* text;
        DailyRecord expected;
    };
    DailyRecord dated;
    dated.date = CalendarDate{2026, 12, 30};
    const Case damaged[] = {
        {"{\"date\": \"2026-12-30\", \"strea", {}},
        {"[1, 2]", {}},
        {"{\"date\": \"2026-13-01\"}", {}},
        {"{\"date\": \"2026-12-30\", \"streak\": \"three\"}", dated},
        {"{\"date\": \"2026-12-30\", \"daysPlayed\": 99999999999}", dated},
        {"{\"date\": \"2026-12-30\", \"best\": 12, \"dealBest\": 1.5}", dated},
    };
    for (const Case& c : damaged) {
        problems.clear();
        EXPECT_EQ(DailyRecord::FromJson(c.text, problems), c.expected) << c.text;
        EXPECT_FALSE(problems.empty()) << c.text;
    }
    // Counts never read below 0.
    problems.clear();
    EXPECT_EQ(DailyRecord::FromJson("{\"streak\": -4}", problems).streak, 0);
}

TEST(DailyRecord, TheDealsBestIsKeptForTheDatePlayedTheHigherOfTwoProvedIfEitherWas) {
    const CalendarDate day{2026, 12, 30};
    DailyRecord played = Played({{day, 4510}});
    struct Case {
        std::optional<int> before;
        bool beforeProved;
        CalendarDate date;
        int best;
        bool proved;
        std::optional<int> after;
        bool afterProved;
    };
    const Case cases[] = {
        {std::nullopt, false, day, 6240, false, 6240, false},
        {std::nullopt, false, day, 6240, true, 6240, true},
        {6240, false, day, 6100, true, 6240, false},  // a lower one, whatever it says
        {6240, false, day, 6300, false, 6300, false},
        {6240, false, day, 6240, true, 6240, true},
        {6240, true, day, 6240, false, 6240, true},
        {std::nullopt, false, {2026, 12, 29}, 6240, true, std::nullopt, false},  // another day's deal
    };
    for (const Case& c : cases) {
        played.dealBest = c.before;
        played.dealBestProved = c.beforeProved;
        const DailyRecord kept = daily::KeepDealBest(played, c.date, c.best, c.proved);
        EXPECT_EQ(kept.dealBest, c.after) << c.best << (c.proved ? " proved" : "");
        EXPECT_EQ(kept.dealBestProved, c.afterProved) << c.best << (c.proved ? " proved" : "");
        EXPECT_EQ(kept.hand, played.hand);
    }
    // No day played yet: nothing to keep it for.
    EXPECT_FALSE(daily::KeepDealBest(DailyRecord{}, day, 6240, true).dealBest);
    // The next day's attempt starts without it.
    EXPECT_FALSE(daily::CountAttempt(daily::KeepDealBest(played, day, 6240, true), {2026, 12, 31})
                     .dealBest);
}

TEST(DailyShareLine, NamesTheDateTheScoreAndTheDealsBest) {
    EXPECT_EQ(daily::ShareLine({2026, 12, 30}, 4510, 6240), "Quorvell daily 2026-12-30: 4,510 of 6,240");
    EXPECT_EQ(daily::ShareLine({2027, 1, 5}, 980, std::nullopt), "Quorvell daily 2027-01-05: 980");
    const std::pair<int, const char*> numbers[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
        {-4510, "-4,510"}};
    for (auto [value, text] : numbers) EXPECT_EQ(daily::GroupedNumber(value), text) << value;
}

}  // namespace
}  // namespace quorvell
