#pragma once
// Deals for the analyser's tests: shuffled like a played hand's (both packs and both jokers)
// from a seed of their own, and cut-down ones small enough to search exhaustively.

#include <algorithm>
#include <random>
#include <vector>

#include "rules/deal.h"

namespace quorvell::analysis::testing {

// Two packs and two jokers in a shuffled order.
inline std::vector<int8_t> ShuffledCodes(uint32_t seed) {
    std::vector<int8_t> codes;
    for (int pack = 0; pack < 2; ++pack) {
        for (int code = 1; code <= 52; ++code) codes.push_back(static_cast<int8_t>(code));
        codes.push_back(53);
    }
    std::mt19937 random(seed);
    std::shuffle(codes.begin(), codes.end(), random);
    return codes;
}

// Piles of the given heights and a deck of `deckCards`, from one shuffle.
inline Deal CutDeal(uint32_t seed, const std::vector<int>& heights, int deckCards) {
    const std::vector<int8_t> codes = ShuffledCodes(seed);
    Deal deal;
    size_t next = 0;
    for (size_t p = 0; p < heights.size() && p < deal.piles.size(); ++p)
        for (int k = 0; k < heights[p]; ++k) deal.piles[p].push_back(codes[next++]);
    for (int k = 0; k < deckCards; ++k) deal.deck.push_back(codes[next++]);
    return deal;
}

// A whole deal: seven piles of eight, fifty in the deck.
inline Deal FullDeal(uint32_t seed) {
    return CutDeal(seed, {8, 8, 8, 8, 8, 8, 8}, 50);
}

}  // namespace quorvell::analysis::testing
