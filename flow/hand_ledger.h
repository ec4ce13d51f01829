#pragma once
// The ledger of finished hands and the statistics made from it. Every hand of a tournament
// match or of practice that reaches its results adds one line to "hand-ledger.jsonl" in the
// data folder: its results record (the stored JSON form of MoveEndState) with the hand's
// "gameType" in front. The tutorial hand is not counted.
//
// The statistics are read from the ledger every time: a line that is not such a record (cut
// short by a crash, edited, of a later version) is left out and counted, the rest still
// holds. A board is cleared when all seven piles were removed; a streak is a run of cleared
// boards in the order the hands were played, the current one ending with the last hand.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/move_records.h"

namespace quorvell {

class Engine;

inline constexpr const char* kHandLedger = "hand-ledger.jsonl";

// The ledger line of a hand's results.
std::string HandLedgerLine(const ResponseData& hand);
// Adds the hand to the engine's ledger, when it is a tournament match or practice.
void RecordHand(Engine& engine, const ResponseData& hand);

// One kind of hand, added up.
struct HandTotals {
    int played = 0;
    int64_t totalScore = 0;
    int bestScore = 0;
    int boardsCleared = 0;
    int64_t keysFound = 0;
    int bestCombo = 0;
    int currentStreak = 0;
    int bestStreak = 0;

    // Rounded to the nearest point; 0 with nothing played.
    int64_t AverageScore() const;
    void Add(const MoveEndState& hand);
};

struct HandStatistics {
    HandTotals tournament, practice;
    int unreadableLines = 0;
};

HandStatistics StatisticsOfLedger(const std::vector<std::string>& lines);
HandStatistics ReadHandStatistics(Engine& engine);

}  // namespace quorvell
