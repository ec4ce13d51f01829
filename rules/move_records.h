#pragma once
// The records of a hand: MoveEndState, the state after a move (also the stored result, in a
// JSON object form), and ResponseData, the snapshot of the hand that the results are shown from.

#include <optional>
#include <string>
#include <vector>

#include "rules/deal.h"

namespace quorvell {

struct MoveEndState {
    MoveEndState() = default;
    MoveEndState(int score_, int comboindex_, bool jokerused_, int keysfound_, int undos_,
                 bool keyfound_, int numberOfPilesRemoved_, int addedScore_, int highestCombo_,
                 std::string date_)
        : score(score_),
          comboindex(comboindex_),
          jokerused(jokerused_),
          keysfound(keysfound_),
          undos(undos_),
          keyfound(keyfound_),
          numberOfPilesRemoved(numberOfPilesRemoved_),
          addedScore(addedScore_),
          highestCombo(highestCombo_),
          date(std::move(date_)) {}

    int score = 0;
    int comboindex = 0;
    bool jokerused = false;
    int keysfound = 0;
    int undos = 0;
    bool keyfound = false;
    int numberOfPilesRemoved = 0;
    int addedScore = 0;
    int highestCombo = 0;
    std::string date;  // "dd/MM/yyyy"

    // The stored form: one compact JSON object, members in field order.
    std::string ToJson() const;
    // Reads the stored form: members matched by key in any order, unknown keys ignored,
    // absent ones left at their defaults. Nothing for text that is not a JSON object or
    // whose known members have the wrong types.
    static std::optional<MoveEndState> FromJson(const std::string& text);

    bool operator==(const MoveEndState&) const = default;
};

// A snapshot of the hand.
struct ResponseData {
    std::vector<std::vector<int>> piles;  // shrouded pile codes
    std::vector<int> stashedCards;        // the stash's codes, the last its top
    MoveEndState moveEndState;
    int lastCard = 0;  // the stash's top card
    int gameType = 0;
    Deal deal;  // the hand's cards as dealt
};

// Shrouded pile codes: -1 a card that is not shown, -2 a key card that is not shown, -3 the
// locked card.
constexpr int kHiddenCard = -1, kHiddenKey = -2, kLockedCard = -3;

}  // namespace quorvell
