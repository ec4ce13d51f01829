/*
 * Turns a start-up moment plus elapsed engine seconds into a local date and time, and formats it.
 * System and Parse both produce a LocalClock holding UTC seconds, a fraction and an offset; At
 * adds the elapsed time and the offset, then splits the sum into a day number and a time of day.
 * Two inverse helpers convert between day numbers and calendar dates, so At needs no time zone
 * call.
 */
#include "platform/clock.h"

#include <sys/time.h>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorvell {
namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // month starts. For 1970-01-01, y becomes 1969, era 4, yoe 369 and doy 306; doe is then
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 0 has doe 135080, giving (135080 - 92 +
    // 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division rounds towards zero, so -1 / 86400 is 0; the correction makes it -1, and At
    // shows the second before 1970 as 23:59:59 on the previous day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::string LocalDateTime::DayMonthYear() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

std::string LocalDateTime::RoundTrip() const {
    char text[48];
    int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", year, month,
                  day, hour, minute, second, static_cast<long long>(ticks),
                  offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return text;
}

LocalDateTime LocalClock::At(double engineSeconds) const {
    double total = fraction + engineSeconds;
    double whole = std::floor(total);
    int64_t seconds = epochSeconds + static_cast<int64_t>(whole) + int64_t(offsetMinutes) * 60;
    LocalDateTime out;
    out.offsetMinutes = offsetMinutes;
    out.ticks = static_cast<int64_t>((total - whole) * 1e7);
    // A tiny negative total can make the difference round to exactly 1, which would print eight
    // digits.
    if (out.ticks > 9999999) out.ticks = 9999999;
    int64_t days = FloorDiv(seconds, 86400);
    int64_t inDay = seconds - days * 86400;
    CivilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(inDay / 3600);
    out.minute = static_cast<int>(inDay / 60 % 60);
    out.second = static_cast<int>(inDay % 60);
    return out;
}

LocalClock LocalClock::System() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::time_t t = now.tv_sec;
    std::tm local{};
    localtime_r(&t, &local);
    LocalClock clock;
    clock.epochSeconds = now.tv_sec;
    clock.fraction = now.tv_usec / 1e6;
    // The offset in force now is kept for the clock's whole life.
    clock.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return clock;
}

std::optional<LocalClock> LocalClock::Parse(const std::string& text) {
    int y, mo, d, h, mi, s, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                    &consumed) != 6)
        return std::nullopt;
    // Second 60 allows a leap second; the sum below carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    size_t pos = static_cast<size_t>(consumed);
    double fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]));
             ++pos, scale /= 10)
            fraction += (text[pos] - '0') * scale;
    }
    int offset = 0;
    if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int oh, om, n = 0;
        if (std::sscanf(text.c_str() + pos + 1, "%2d:%2d%n", &oh, &om, &n) != 2)
            return std::nullopt;
        // The sign must be read before pos moves on. "+01:00" gives 60, so 10:15 local is stored
        // as 09:15 UTC.
        offset = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
        pos += 1 + static_cast<size_t>(n);
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    LocalClock clock;
    int64_t local = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
                    h * 3600 + mi * 60 + s;
    clock.epochSeconds = local - int64_t(offset) * 60;
    clock.fraction = fraction;
    clock.offsetMinutes = offset;
    return clock;
}

}  // namespace quorvell
