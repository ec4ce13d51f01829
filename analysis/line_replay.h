#pragma once
// A line played through the hand's model alone, frame by frame as the game plays it: the
// countdown and the clock run from the deal, each tap comes at its frame (LineTiming), and
// the hand is then left to finish (the last card's landing, the lock) until it ends, at the
// latest by its time.

#include <vector>

#include "analysis/line_timing.h"
#include "analysis/position.h"
#include "rules/deal.h"

namespace quorvell::analysis {

struct ReplayedLine {
    int score = 0;        // when the hand ended
    int refusedTap = -1;  // the first tap the hand refused, or -1 when it took them all
};

ReplayedLine ReplayLine(const Deal& deal, const LineTiming& timing,
                        const std::vector<LineStep>& line);

}  // namespace quorvell::analysis
