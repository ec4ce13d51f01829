/*
 * Stores each counted hand as one JSON line and works out the statistics by replaying those lines.
 * RecordHand filters by game type and appends what HandLedgerLine builds; on the way back,
 * StatisticsOfLedger parses each line and adds it to the HandTotals of its kind. No totals are
 * stored, so the order of the lines decides the streaks.
 */
#include "flow/hand_ledger.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "flow/stored_records.h"
#include "platform/engine.h"
#include "platform/record_file.h"
#include "rules/constants.h"
#include "rules/deal.h"

namespace quorvell {

namespace {
using GameType = Constants::GameType;

bool Counted(int gameType) {
    return gameType == int(GameType::MultiPlay) || gameType == int(GameType::SinglePlay);
}
}  // namespace

std::string HandLedgerLine(const ResponseData& hand) {
    // ordered_json keeps insertion order, which puts gameType first; the plain json type would
    // sort the keys.
    nlohmann::ordered_json line;
    line["gameType"] = hand.gameType;
    const auto record = nlohmann::ordered_json::parse(hand.moveEndState.ToJson());
    for (auto& [key, value] : record.items()) line[key] = value;
    return line.dump();
}

void RecordHand(Engine& engine, const ResponseData& hand) {
    if (Counted(hand.gameType)) engine.records(kHandLedger).Append(HandLedgerLine(hand));
}

int64_t HandTotals::AverageScore() const {
    if (played == 0) return 0;
    // Integer division truncates toward zero, so half the divisor is first added away from zero:
    // 10 points in 4 hands give (10 + 2) / 4 = 3, and -10 gives -12 / 4 = -3.
    const int64_t half = played / 2;
    return totalScore >= 0 ? (totalScore + half) / played : (totalScore - half) / played;
}

void HandTotals::Add(const MoveEndState& hand) {
    ++played;
    totalScore += hand.score;
    // The first hand sets the best outright, since a negative score would lose to the initial 0.
    bestScore = played == 1 ? hand.score : std::max(bestScore, hand.score);
    keysFound += hand.keysfound;
    bestCombo = std::max(bestCombo, hand.highestCombo);
    const bool cleared = hand.numberOfPilesRemoved >= NUMBER_OF_PILES;
    boardsCleared += cleared ? 1 : 0;
    // Cleared, cleared, missed, cleared leaves a current streak of 1 and a best of 2.
    currentStreak = cleared ? currentStreak + 1 : 0;
    bestStreak = std::max(bestStreak, currentStreak);
}

HandStatistics StatisticsOfLedger(const std::vector<std::string>& lines) {
    HandStatistics stats;
    for (const std::string& text : lines) {
        if (text.empty()) continue;
        // With exceptions off, bad text yields a discarded value, which is not an object and so
        // ends up counted as unreadable.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        const auto type = line.is_object() ? line.find("gameType") : line.end();
        // The range is tested on 64 bits before the narrower get<int>() below, so a huge number
        // cannot wrap into a valid type.
        const bool known = type != line.end() && type->is_number_integer() &&
                           type->get<int64_t>() >= int(GameType::Tutorial) &&
                           type->get<int64_t>() <= int(GameType::MultiPlay);
        std::vector<std::string> problems;
        std::optional<MoveEndState> hand;
        if (known) hand = ReadStoredRecord(line, problems);
        // ReadStoredRecord can return a record along with problems, its bad members left at their
        // defaults. One problem rejects the whole line, so such defaults never enter the totals.
        if (!hand || !problems.empty()) {
            ++stats.unreadableLines;
            continue;
        }
        if (!Counted(type->get<int>())) continue;  // a tutorial hand, never written by the game
        (type->get<int>() == int(GameType::MultiPlay) ? stats.tournament : stats.practice)
            .Add(*hand);
    }
    return stats;
}

HandStatistics ReadHandStatistics(Engine& engine) {
    return StatisticsOfLedger(engine.records(kHandLedger).Lines());
}

}  // namespace quorvell
