#include "app/analyse.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "analysis/analyser.h"
#include "analysis/line_replay.h"
#include "board/game_random.h"
#include "platform/random.h"
#include "platform/safe_files.h"
#include "rules/constants.h"
#include "rules/deal.h"
#include "rules/deck.h"

namespace quorvell {

namespace {
using analysis::LineStep;
using Clock = std::chrono::steady_clock;

// The positions looked at between two looks at the clock: well under a millisecond.
constexpr int64_t kSlice = 4000;

Deal DealFor(const AnalyseRequest& request) {
    Random generator(request.seed);
    GameRandomDraws draws(generator);
    const float value = request.random.value_or(0.f);
    ServerDeck deck(draws, [value] { return value; });
    deck.CreateCards(request.gameType);
    return DealCards(deck);
}

const char* TypeName(int type) {
    switch (static_cast<Constants::GameType>(type)) {
        case Constants::GameType::Tutorial:
            return "tutorial";
        case Constants::GameType::SinglePlay:
            return "single";
        case Constants::GameType::MultiPlay:
            return "multi";
        case Constants::GameType::Daily:
            return "daily";
    }
    return "multi";
}

// A float as the shortest text that reads back to the same float.
std::string FloatText(float value) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

// A cash match of the deal's random value from the main screen, the line's taps at its pace,
// then the hand left to end, and a dump of the board with the line's score.
std::string Scenario(const AnalyseRequest& request, const analysis::Analysis& result,
                     const analysis::LineTiming& timing) {
    const std::string value = FloatText(*request.random);
    std::string s;
    s += "# The analyser's line for the tournament deal of random value " + value + ", a tap every " +
         FloatText(timing.pace()) + " s: " + std::to_string(result.score) + " points (" +
         (result.proved ? "optimal" : "best found") + ").\n";
    s += "{\"settings\": {\"tutorial\": 1}}\n";
    s += "{\"launch\": {\"width\": 1080, \"height\": 1920, \"seed\": 1, \"scene\": 1, "
         "\"date\": \"2026-12-29T10:15:00+01:00\"}}\n";
    s += "{\"advance\": 1}\n{\"press\": \"PlayButton\"}\n";
    s += "{\"match\": {\"random\": " + value + ", \"isCash\": true, \"entryCash\": 1.5}}\n";
    // The countdown counts from the frame after the match begins: the first tap comes one
    // pace later, each tap's own frame counting towards the next.
    const int perTap = timing.framesPerTap;
    s += "{\"frames\": " + std::to_string(perTap) + ", \"dt\": " + FloatText(timing.frameSeconds) +
         "}\n";
    for (LineStep step : result.line) {
        if (step == LineStep::Wait) {
            s += "{\"frames\": " + std::to_string(perTap) + "}\n";
            continue;
        }
        if (step == LineStep::Deck)
            s += "{\"tap\": \"deck\"}\n";
        else
            s += "{\"tap\": {\"pile\": " + std::to_string(analysis::StepPile(step)) + "}}\n";
        if (perTap > 1) s += "{\"frames\": " + std::to_string(perTap - 1) + "}\n";
    }
    s += "{\"advance\": 4}\n{\"dump\": \"line played\"}\n";
    return s;
}
}  // namespace

int RunAnalyse(const AnalyseRequest& request, std::ostream& out, std::ostream& err) {
    const Deal deal = DealFor(request);
    analysis::AnalysisOptions options;
    options.pace = request.pace;
    options.memoryLimit = static_cast<size_t>(request.memoryMiB) << 20;
    options.plannedPositions = int64_t{request.budgetMs} * analysis::kPositionsPerMs;
    analysis::Analyser analyser(deal, options);
    const Clock::time_point start = Clock::now();
    const auto budget = std::chrono::milliseconds(request.budgetMs);
    while (analyser.Work(kSlice) && Clock::now() - start < budget) {
    }
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const analysis::Analysis& result = analyser.result();

    // The line as the game's own model plays it: the score printed is the one it replays to.
    const analysis::ReplayedLine replay = analysis::ReplayLine(deal, analyser.timing(), result.line);
    if (replay.refusedTap >= 0 || replay.score != result.score) {
        err << "quorvell: analyse: the line found replays to " << replay.score << " points, not "
            << result.score << " (a fault in the analyser)\n";
        return 1;
    }

    nlohmann::ordered_json line;
    line["type"] = TypeName(request.gameType);
    if (request.gameType == int(Constants::GameType::MultiPlay) ||
        request.gameType == int(Constants::GameType::Daily))
        line["random"] = std::stod(FloatText(*request.random));
    if (request.gameType == int(Constants::GameType::SinglePlay)) line["seed"] = request.seed;
    line["score"] = result.score;
    line["proved"] = result.proved;
    line["claim"] = result.proved ? "optimal" : "best found";
    line["ms"] = static_cast<int64_t>(ms + 0.5);
    line["nodes"] = result.positions;
    line["pace"] = std::round(static_cast<double>(analyser.timing().pace()) * 1000) / 1000;
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    for (LineStep step : result.line) moves.push_back(analysis::StepName(step));
    line["moves"] = std::move(moves);
    out << line.dump() << "\n";

    if (request.scenarioFile.empty()) return 0;
    // Written whole, like every file the game writes: never through a link at its name.
    std::string error;
    if (!ReplaceFile(request.scenarioFile, {Scenario(request, result, analyser.timing())}, error)) {
        err << "quorvell: analyse: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quorvell
