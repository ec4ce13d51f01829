/*
 * Looks the step up in the board's card lists as they stand now, so ask again after any card has
 * moved.
 */
#include "board/step_card.h"

#include "board/board.h"

namespace quorvell {

Card* CardOfStep(const QuorvellSolitaire& board, analysis::LineStep step) {
    // No hand dealt yet, no card.
    if (!board.cards) return nullptr;
    if (step == analysis::LineStep::Deck)
        return board.deckCards.empty() ? nullptr : board.deckCards.back();
    // Tested before StepPile, whose result is used as an index.
    if (!analysis::IsPileStep(step)) return nullptr;
    const auto& pile = board.cards->at(static_cast<size_t>(analysis::StepPile(step)));
    return pile.empty() ? nullptr : pile.back();
}

}  // namespace quorvell
