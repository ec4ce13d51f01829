#include "hud/time_humanized.h"

#include <cmath>

namespace quorvell {

namespace {
std::string TwoDigits(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}
}  // namespace

TimeHumanized Humanize(float totalSeconds) {
    // Keep the float-to-int conversions defined for any input.
    double t = std::isfinite(totalSeconds) ? totalSeconds : 0.0;
    t = std::fmax(-1e9, std::fmin(1e9, t));
    TimeHumanized h;
    h.minutes = static_cast<int>(std::floor(t / 60));
    h.seconds = static_cast<int>(t) % 60;
    h.humanizedTime = TwoDigits(h.minutes) + ":" + TwoDigits(h.seconds);
    return h;
}

}  // namespace quorvell
