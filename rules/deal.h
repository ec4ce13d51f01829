#pragma once
// The cards of one hand as dealt: seven piles of eight codes (index 0 dealt first, the last the
// uncovered card) and the deck (the last code its top). The deal is taken from the end of a
// ServerDeck's list, pile 0 first, the rest to the deck.

#include <array>
#include <cstdint>

#include "rules/fixed_list.h"

namespace quorvell {

class ServerDeck;

inline constexpr int NUMBER_OF_PILES = 7;
inline constexpr int NUMBER_OF_CARDS_PER_PILE = 8;
inline constexpr int kDeckCards = 50;  // what two packs and two jokers leave after the piles

using Pile = FixedList<int8_t, NUMBER_OF_CARDS_PER_PILE>;
using DeckCodes = FixedList<int8_t, kDeckCards>;

struct Deal {
    std::array<Pile, NUMBER_OF_PILES> piles;
    DeckCodes deck;
    bool operator==(const Deal&) const = default;
};

// Deals seven piles of eight from the end of the deck's list, then the rest to the deck (at
// most kDeckCards).
Deal DealCards(ServerDeck& deck);

}  // namespace quorvell
