#pragma once
// The local clock, for dates only (all game time comes from the frame clock). A LocalClock is
// the wall-clock moment at start-up plus the local offset from UTC; the time at engine time t
// is that moment plus t seconds, so a replay sees the same dates.

#include <cstdint>
#include <optional>
#include <string>

namespace quorvell {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t ticks = 0;      // 100-nanosecond units within the second (0 to 9,999,999)
    int offsetMinutes = 0;  // local time minus UTC

    std::string DayMonthYear() const;  // "dd/MM/yyyy"
    // "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm"
    std::string RoundTrip() const;
};

struct LocalClock {
    int64_t epochSeconds = 0;  // UTC seconds since 1970-01-01 at start-up
    double fraction = 0;       // and the fraction of that second
    int offsetMinutes = 0;

    LocalDateTime At(double engineSeconds) const;

    // The real clock of this machine, with its time zone.
    static LocalClock System();
    // Parses ISO 8601 with an offset ("2026-12-29T10:15:00+01:00", "...Z", fractions allowed).
    static std::optional<LocalClock> Parse(const std::string& text);
};

}  // namespace quorvell
