#pragma once
// A hand's deal as JSON, for tools and replays that show or compare deals without a board.

#include <string>

#include "rules/deck.h"

namespace quorvell {

// Builds a fresh deck for the game type (Constants::GameType as int) and deals it as the board
// does: {"piles":[7 lists of 8 codes],"deck":[the rest]}, compact. Each pile lists its codes
// in dealing order, so its last code is its uncovered card; the deck's last code is its top.
// tournamentValue is the match's shared random value (read only when the shuffle is seeded).
std::string DealJson(int gameType, DeckRandom& random, float tournamentValue);

}  // namespace quorvell
