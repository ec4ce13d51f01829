// The board's part in the tutorial: the panel's next control, and bringing the cards a step
// talks about over the dimming mask.
#include <stdexcept>

#include "board/board.h"
#include "hud/card.h"
#include "platform/engine.h"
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
    // A step outside the table, such as 21 or -1, gets the same empty list as a step with nothing
    // to bring up. The check must come before the cast, which would turn a negative step into a
    // huge index.
    if (step < 0 || step >= static_cast<int>(table.size())) return none;
    return table[static_cast<size_t>(step)];
}

// Null is skipped, so callers can pass an empty pile's or an empty stash's card without testing
// it. Each call puts its card after those moved before it under the same parent, which is why the
// order within a table row matters.
void ToFront(Card* card) {
    if (card) card->gameObject().SetAsLastSibling();
}
}  // namespace

// Does nothing for a payload that holds no integer, or before cards have been dealt.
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

// The stored setting is read on each call, with 0 as its default: a tutorial hand that has no
// stored value yet counts as held.
bool QuorvellSolitaire::ClockHeldByTutorial() const {
    return IsTutorial() && engine().settings().GetInt("tutorial", 0) == 0;
}

void QuorvellSolitaire::OnClickNextTutorialButton() {
    if (!hand_ || !tutorialController || !cards) return;
    // The hand has to accept the step first. If it refuses, the tutorial controller is not called,
    // so the panel and the hand stay on the same step.
    if (!hand_->Play(Move::NextStep()).played()) return;
    tutorialController->NextTutorial(*cards, deckCards, stashedCards);
}

// The edit works directly on the hand's own state and the sizes are compared afterwards, so a
// throw leaves the edited state in place and the cards on screen not updated.
void QuorvellSolitaire::EditHand(const std::function<void(HandState&)>& edit) {
    if (!hand_) return;
    HandState& s = hand_->EditState();
    // Sizes are listed as deck, stash, then each pile. Swapping two codes leaves the list equal
    // and passes; moving a card from one pile to another changes two entries and throws.
    auto sizes = [&s] {
        std::vector<size_t> n{s.deck.size(), s.stash.size()};
        for (const Pile& pile : s.piles) n.push_back(pile.size());
        return n;
    };
    const auto before = sizes();
    edit(s);
    if (sizes() != before)
        throw std::logic_error("EditHand changes codes, faces and counts, not where cards lie");
    ShowState();
}

// Pairs the cards on the board with the hand's codes by index, so each pile, the deck and the
// stash must already have matching lengths and order. No card is created, removed or moved here.
void QuorvellSolitaire::ShowState() {
    if (!cards) return;
    const HandState& s = state();
    // A new code keeps the card's face, as a renumbered card would show it.
    auto recode = [](Card* card, int code) {
        if (card->Number() == code) return;
        // Face and blocked flag are read before the number changes, then put back afterwards.
        const bool up = card->Flipped(), blocked = card->blocked;
        card->SetNumber(code);
        card->SetFlipped(false);
        if (up) card->SetFlipped(true);
        card->blocked = blocked;
    };
    for (int p = 0; p < NUMBER_OF_PILES; ++p) {
        auto& pile = cards->at(static_cast<size_t>(p));
        const int last = static_cast<int>(pile.size()) - 1;
        for (int k = 0; k <= last; ++k) {
            Card* card = pile[static_cast<size_t>(k)];
            recode(card, s.piles[static_cast<size_t>(p)][static_cast<size_t>(k)]);
            // For pile cards the hand's state decides the face, overriding the one recode kept;
            // deck and stash cards keep theirs.
            card->SetFlipped(s.FaceUp(p, k));
            // Only a pile's last card can be free, and only if the hand marks that pile uncovered.
            // In a pile of three, cards 0 and 1 are blocked whatever the flag says. An empty pile
            // has last = -1 and skips the loop.
            card->blocked = k != last || !s.uncovered[static_cast<size_t>(p)];
        }
    }
    for (size_t k = 0; k < deckCards.size(); ++k) recode(deckCards[k], s.deck[k]);
    for (size_t k = 0; k < stashedCards.size(); ++k) recode(stashedCards[k], s.stash[k]);
}

}  // namespace quorvell
