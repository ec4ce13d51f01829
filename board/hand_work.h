#pragma once
// What the board's view has under way for the hand being played, in one place: the cards
// flying to the stash and the delayed awards (a finished pile's, the cleared board's, the time
// bonus) that the board starts itself, and through its view (BoardView) the floating awards,
// the key journeys and the pile banners; and the lock card's opening and count.
//
// Each piece belongs to the move that started it (moves are numbered per hand by the hand's
// model). A new deal and leaving the screen cancel all of it; an undo cancels what its move
// started and lets the rest land. Idle() is the public "nothing of the hand is in flight" that
// checks and tests rely on: once it holds, the score display, the key counter and the lock
// show the hand's own state.

#include <vector>

#include "rules/score_data.h"

namespace quorvell {

class Card;
class QuorvellSolitaire;

class HandWork {
  public:
    explicit HandWork(QuorvellSolitaire& board) : board_(board) {}

    // A card on its way to the stash: its size and position tweens.
    struct Flight {
        Card* card = nullptr;
        int sizeTween = 0, positionTween = 0;
    };
    void AddFlight(const Flight& flight);
    bool IsFlying(const Card* card) const;
    // Stops a card where it is, or forgets it once it has landed.
    void CancelFlight(const Card* card);
    void Landed(const Card* card);
    // The flights, oldest first.
    const std::vector<Flight>& flights() const { return flights_; }

    // An award the board shows later through a routine of its own.
    void AddDelayedAward(int routine, const ScoreData& award);

    // What is under way now, for checks and dumps.
    struct Report {
        std::vector<int> cards;   // codes of the cards flying to the stash, oldest first
        std::vector<int> awards;  // points on their way to the score display
        std::vector<int> keys;    // the key count of each key journey, the playing one first
        int banners = 0;          // pile banners showing or waiting
        bool lockOpening = false;
        bool lockTextPending = false;
        bool scoreCounting = false;
    };
    Report Describe() const;
    bool Idle() const;
    // Points the hand has counted that the score display has not received yet.
    int PointsInFlight() const;

    // A new deal or leaving the screen: everything stops, nothing lands; the key counter
    // shows `keysFound`.
    void CancelAll(int keysFound);
    // An undo: what `move` started stops (its card is placed by the undo); the key counter
    // shows no more than `keysFound`.
    void CancelMove(int move, int keysFound);

  private:
    struct DelayedAward {
        int routine = 0;
        ScoreData award;
    };
    std::vector<DelayedAward> RunningDelayedAwards() const;
    void StopFlightTweens(const Flight& flight) const;

    QuorvellSolitaire& board_;
    std::vector<Flight> flights_;
    std::vector<DelayedAward> delayed_;
};

}  // namespace quorvell
