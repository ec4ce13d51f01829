#pragma once
// How promising a position is, and the most it could still make.
//
// Evaluate ranks the positions of one line length for the beam: the score so far, what the
// combo under way is worth to the next cards, and an estimate of the rest of the hand (its
// cards, keys and piles still to pay, and the time bonus of the deck cards it will keep).
// UpperBound is never below what any line from the position can end with.

#include "analysis/position.h"

namespace quorvell::analysis {

// How the estimate weighs what is left: the draws a card left is likely to take, and what a
// card left is likely to pay. Searches run with other weights find other lines.
struct Weights {
    float drawsPerCard = 0.35f;
    float cardValue = 60.0f;
};

float Evaluate(const Game& game, const Position& position, const Weights& weights = {});
int UpperBound(const Game& game, const Position& position);

}  // namespace quorvell::analysis
