// The board: the end of a hand and the results.
#include <algorithm>

#include "board/board.h"
#include "hud/card.h"
#include "hud/layout_constants.h"
#include "rules/awards.h"
#include "screens/popup_manager.h"

namespace quorvell {

bool QuorvellSolitaire::IsGameOver() const {
    return hand_ && hand_->IsGameOver();
}

Card* QuorvellSolitaire::LockCard() const {
    if (cardsPool.size() <= static_cast<size_t>(kLockedPile)) return nullptr;
    auto& pile = cardsPool[static_cast<size_t>(kLockedPile)];
    return pile.empty() ? nullptr : pile.back();
}

bool QuorvellSolitaire::LockShownOpen() const {
    const Card* lock = LockCard();
    return lock && !lock->Locked();
}

void QuorvellSolitaire::TimeLimitReached(const Payload&) {
    EndGame(false);
}

void QuorvellSolitaire::EndGame(bool isExit) {
    // A hand ends once: a second end (a deck tap during the wait before the results, a
    // countdown resumed at zero) changes nothing.
    if (!hand_) return;
    if (view) hand_->SetTimeLeft(view->TimeLeft());
    if (auto end = hand_->End(isExit)) ShowEnd(*end);
}

void QuorvellSolitaire::ShowEnd(const EndResult& end) {
    // What is under way settles here. Cards, floating awards, keys and banners run on to
    // their end (they only show what the score holds already), so the display reaches the
    // final score. A lock still opening with every key found has paid, before the record.
    if (end.unlock && view)
        if (Card* lock = LockCard())
            view->LockAward(ScoreData(end.unlock->points, end.unlock->oldScore, end.unlock->combo,
                                      end.unlock->move),
                            lock->gameObject(), end.unlock->total);
    if (cards)
        for (auto& pile : *cards)
            for (Card* card : pile) card->blocked = true;
    if (view) view->HandEnded();
    resultsRoutine_ = StartRoutine(OpenPopup(end.isExit, end.bonus));
}

bool QuorvellSolitaire::ResultsDue() const {
    return resultsRoutine_ != 0 && RoutineRunning(resultsRoutine_);
}

void QuorvellSolitaire::ShowResultsNow() {
    if (!ResultsDue()) return;
    StopRoutine(resultsRoutine_);
    resultsRoutine_ = 0;
    if (PopupManager* popups = PopupManager::instance())
        popups->OpenGameOverPopup(GenerateResponse());
}

int QuorvellSolitaire::ScoreOnGameOver() const {
    if (!hand_) return 0;
    return TimeBonus(view ? view->TimeLeft() : 0.f, static_cast<int>(state().deck.size()));
}

Routine QuorvellSolitaire::OpenPopup(bool isExit, Award bonus) {
    // The bonus rises from the middle of the board.
    if (bonus.points > 0) DelayedSay(bonus, BoardCentre(), "bonus score", 2.0f);
    // A watched hand only shows its end: its results are the line's, already shown.
    if (watching_) co_return;
    co_await WaitSeconds{isExit ? 0.0 : 3.1};
    if (PopupManager* popups = PopupManager::instance())
        popups->OpenGameOverPopup(GenerateResponse());
}

Vec2 QuorvellSolitaire::BoardCentre() const {
    // The middle of the piles in the cards' own frame, less the half card that a floating
    // text adds to the point it is given, taken to world space through a card of the frame.
    Vec2 middle{leftOfset + (7 * cardWidth + 6 * cardGapHorizant) * 0.5f,
                -(topOfset + (cardHeight + 7 * cardGapVertical) * 0.5f)};
    middle = middle - Vec2{LayoutConstants::CARDWIDTH_LANDSCAPE * 0.5f,
                           -LayoutConstants::CARDHEIGHT_LANDSCAPE * 0.5f};
    const Card* reference = LockCard();
    if (!reference) return middle;
    Vec2 scale = gameArea ? gameArea->rect().WorldScale() : Vec2{1, 1};
    Vec2 offset = middle - reference->rect().anchoredPosition;
    return WorldPositionOf(reference) + Vec2{offset.x * scale.x, offset.y * scale.y};
}

}  // namespace quorvell
