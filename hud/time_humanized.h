#pragma once
// Time formatting shared by the countdown and the results popup: whole minutes, seconds
// within the minute and the "MM:SS" text.

#include <string>

namespace quorvell {

struct TimeHumanized {
    int minutes = 0;
    int seconds = 0;            // 0 to 59
    std::string humanizedTime;  // such as "04:59"
};

// minutes = floor(t / 60); seconds = (t truncated toward zero) mod 60; each written with two
// digits at least. 300 gives 05:00, 299.5 gives 04:59, 59.99 gives 00:59.
TimeHumanized Humanize(float totalSeconds);

}  // namespace quorvell
