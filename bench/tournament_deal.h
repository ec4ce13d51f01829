#pragma once
// The tournament deal of a random value, as a cash match deals it (the analyser's benchmarks
// play the same deals).

#include "board/game_random.h"
#include "platform/random.h"
#include "rules/constants.h"
#include "rules/deal.h"
#include "rules/deck.h"

namespace quorvell {

inline Deal TournamentDeal(float value) {
    Random generator(1);
    GameRandomDraws draws(generator);
    ServerDeck deck(draws, [value] { return value; });
    deck.CreateCards(static_cast<int>(Constants::GameType::MultiPlay));
    return DealCards(deck);
}

}  // namespace quorvell
