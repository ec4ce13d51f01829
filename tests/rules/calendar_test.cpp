// The dates a daily deal is dealt for: the days around month and year ends and leap days, and
// the "yyyy-MM-dd" text that names them.
#include <gtest/gtest.h>

#include "rules/daily_deal.h"

namespace quorvell {
namespace {

// Tables of dates check day stepping, ordering and the text form against each other. Each pair of
// neighbouring days is tried in both directions, and each text that parses must also format back
// to itself.
TEST(CalendarDate, TheDayAfterAndBeforeCrossMonthsYearsAndLeapDays) {
    struct Case {
        CalendarDate day, next;
    };
    // The century rows pin the full leap rule: 2100 divides by 100 but not by 400, so February
    // ends on the 28th, while 2000 divides by 400 and keeps its 29th.
    const Case cases[] = {
        {{2026, 12, 30}, {2026, 12, 31}}, {{2026, 12, 31}, {2027, 1, 1}},
        {{2026, 4, 30}, {2026, 5, 1}},    {{2026, 2, 28}, {2026, 3, 1}},
        {{2028, 2, 28}, {2028, 2, 29}},   {{2028, 2, 29}, {2028, 3, 1}},
        {{2100, 2, 28}, {2100, 3, 1}},    {{2000, 2, 28}, {2000, 2, 29}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextDay(c.day), c.next) << IsoDate(c.day);
        EXPECT_EQ(PreviousDay(c.next), c.day) << IsoDate(c.next);
        EXPECT_TRUE(c.day < c.next);
        EXPECT_FALSE(c.next < c.day);
    }
}

TEST(CalendarDate, IsoTextReadsOnlyDatesThatExist) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    const Case cases[] = {
        {"2026-12-30", CalendarDate{2026, 12, 30}},
        {"2028-02-29", CalendarDate{2028, 2, 29}},
        {"0001-01-01", CalendarDate{1, 1, 1}},
        {"2026-02-29", std::nullopt},  // not a leap year
        {"2026-13-01", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2026-1-30", std::nullopt},
        {"2026-12-30 ", std::nullopt},
        {"+026-12-30", std::nullopt},
        {"2026/12/30", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIsoDate(c.text), c.date) << '"' << c.text << '"';
        // A refused text has no date to format, and dereferencing an empty optional is undefined,
        // so only the valid rows make the trip back.
        if (c.date) {
            EXPECT_EQ(IsoDate(*c.date), c.text);
        }
    }
}

}  // namespace
}  // namespace quorvell
