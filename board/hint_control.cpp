/*
 * Takes a hint from the request to a pointer on a card. Ask notes the hand's deal and move count
 * and starts a search, Update works on it one slice a frame, and Point marks the card of the best
 * step found. Drop clears both search and pointer.
 */
#include "board/hint_control.h"

#include "board/board.h"
#include "board/step_card.h"
#include "hud/card.h"
#include "screens/screen_manager.h"

namespace quorvell {

bool HintControl::Offered() const {
    const QuorvellSolitaire* b = board.get();
    ScreenManager* screens = ScreenManager::instance();
    return b && b->dealt() && !b->ended() && !b->watching() && screens &&
           screens->gameType == Constants::GameType::SinglePlay;
}

Card* HintControl::pointed() const {
    return pointed_.get();
}

void HintControl::Ask() {
    // Asking again during a search changes nothing; asking while a pointer shows replaces it.
    if (!Offered() || search_) return;
    Drop();
    const HandState& state = board->state();
    deal_ = state.deal;
    moves_ = state.moves;
    search_ = std::make_unique<analysis::HintSearch>(analysis::SeeHand(state));
}

bool HintControl::SameHand() const {
    const QuorvellSolitaire* b = board.get();
    return b && b->dealt() && !b->ended() && b->state().moves == moves_ && b->state().deal == deal_;
}

void HintControl::Update(float deltaTime) {
    if (GameObject* c = control.get()) c->SetActive(Offered());
    // Comes before the search goes on, so that a result for an earlier position is never pointed
    // at.
    if ((search_ || pointed_) && !SameHand()) Drop();
    if (pointed_) {
        shownFor_ += deltaTime;
        if (shownFor_ >= kPointerSeconds) Drop();
    }
    if (!search_) return;
    engine().KeepFrameRate();
    if (search_->Work(kSlice)) return;
    const std::optional<analysis::LineStep> best = search_->Best();
    search_.reset();
    if (best) Point(*best);
}

void HintControl::Point(analysis::LineStep step) {
    Card* card = CardOfStep(*board, step);
    // A step with no card to tap, such as a wait, shows no pointer.
    if (!card) return;
    card->ShowHint();
    pointed_ = Ref<Card>(card);
    shownFor_ = 0;
}

void HintControl::Drop() {
    search_.reset();
    if (Card* card = pointed_.get()) card->HideHint();
    pointed_ = Ref<Card>();
}

void HintControl::OnDisable() {
    Drop();
    moves_ = -1;
}

}  // namespace quorvell
