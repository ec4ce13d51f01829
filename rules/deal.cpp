/*
 * Drains a shuffled code list into piles, then the deck, leaving a pile short if codes run out.
 */
#include "rules/deal.h"

#include "rules/deck.h"

namespace quorvell {

Deal DealCards(ServerDeck& deck) {
    Deal deal;
    for (Pile& pile : deal.piles)
        for (int k = 0; k < NUMBER_OF_CARDS_PER_PILE; ++k)
            if (int code = deck.Deal(); code != -1) pile.push_back(static_cast<int8_t>(code));
    // The capacity test ends the loop before push_back could throw.
    for (int code = deck.Deal(); code != -1 && deal.deck.size() < DeckCodes::kCapacity;
         code = deck.Deal())
        deal.deck.push_back(static_cast<int8_t>(code));
    return deal;
}

}  // namespace quorvell
