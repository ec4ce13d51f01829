/*
 * Looks up the rules' answers once per deal, so that a search reads arrays at each position, and
 * builds the position its lines start from. The Game constructor fills the tables that LegalSteps
 * and Apply read, and StartPosition takes its pile count from that Game. A Game holds references
 * to the deal and the timing, so both must outlive it.
 */
#include "analysis/position.h"

#include <algorithm>

#include "rules/awards.h"
#include "rules/hand_state.h"
#include "rules/rules.h"

namespace quorvell::analysis {

std::string StepName(LineStep step) {
    if (IsPileStep(step)) return "pile " + std::to_string(StepPile(step));
    return step == LineStep::Deck ? "deck" : "wait";
}

Game::Game(const Deal& deal_, const LineTiming& timing_) : deal(deal_), timing(timing_) {
    for (const Pile& pile : deal.piles) pileCards += static_cast<int>(pile.size());
    // Both loops start at 1, so row and column 0 stay false.
    for (int stash = 1; stash < 54; ++stash)
        for (int code = 1; code < 54; ++code) combines[stash][code] = CodesCombine(stash, code);
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile)
        for (int h = 1; h <= static_cast<int>(deal.piles[pile].size()); ++h) {
            // A pile of h cards shows the one at index h - 1; height 0 keeps code 0.
            tops[pile][h] = deal.piles[pile][static_cast<size_t>(h - 1)];
            keyUncovered[pile][h] = IsKeyPosition(pile, h - 1);
        }
    for (int step = 0; step < 8; ++step)
        for (int combo = 0; combo <= kComboCap; ++combo)
            nextStep[step][combo] = static_cast<uint8_t>(NextMultiplierStep(step, combo));
    for (int step = 0; step < 8; ++step) {
        card[step] = CardPoints(step);
        key[step] = KeyPoints(step);
        pile[step] = PilePoints(step);
        board[step] = BoardPoints(step);
        unlock[step] = UnlockPoints(step);
    }
    const int most = NUMBER_OF_PILES * NUMBER_OF_CARDS_PER_PILE;
    runBound.assign(static_cast<size_t>(8 * (kComboCap + 1) * (most + 1)), 0);
    for (int step = 0; step < 8; ++step)
        for (int combo = 0; combo <= kComboCap; ++combo) {
            int* row = &runBound[static_cast<size_t>((step * (kComboCap + 1) + combo) * (most + 1))];
            int s = step, c = combo;
            for (int n = 1; n <= most; ++n) {
                // The combo grows before the step is looked up, as in ApplyPile; the other order
                // could put the bound below what a line really scores.
                ++c;
                s = NextMultiplierStep(s, c);
                row[n] = row[n - 1] + card[s];
            }
        }
}

Position StartPosition(const Game& game) {
    Position p;
    for (int pile = 0; pile < NUMBER_OF_PILES; ++pile)
        p.heights[pile] = static_cast<uint8_t>(game.deal.piles[pile].size());
    p.left = static_cast<uint8_t>(game.pileCards);
    // The deck's last card goes to the stash: 24 cards leave deckLeft at 23 and the next draw at
    // index 22.
    const int deck = static_cast<int>(game.deal.deck.size());
    if (deck > 0) {
        p.stashTop = game.deal.deck[static_cast<size_t>(deck - 1)];
        p.deckLeft = static_cast<uint8_t>(deck - 1);
    }
    return p;
}

}  // namespace quorvell::analysis
