// The board: the move records and the hand's one undo.
#include "board/board.h"
#include "bus/event_manager.h"
#include "hud/card.h"
#include "platform/engine.h"

namespace quorvell {

MoveEndState QuorvellSolitaire::GetMoveEndState() const {
    return hand_->Record(engine().Now().DayMonthYear());
}

std::vector<std::vector<int>> QuorvellSolitaire::GetShroudedPiles() const {
    return hand_->ShroudedPiles();
}

ResponseData QuorvellSolitaire::GenerateResponse() const {
    return hand_->Response(engine().Now().DayMonthYear());
}

void QuorvellSolitaire::Undo() {
    if (!hand_ || !cards || watching_) return;
    const MoveResult result = hand_->Play(Move::TakeBack());
    if (result.played()) ShowUndo(result);
}

void QuorvellSolitaire::ShowUndo(const MoveResult& result) {
    Card* moved = lastCard;
    if (!moved) return;
    // A move still on its way to the stash stops where it is; the undo places the card.
    work_.CancelFlight(moved);
    if (result.pile < 0) {
        // Only the deck's top card may be tapped: the one the draw had freed goes back under.
        if (!deckCards.empty()) deckCards.back()->blocked = true;
        deckCards.push_back(moved);
        moved->SetFlipped(false);
        moved->SetCardPosition(DeckPosition(static_cast<int>(deckCards.size()) - 1));
        if (view) view->DeckCount(static_cast<int>(deckCards.size()));
    } else {
        auto& pile = cards->at(static_cast<size_t>(result.pile));
        if (!pile.empty()) pile.back()->SetFlipped(false);
        moved->rect().sizeDelta = {cardWidth, cardHeight};
        moved->SetCardPosition(PilePosition(result.pile, static_cast<int>(pile.size())));
        pile.push_back(moved);
    }
    moved->blocked = false;
    if (!stashedCards.empty()) stashedCards.pop_back();
    lastCard = stashedCards.empty() ? nullptr : stashedCards.back();
    const int keysFound = state().keysFound;
    if (result.lockShut)
        if (Card* lock = LockCard()) lock->ShutLock(kKeys - keysFound);

    // What the undone move started stops; what earlier moves started lands as it would have,
    // so the display shows the restored score less what is still on its way.
    work_.CancelMove(result.number, keysFound);
    EventManager::TriggerEvent(NotificationType::UpdateLockText, kKeys - keysFound);
    if (view) {
        view->Combo(state().comboindex.Value());
        view->Undone(state().score.Value() - work_.PointsInFlight());
    }
}

}  // namespace quorvell
