#include "analysis/evaluation.h"

#include <algorithm>

#include "rules/awards.h"
#include "rules/hand_state.h"
#include "rules/rules.h"

namespace quorvell::analysis {

namespace {
// The highest multiplier step a combo count allows.
int StepCap(int combo) {
    int step = 0;
    while (step < 7 && MULTIPLY_THRESHOLD[step + 1] < combo) ++step;
    return step;
}
}  // namespace

int UpperBound(const Game& game, const Position& p) {
    const int left = p.PileCardsLeft();
    if (left == 0) return p.score;
    // Every card left in one combo from here, the multiplier rising as fast as it can; every
    // key, pile, the board and the lock at the highest step; no draw, so the whole deck for
    // the time bonus at the earliest tap the board could be cleared.
    int bound = p.score, step = p.step;
    for (int i = 1; i <= left; ++i) {
        step = std::min(step + 1, StepCap(p.combo + i));
        bound += CardPoints(step);
    }
    int piles = 0;
    for (uint8_t h : p.heights) piles += h > 0;
    bound += (kKeys - p.keys) * KeyPoints(step) + piles * PilePoints(step) + BoardPoints(step);
    if (!p.unlockPaid) bound += UnlockPoints(step);
    return bound + game.timing.BoardBonus(p.tap + left - 1, p.deckLeft);
}

float gDraws = 0.35f, gCard = 60.f, gMomentum = 3.f;
float Evaluate(const Game& game, const Position& p) {
    const int left = p.PileCardsLeft();
    if (left == 0) return static_cast<float>(p.score);
    // The draws the rest of the hand is likely to take, and the bonus of the deck kept.
    const float drawsPerCard = gDraws;
    const int draws = std::min<int>(p.deckLeft, static_cast<int>(drawsPerCard * left + 0.5f));
    const int lastTap = p.tap + left + draws - 1;
    const float bonus = static_cast<float>(game.timing.BoardBonus(lastTap, p.deckLeft - draws));
    // The cards left, at an average step; the combo under way carries the next few higher.
    const float cards = gCard * static_cast<float>(left);
    const float momentum = 20.0f * static_cast<float>(p.step) * gMomentum;
    const float unlock = p.keys >= kKeys && !p.unlockPaid ? static_cast<float>(UnlockPoints(p.step)) : 0.f;
    return static_cast<float>(p.score) + bonus + cards + momentum + unlock;
}

}  // namespace quorvell::analysis
