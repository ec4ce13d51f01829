#pragma once
// The cards of a date's daily deal, as a daily hand on the board deals them (from the date's
// value, as a match is dealt from the tournament's): for what looks at a day's deal with no
// hand of it on the board, such as its analysis once the day is played.

#include "rules/daily_deal.h"
#include "rules/deal.h"

namespace quorvell {

Deal DailyDealCards(const CalendarDate& date);

}  // namespace quorvell
