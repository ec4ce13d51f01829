#pragma once
// `quorvell analyse`: the best line the analyser finds for a deal within a budget of time,
// printed as one JSON line, and optionally written as a scenario that plays it through the
// game from the main screen.

#include <optional>
#include <ostream>
#include <string>

namespace quorvell {

struct AnalyseRequest {
    int gameType = 2;               // Constants::GameType as int
    std::optional<float> random;    // the match's random value (multi)
    int seed = 1;                   // the generator's seed (single)
    int budgetMs = 1000;
    float pace = 1.0f;              // seconds per tap
    std::string scenarioFile;       // empty: none
    int memoryMiB = 28;             // what the searches may hold
};

// Runs the analysis, prints its line to `out`; 0 on success, 1 when the scenario cannot be
// written or the line does not replay to its score.
int RunAnalyse(const AnalyseRequest& request, std::ostream& out, std::ostream& err);

}  // namespace quorvell
