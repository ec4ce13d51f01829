#include "analysis/evaluation.h"

#include <algorithm>

#include "rules/awards.h"
#include "rules/hand_state.h"
#include "rules/rules.h"

namespace quorvell::analysis {

int UpperBound(const Game& game, const Position& p) {
    const int left = p.PileCardsLeft();
    if (left == 0) return p.score;
    // Every card left in one combo from here, the multiplier rising as fast as it can; every
    // key, pile, the board and the lock at the highest step; no draw, so the whole deck for
    // the time bonus at the earliest tap the board could be cleared.
    int bound = p.score + game.RunBound(p.step, p.combo, left);
    // The step the run ends at bounds every award on the way.
    const int step = std::min(7, std::max<int>(p.step + std::min(left, 7), 0));
    int piles = 0;
    for (uint8_t h : p.heights) piles += h > 0;
    bound += (kKeys - p.keys) * game.key[step] + piles * game.pile[step] + game.board[step];
    if (!p.unlockPaid) bound += game.unlock[step];
    return bound + game.timing.BoardBonus(p.tap + left - 1, p.deckLeft);
}

float Evaluate(const Game& game, const Position& p, const Weights& weights) {
    const int left = p.PileCardsLeft();
    if (left == 0) return static_cast<float>(p.score);
    // The draws the rest of the hand is likely to take, and the bonus of the deck kept.
    const float drawsPerCard = weights.drawsPerCard;
    const int draws = std::min<int>(p.deckLeft, static_cast<int>(drawsPerCard * left + 0.5f));
    const int lastTap = p.tap + left + draws - 1;
    const float bonus = static_cast<float>(game.timing.BoardBonus(lastTap, p.deckLeft - draws));
    // The cards left, at an average step; the combo under way carries the next few higher.
    const float cards = weights.cardValue * static_cast<float>(left);
    const float momentum = 20.0f * static_cast<float>(p.step) * 3.0f;
    const float unlock = p.keys >= kKeys && !p.unlockPaid ? static_cast<float>(game.unlock[p.step]) : 0.f;
    return static_cast<float>(p.score) + bonus + cards + momentum + unlock;
}

}  // namespace quorvell::analysis
