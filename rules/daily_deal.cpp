/*
 * Calendar arithmetic on plain year, month and day fields feeds a fixed integer mix that turns a
 * date into a fraction. Stepping and validation share one month-length lookup, so both agree on
 * leap years. Parsing checks the text's shape first and the date's existence second. Nothing here
 * keeps state, so equal dates give equal values.
 */
#include "rules/daily_deal.h"

#include <cstdint>
#include <cstdio>
#include <tuple>

namespace quorvell {

namespace {
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table; IsCalendarDate tests the month
// before calling this.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

uint64_t SplitMix64(uint64_t x) {
    uint64_t z = x + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

bool CalendarDate::operator<(const CalendarDate& other) const {
    return std::tie(year, month, day) < std::tie(other.year, other.month, other.day);
}

bool IsCalendarDate(const CalendarDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month);
}

// 2023-02-28 becomes day 29, which exceeds 28, so it rolls to 2023-03-01; in 2024 day 29 is
// returned at once.
CalendarDate NextDay(const CalendarDate& date) {
    CalendarDate next = date;
    if (++next.day <= DaysInMonth(next.year, next.month)) return next;
    next.day = 1;
    if (++next.month <= 12) return next;
    next.month = 1;
    ++next.year;
    return next;
}

CalendarDate PreviousDay(const CalendarDate& date) {
    CalendarDate previous = date;
    if (--previous.day >= 1) return previous;
    if (--previous.month < 1) {
        previous.month = 12;
        --previous.year;
    }
    // The length is looked up after the month and year have moved: 2024-03-01 steps back to
    // February and gets day 29.
    previous.day = DaysInMonth(previous.year, previous.month);
    return previous;
}

std::string IsoDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> ParseIsoDate(const std::string& text) {
    // Exactly four, two and two digits with dashes between.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    auto number = [&text](size_t from, size_t digits) {
        int value = 0;
        for (size_t i = from; i < from + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (!IsCalendarDate(date)) return std::nullopt;
    return date;
}

float DailyRandomValue(const CalendarDate& date) {
    const uint64_t number = uint64_t(date.year) * 10000 + uint64_t(date.month) * 100 + uint64_t(date.day);
    // Shifting by 40 leaves 24 bits, which a float's significand holds without rounding, so the
    // largest quotient is 16777215/16777216, still below 1.
    const uint64_t top24 = SplitMix64(number) >> 40;
    return float(top24) / float(1u << 24);
}

}  // namespace quorvell
