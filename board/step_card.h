#pragma once
// The card on the board that a step of an analysed line taps: the deck's top for the deck, a
// pile's uncovered card for the pile. None for a wait, or where nothing lies.

#include "analysis/position.h"

namespace quorvell {

class Card;
class QuorvellSolitaire;

Card* CardOfStep(const QuorvellSolitaire& board, analysis::LineStep step);

}  // namespace quorvell
