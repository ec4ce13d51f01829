#pragma once
// The daily deal: one free hand a day, the same for every player on a date.
//
// A date stands for a random value in the tournament's range, and the hand is dealt from that
// value exactly as a match is (ServerDeck::CreateCards, seeded through TournamentSeed): the
// daily deal of a date is the match deal of its value, on every platform.
//
// The value of a date: the date as the decimal number yyyymmdd (2026-12-30 is 20261230), mixed
// by SplitMix64's finaliser, and the top 24 bits of the result over 2^24. That is a value from
// 0 to 1 (excluded), exact in a float, as the tournament service's own values are. Changing
// any of it hands every player other daily deals, so tests pin a table of dates.
//
// Which date is the player's is the caller's business (the game takes the local date).

#include <optional>
#include <string>

namespace quorvell {

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
    bool operator<(const CalendarDate& other) const;
};

// Dates of the years 1 to 9999 that exist (the Gregorian calendar's leap years).
bool IsCalendarDate(const CalendarDate& date);
// The day after and the day before (within the years 1 to 9999).
CalendarDate NextDay(const CalendarDate& date);
CalendarDate PreviousDay(const CalendarDate& date);

// "yyyy-MM-dd", and back: none for any other text or a date that does not exist.
std::string IsoDate(const CalendarDate& date);
std::optional<CalendarDate> ParseIsoDate(const std::string& text);

// The random value the date's hand is dealt from.
float DailyRandomValue(const CalendarDate& date);

}  // namespace quorvell
