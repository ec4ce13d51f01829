/*
 * Tracks what the moves of a hand have started on screen and can stop it, either for one move or
 * altogether. Card flights and award routines are held here, while the board's view and the lock
 * card are asked for the rest. Describe gathers it all into one report, from which Idle and
 * PointsInFlight take their answers. A card loses its taps when its flight is added and gets them
 * back when the flight lands or is cancelled.
 */
#include "board/hand_work.h"

#include <algorithm>

#include "board/board.h"
#include "hud/board_view.h"
#include "hud/card.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace quorvell {

namespace {
// A card on its way takes no taps: they go to what lies beneath it (the deck).
void TakeTaps(Card* card, bool take) {
    if (card && card->cardImage) card->cardImage->raycastTarget = take;
}
}  // namespace

void HandWork::AddFlight(const Flight& flight) {
    // Keeps one flight per card at most. It has to run before the taps are switched off, since
    // cancelling switches them on again.
    CancelFlight(flight.card);
    flights_.push_back(flight);
    TakeTaps(flight.card, false);
}

bool HandWork::IsFlying(const Card* card) const {
    return std::any_of(flights_.begin(), flights_.end(),
                       [card](const Flight& f) { return f.card == card; });
}

void HandWork::StopFlightTweens(const Flight& flight) const {
    TweenManager& tweens = board_.engine().tweens();
    tweens.Cancel(flight.sizeTween);
    tweens.Cancel(flight.positionTween);
}

void HandWork::CancelFlight(const Card* card) {
    for (const Flight& f : flights_)
        if (f.card == card) StopFlightTweens(f);
    // Shares the landing's bookkeeping: taps return and the entry goes. A card with no flight is
    // left untouched.
    Landed(card);
}

void HandWork::Landed(const Card* card) {
    for (const Flight& f : flights_)
        if (f.card == card) TakeTaps(f.card, true);
    std::erase_if(flights_, [card](const Flight& f) { return f.card == card; });
}

void HandWork::AddDelayedAward(int routine, const ScoreData& award) {
    // A routine number of 0 is taken as nothing started, so there is nothing to track.
    if (routine != 0) delayed_.push_back({routine, award});
}

std::vector<HandWork::DelayedAward> HandWork::RunningDelayedAwards() const {
    std::vector<DelayedAward> out;
    // Entries whose routine has ended stay in delayed_ until a cancel, so they are filtered out
    // here and their points are not counted twice.
    for (const DelayedAward& d : delayed_)
        if (board_.RoutineRunning(d.routine)) out.push_back(d);
    return out;
}

HandWork::Report HandWork::Describe() const {
    Report r;
    for (const Flight& f : flights_) r.cards.push_back(f.card->Number());
    for (const DelayedAward& d : RunningDelayedAwards()) r.awards.push_back(d.award.score);
    if (const BoardView* view = board_.view.get()) {
        BoardView::Underway hud = view->WhatIsUnderway();
        r.awards.insert(r.awards.end(), hud.awards.begin(), hud.awards.end());
        r.keys = std::move(hud.keys);
        r.banners = hud.banners;
        r.scoreCounting = hud.scoreCounting;
    }
    if (const Card* lock = board_.LockCard()) {
        r.lockOpening = lock->LockOpening();
        r.lockTextPending = lock->LockTextPending();
    }
    return r;
}

bool HandWork::Idle() const {
    Report r = Describe();
    return r.cards.empty() && r.awards.empty() && r.keys.empty() && r.banners == 0 &&
           !r.lockOpening && !r.lockTextPending && !r.scoreCounting;
}

// With a delayed award of 200 still running and one of 50 in the view, the result is 250, which
// ShowUndo takes off the restored score.
int HandWork::PointsInFlight() const {
    Report r = Describe();
    int sum = 0;
    for (int points : r.awards) sum += points;
    return sum;
}

void HandWork::CancelAll(int keysFound) {
    // CancelFlight can't be used here, because it erases from flights_ while this loop walks it.
    for (const Flight& f : flights_) {
        StopFlightTweens(f);
        TakeTaps(f.card, true);
    }
    flights_.clear();
    for (const DelayedAward& d : delayed_) board_.StopRoutine(d.routine);
    delayed_.clear();
    if (BoardView* view = board_.view.get()) view->CancelAll(keysFound);
    // A lock with neither its opening nor its text under way is left as it is. With one key found,
    // the lock is shut showing 2.
    if (Card* lock = board_.LockCard(); lock && (lock->LockOpening() || lock->LockTextPending()))
        lock->ShutLock(3 - keysFound);
}

void HandWork::CancelMove(int move, int keysFound) {
    for (const DelayedAward& d : delayed_)
        if (d.award.move == move) board_.StopRoutine(d.routine);
    // Removes the routines just stopped together with those that ended by themselves. Flights are
    // not touched: ShowUndo cancels the undone card's flight before calling this.
    std::erase_if(delayed_,
                  [this](const DelayedAward& d) { return !board_.RoutineRunning(d.routine); });
    if (BoardView* view = board_.view.get()) view->CancelMove(move, keysFound);
}

}  // namespace quorvell
