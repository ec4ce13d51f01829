#include "rules/deck.h"

#include <cmath>
#include <limits>
#include <utility>

#include "rules/constants.h"
#include "rules/tutorial_cards.h"

namespace quorvell {

int TournamentSeed(float value) {
    // Kept in a float so the product is rounded to single precision before truncation.
    const float scaled = value * 10000000.0f;
    if (std::isnan(scaled)) return 0;
    // 2^31 is exact in a float; anything at or beyond it cannot convert.
    if (scaled >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (scaled <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

ServerDeck::ServerDeck(DeckRandom& random, std::function<float()> tournamentRandomValue)
    : random_(random), tournamentRandomValue_(std::move(tournamentRandomValue)) {}

void ServerDeck::CreateCards(int gameType) {
    cards.clear();
    cards.reserve(static_cast<size_t>(Constants::DECKS * (cardsPerDeck * numberOfDecks + numberOfJokers)));
    if (gameType == static_cast<int>(Constants::GameType::Tutorial)) {
        // Dealing from the end gives pile 0 the reversed pile1, and the deck what is left.
        const std::vector<int>* order[] = {
            &TutorialCards::deck,  &TutorialCards::pile7, &TutorialCards::pile6,
            &TutorialCards::pile5, &TutorialCards::pile4, &TutorialCards::pile3,
            &TutorialCards::pile2, &TutorialCards::pile1,
        };
        for (const std::vector<int>* list : order)
            cards.insert(cards.end(), list->begin(), list->end());
        return;
    }
    for (int pack = 0; pack < Constants::DECKS; ++pack) {
        for (int j = 0; j < cardsPerDeck * numberOfDecks; ++j)
            cards.push_back(j % cardsPerDeck + 1);
        for (int k = 0; k < numberOfJokers; ++k) cards.push_back(JOKER_ID);
    }
    Shuffle(gameType);
}

void ServerDeck::Shuffle(int gameType) {
    std::vector<int> shuffled = cards;
    if (shuffled.empty()) return;
    if (gameType != static_cast<int>(Constants::GameType::SinglePlay)) {
        const float value = tournamentRandomValue_ ? tournamentRandomValue_() : 0.0f;
        random_.Seed(TournamentSeed(value));
    }
    // The draw excludes i, so every code but the one that ends at index 0 moves.
    for (int i = static_cast<int>(shuffled.size()) - 1; i >= 0; --i) {
        const int j = random_.Range(0, i);
        std::swap(shuffled[i], shuffled[j]);
    }
    cards = std::move(shuffled);
}

int ServerDeck::Deal() {
    if (cards.empty()) return -1;
    const int code = cards.back();
    cards.pop_back();
    return code;
}

}  // namespace quorvell
