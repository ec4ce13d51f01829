// The board's part in the tutorial: the panel's next control, and bringing the cards a step
// talks about over the dimming mask.
#include "hud/card.h"
#include "platform/engine.h"
#include "rules/board.h"
#include "tutorial/tutorial.h"

namespace quorvell {

namespace {
// An entry of the table below: a pile number (its uncovered card) or one of these.
constexpr int kStashTop = -1, kEveryPile = -2, kDeckTop = -3;

// What each step brings to the end of its parent, in this order.
const std::vector<int>& BroughtUp(int step) {
    static const std::vector<int> none;
    static const std::vector<std::vector<int>> table = {
        /* 0 */ {},
        /* 1 */ {},
        /* 2 */ {kStashTop},
        /* 3 */ {kEveryPile},
        /* 4 */ {kStashTop, 0},
        /* 5 */ {5},
        /* 6 */ {0},
        /* 7 */ {},
        /* 8 */ {},
        /* 9 */ {kStashTop, 3},
        /* 10 */ {5},
        /* 11 */ {kStashTop, 0},
        /* 12 */ {kStashTop, 3},
        /* 13 */ {kStashTop, 1},
        /* 14 */ {kStashTop, 1},
        /* 15 */ {kStashTop, 1},
        /* 16 */ {kStashTop, 0},
        /* 17 */ {kStashTop, 6},
        /* 18 */ {kStashTop, kDeckTop},
        /* 19 */ {kEveryPile},
        /* 20 */ {},
    };
    if (step < 0 || step >= static_cast<int>(table.size())) return none;
    return table[static_cast<size_t>(step)];
}

void ToFront(Card* card) {
    if (card) card->gameObject().SetAsLastSibling();
}
}  // namespace

void QuorvellSolitaire::TutorialStepChanged(const Payload& payload) {
    std::optional<int> step = payload.AsInt();
    if (!step || !cards) return;
    auto uncovered = [this](int pile) -> Card* {
        auto& list = cards->at(static_cast<size_t>(pile));
        return list.empty() ? nullptr : list.back();
    };
    for (int what : BroughtUp(*step)) {
        if (what == kStashTop) {
            ToFront(lastCard);
        } else if (what == kDeckTop) {
            ToFront(deckCards.empty() ? nullptr : deckCards.back());
        } else if (what == kEveryPile) {
            for (int p = 0; p < NUMBER_OF_PILES; ++p) ToFront(uncovered(p));
        } else {
            ToFront(uncovered(what));
        }
    }
}

bool QuorvellSolitaire::ClockHeldByTutorial() const {
    return IsTutorial() && engine().settings().GetInt("tutorial", 0) == 0;
}

void QuorvellSolitaire::OnClickNextTutorialButton() {
    if (tutorialController && cards)
        tutorialController->NextTutorial(*cards, deckCards, stashedCards);
}

}  // namespace quorvell
