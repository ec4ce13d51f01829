#pragma once
// The board's decisions as plain functions, callable without a scene: ranks and the combine
// rule, the multiplier step, the end-of-hand bonus and the shrouded pile codes.

#include <vector>

namespace quorvell {

// Rank value of a code: 1 (ace) to 13 (king); 0 for the joker.
int RankValue(int code);
bool IsJoker(int code);
// Ranks next to each other (king and ace are neighbours) or either card a joker.
bool Combines(int stashValue, bool stashJoker, int cardValue, bool cardJoker);
inline bool CodesCombine(int stashCode, int cardCode) {
    return Combines(RankValue(stashCode), IsJoker(stashCode), RankValue(cardCode),
                    IsJoker(cardCode));
}

// The combo counts that must be exceeded to reach each multiplier step.
inline constexpr int MULTIPLY_THRESHOLD[8] = {0, 3, 6, 10, 14, 18, 22, 27};
// The step after a combine that made the combo count `combo`: one step up at most, 7 at most.
int NextMultiplierStep(int step, int combo);

// The time bonus: remaining seconds x 0.5 x deck cards left, in single precision, truncated.
int TimeBonus(float remainingSeconds, int deckCards);

// The dealt codes of every pile with the cards not shown replaced (-1, -2 key, -3 lock).
std::vector<std::vector<int>> ShroudedPiles(const std::vector<std::vector<int>>& piles,
                                            int keysFound, int lockedPile,
                                            const std::vector<int>& openCardIDs,
                                            const std::vector<std::pair<int, int>>& keys);

}  // namespace quorvell
