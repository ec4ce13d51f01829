#pragma once
// One hand as a plain model: its state and its moves, with no scene. The board shows it; a
// test, a solver, a hint or a verifier plays it alone.
//
// A hand is a copyable value. Its moves (a tap on a pile's uncovered card, a tap on the deck,
// the one undo, the tutorial's next control) each change it and return what happened: the
// card moved, the points paid and why, a key found, a pile or the board cleared. What a move
// leaves to finish later is part of the hand too, timed by its clock, which the caller
// advances with the frame's time: a card lands on the stash 0.14 s after its tap and only then
// turns the next card of its pile up (and in the tutorial, shows the next step); found keys
// make their journeys to the lock one after another, and the lock opens 0.8 s after the third
// key's journey reaches its glow, paying at the multiplier step of that moment; the hand is
// asked whether a move is left when a card lands, and the time bonus is taken then. So the
// hand alone gives the game's score for any timing of taps.
//
// The clock's timers follow the frame order of the game's animations exactly: a timer started
// by a move first counts in the next Advance; one started inside an Advance (the next stage
// of a key's journey) first counts in the Advance after; the lock's opening counts from the
// Advance that starts it. The countdown of the time limit runs inside Advance before all of
// them, as the game's timer runs before its animations.

#include <optional>
#include <vector>

#include "rules/awards.h"
#include "rules/constants.h"
#include "rules/deal.h"
#include "rules/hand_state.h"
#include "rules/move_records.h"

namespace quorvell {

// A player's move.
struct Move {
    enum class Kind : int8_t { Pile, Deck, Undo, Next };
    Kind kind = Kind::Deck;
    int8_t pile = -1;  // for Kind::Pile: 0 to 6

    static Move OnPile(int pile) { return {Kind::Pile, static_cast<int8_t>(pile)}; }
    static Move OnDeck() { return {Kind::Deck, -1}; }
    static Move TakeBack() { return {Kind::Undo, -1}; }
    static Move NextStep() { return {Kind::Next, -1}; }
    bool operator==(const Move&) const = default;
};

// Why a move changed nothing.
enum class Refusal {
    None,
    HandOver,    // the hand has ended
    NoCard,      // an empty pile, an empty deck
    Covered,     // the card cannot be tapped: face down, or still under a card on its way
    Tutorial,    // the tutorial's step takes another move (or no move at all)
    Locked,      // the locked pile, before the third key
    NoCombine,   // the card's rank is not next to the stash card's
    DeckClosed,  // every pile card has been played
    NoUndo,      // nothing to take back, the undo spent, or the tutorial's early steps
    NoNextControl,
};

// One award: its points, the score before the last pile move, the combo count when it was
// made, the move that made it and the hand's score once it was paid.
struct Award {
    AwardKind kind = AwardKind::Card;
    int points = 0;
    int oldScore = 0;
    int combo = 0;
    int move = 0;
    int total = 0;
    bool operator==(const Award&) const = default;
};

// What a move did.
struct MoveResult {
    Move move;
    Refusal refused = Refusal::None;
    int number = 0;     // the move's number in the hand (an undo: the move taken back)
    int code = 0;       // the card moved (an undo: the card put back)
    int pile = -1;      // the pile it left (an undo: went back to), -1 the deck
    int keysFound = 0;  // when it uncovered a key: the keys found, this one included
    bool pileCleared = false;
    bool boardCleared = false;
    bool lockShut = false;       // an undo took the third key back: the lock is shut again
    FixedList<Award, 4> awards;  // card, then key, pile, board, as paid
    bool played() const { return refused == Refusal::None; }
};

// How the hand ended and what its end paid.
struct EndResult {
    bool isExit = false;
    std::optional<Award> unlock;  // the lock still opening with every key found pays now
    Award bonus;                  // the time bonus (0 points after an exit or a time-out)
};

// Something the clock brought about, in the order it happened.
struct ClockEvent {
    // Landed: a card reached the stash (the card under it turned up). NextTutorialStep: in the
    // tutorial every landing shows the script's next step (or, past its end, its last popup).
    enum class Kind { Landed, NextTutorialStep, LockOpening, LockOpened, Ended };
    Kind kind = Kind::Landed;
    int code = 0;  // Landed: the card; where it came from (-1 the deck) and its move
    int pile = -1;
    int move = 0;
    std::optional<Award> unlock;  // LockOpened: the lock's award, unless the end paid it
    EndResult end;                // Ended
};

class Hand {
  public:
    // A new hand of this deal: the piles and deck as dealt, the deck's top card on its way to
    // the stash, the clock running unless the hand is the tutorial.
    Hand(const Deal& deal, Constants::GameType type);

    const HandState& state() const { return state_; }
    // For tests and tools that set up a position by hand.
    HandState& EditState() { return state_; }

    // Moves.
    MoveResult Play(Move move);
    // Why the move would be refused, or Refusal::None if it would be played.
    Refusal Check(Move move) const;
    // The moves that would be played now.
    std::vector<Move> Moves() const;

    // The clock: advance by a frame's time; and the countdown of the time limit. The game's
    // own timer can stand in for the countdown: hold it (RunClock(false)) and set the time left.
    std::vector<ClockEvent> Advance(float seconds);
    void StartClock();  // from the full time limit
    void RunClock(bool running) { state_.clockRunning = running; }
    void SetTimeLeft(float seconds) { state_.timeLeft = seconds; }
    // Advances in steps of `step` until nothing is left to finish (cards, keys, the lock).
    std::vector<ClockEvent> Settle(float step = 1.0f / 60);
    // Nothing is left to finish: no card on its way, no key journey, the lock not opening.
    bool Settled() const;

    // Ends the hand (from the pause popup, isExit; or its time is up). Once only: a second
    // call changes nothing and returns nothing.
    std::optional<EndResult> End(bool isExit);

    // Questions.
    bool IsGameOver() const;
    // The time bonus if the hand ended now.
    int ScoreOnGameOver() const;
    // Every key is found and the lock has not opened yet.
    bool UnlockComing() const;
    int PileCardsLeft() const;
    // The state as the move records hold it, dated `date` ("dd/MM/yyyy").
    MoveEndState Record(const std::string& date) const;
    ResponseData Response(const std::string& date) const;
    std::vector<std::vector<int>> ShroudedPiles() const;

  private:
    // The tutorial's step takes pile cards only and none of them can be played.
    bool TutorialStepStuck() const;
    void PlayDeck(MoveResult& result);
    void PlayPile(MoveResult& result);
    void Snapshot();
    void Undo(MoveResult& result);
    void RestoreLock(MoveResult& result);
    void NextStep();

    // The clock's parts.
    void Launch(int code, int pile, int move);
    void Land(const Flight& flight, std::vector<ClockEvent>& events);
    void AdvanceFlights(float seconds, std::vector<ClockEvent>& events);
    void AdvanceKeys(float seconds, std::vector<ClockEvent>& events);
    void AdvanceLock(float seconds, std::vector<ClockEvent>& events);
    void StartKeyJourney(int keysFound, int move);
    void NextKeyJourney();
    void CancelKeyJourneys(int move);
    void CheckEnd(std::vector<ClockEvent>& events);
    std::optional<Award> PayUnlock();
    // Adds the points to the score and returns the award.
    Award Pay(AwardKind kind, int points, int move);

    HandState state_;
};

}  // namespace quorvell
