/*
 * Computes the points for each award from its base score and the multiplier step.
 */
#include "rules/awards.h"

namespace quorvell {

namespace {
// Steps count from 0, so step 0 pays the base once and step 2 on a base of 20 pays 60.
int Times(const HideNumber& base, int step) {
    return base.Value() * (step + 1);
}
}  // namespace

int CardPoints(int step) {
    return Times(SCORE_NORMAL, step);
}

int KeyPoints(int step) {
    return Times(SCORE_KEYFOUND, step);
}

int PilePoints(int step) {
    return Times(SCORE_FINISH_PILE, step);
}

int BoardPoints(int step) {
    return Times(SCORE_FINISH_GAME, step);
}

int UnlockPoints(int step) {
    return Times(SCORE_UNLOCK, step);
}

int TimeBonus(float remainingSeconds, int deckCards) {
    // 12.5 seconds with 3 cards gives 18.75, paid as 18.
    float bonus = remainingSeconds * 0.5f * static_cast<float>(deckCards);
    return static_cast<int>(bonus);
}

}  // namespace quorvell
