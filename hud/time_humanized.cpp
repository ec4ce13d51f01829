#include "hud/time_humanized.h"

#include <charconv>
#include <cmath>

namespace quorvell {

namespace {
// Appended in place: the countdown writes its text every frame.
void AppendTwoDigits(std::string& out, int n) {
    if (n <= 9) out += '0';
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}
}  // namespace

TimeHumanized Humanize(float totalSeconds) {
    // Keep the float-to-int conversions defined for any input.
    double t = std::isfinite(totalSeconds) ? totalSeconds : 0.0;
    t = std::fmax(-1e9, std::fmin(1e9, t));
    TimeHumanized h;
    h.minutes = static_cast<int>(std::floor(t / 60));
    h.seconds = static_cast<int>(t) % 60;
    AppendTwoDigits(h.humanizedTime, h.minutes);
    h.humanizedTime += ':';
    AppendTwoDigits(h.humanizedTime, h.seconds);
    return h;
}

}  // namespace quorvell
