#pragma once
// How promising a position is, and the most it could still make.
//
// Evaluate ranks the positions of one line length for the beam: the score so far, what the
// combo under way is worth to the next cards, and an estimate of the rest of the hand (its
// cards, keys and piles still to pay, and the time bonus of the deck cards it will keep).
// UpperBound is never below what any line from the position can end with.

#include "analysis/position.h"

namespace quorvell::analysis {

float Evaluate(const Game& game, const Position& position);
int UpperBound(const Game& game, const Position& position);

}  // namespace quorvell::analysis
