#pragma once
// How promising a position is, and the most it could still make.
//
// Evaluate ranks the positions of one line length for the beam: the score so far, what the
// combo under way is worth to the next cards, and an estimate of the rest of the hand (its
// cards, keys and piles still to pay, and the time bonus of the deck cards it will keep).
// UpperBound is never below what any line from the position can end with.

#include <cstdint>

#include "analysis/position.h"

namespace quorvell::analysis {

// How the estimate weighs what is left: the draws a card left is likely to take, and what a
// card left, a pile not yet cleared and a key not yet found are likely to pay (the best lines
// clear most piles and find their keys late, at high multipliers). Searches run with other
// weights find other lines.
struct Weights {
    float drawsPerCard = 0.35f;
    float cardValue = 60.0f;
    float pileValue = 200.0f;
    float keyValue = 100.0f;
    // With more than 0: how many positions a look at the run the stash card opens may take.
    // The cards of the longest such run are then valued at what the run would pay, so that a
    // position set up for a long run ranks above one that has spent its cards, at the cost of
    // the look.
    int runLook = 0;
    // Without a look: the run the stash card opens followed greedily (GreedyRun), its cards
    // valued at what it would pay and the draws left guessed for the other cards only. It
    // costs far less than a look and ranks positions that have held their cards back for a
    // long run above those that have spent them at low multipliers.
    bool greedyRun = false;
};

// `looked`, when given, counts the positions the look at the run took.
float Evaluate(const Game& game, const Position& position, const Weights& weights = {},
               int64_t* looked = nullptr);
int UpperBound(const Game& game, const Position& position);

// The most pile cards that can be played one after the other from the position without a draw
// (a wait for the lock ends it too), looking at no more than `most` positions; `looked`
// counts them.
int LongestRun(const Game& game, const Position& position, int most, int64_t& looked);

// The pile cards one run from the position plays when each card goes onto the tallest pile
// that takes it (the lower pile first between equals): a line of the hand, so never longer
// than LongestRun's.
int GreedyRun(const Game& game, const Position& position);

}  // namespace quorvell::analysis
