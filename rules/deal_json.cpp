#include "rules/deal_json.h"

#include <nlohmann/json.hpp>

#include "rules/deck.h"

namespace quorvell {

namespace {
constexpr int kPiles = 7;
constexpr int kCardsPerPile = 8;
}  // namespace

std::string DealJson(int gameType, Random& random, float tournamentValue) {
    ServerDeck deck(random, [tournamentValue] { return tournamentValue; });
    deck.CreateCards(gameType);

    nlohmann::ordered_json piles = nlohmann::ordered_json::array();
    for (int i = 0; i < kPiles; ++i) {
        nlohmann::ordered_json pile = nlohmann::ordered_json::array();
        for (int k = 0; k < kCardsPerPile; ++k) pile.push_back(deck.Deal());
        piles.push_back(std::move(pile));
    }
    nlohmann::ordered_json rest = nlohmann::ordered_json::array();
    for (int code = deck.Deal(); code != -1; code = deck.Deal()) rest.push_back(code);

    nlohmann::ordered_json result;
    result["piles"] = std::move(piles);
    result["deck"] = std::move(rest);
    return result.dump();
}

}  // namespace quorvell
