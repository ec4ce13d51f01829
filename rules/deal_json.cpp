/*
 * Runs a hand's real build and deal steps, then copies the resulting codes into a JSON object and
 * returns its text.
 */
#include "rules/deal_json.h"

#include <nlohmann/json.hpp>

#include "rules/deal.h"

namespace quorvell {

std::string DealJson(int gameType, DeckRandom& random, float tournamentValue) {
    ServerDeck deck(random, [tournamentValue] { return tournamentValue; });
    // This must precede DealCards: a new ServerDeck holds no codes, and every pile would come out
    // empty.
    deck.CreateCards(gameType);
    const Deal deal = DealCards(deck);

    nlohmann::ordered_json piles = nlohmann::ordered_json::array();
    for (const Pile& pile : deal.piles) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::array();
        for (int code : pile) codes.push_back(code);
        piles.push_back(std::move(codes));
    }
    nlohmann::ordered_json rest = nlohmann::ordered_json::array();
    for (int code : deal.deck) rest.push_back(code);

    // The ordered type keeps insertion order, so "piles" is written before "deck".
    nlohmann::ordered_json result;
    result["piles"] = std::move(piles);
    result["deck"] = std::move(rest);
    return result.dump();
}

}  // namespace quorvell
