#include "board/daily_cards.h"

#include "board/game_random.h"
#include "platform/random.h"
#include "rules/constants.h"
#include "rules/deck.h"

namespace quorvell {

Deal DailyDealCards(const CalendarDate& date) {
    // The deck seeds the generator from the date's value before it shuffles: the generator's
    // own seed never shows in the cards.
    Random random(1);
    GameRandomDraws draws(random);
    ServerDeck deck(draws, [date] { return DailyRandomValue(date); });
    deck.CreateCards(int(Constants::GameType::Daily));
    return DealCards(deck);
}

}  // namespace quorvell
