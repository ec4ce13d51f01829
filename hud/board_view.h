#pragma once
// What the board shows of a hand besides its cards. The board holds the hand's model and its
// card objects; the rest of what a move, the clock or the end of a hand brings (floating
// points, the keys' journeys, pile banners, the combo meter, the score display, the countdown,
// the undo button, the deck count, the mascot, the sounds) goes through this one interface,
// which the HUD side of the game screen implements (BoardHud). The calls come in the order
// the game shows things.

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "presentation/dude_animation_controller.h"
#include "rules/score_data.h"

namespace quorvell {

class Card;

class BoardView : public Component {
  public:
    // A hand is dealt: the score display at 0, the undo available, the deck count shown. The
    // hand's screen goes: the deck count hides.
    virtual void HandStarted() = 0;
    virtual void HandLeft() = 0;
    // Places beside the cards: the undo button by the stash (its left edge at `at`, or its
    // right edge there when `leftOfTheStash`), the deck count over the deck.
    virtual void PlaceUndoButton(Vec2 at, bool leftOfTheStash) = 0;
    virtual void PlaceDeckCount(Vec2 at) = 0;

    // A card leaves the deck for the stash: its sound, the combo meter out, the count. The
    // count alone (an undo put a card back).
    virtual void CardDrawn(int deckCards) = 0;
    virtual void DeckCount(int deckCards) = 0;
    // Points on their way to the score display, from a card's top-left corner (world
    // position), or from the lock's card.
    virtual void Award(const ScoreData& award, Vec2 cardCorner, const std::string& reason,
                       int score) = 0;
    virtual void LockAward(const ScoreData& award, GameObject& lock, int score) = 0;
    // A key found on `key`, flying to `lock`; keysFound counts it.
    virtual void KeyFound(const ScoreData& award, Card* key, Card* lock, int keysFound,
                          int score) = 0;
    virtual void PileCleared(int pilesRemoved) = 0;
    virtual void Combo(int combo) = 0;
    virtual void Mascot(DudeStates state) = 0;
    // The undo is spent; the score display shows `shownScore` at once.
    virtual void Undone(int shownScore) = 0;
    // The hand has ended: the countdown and its warning stop, the meter goes out, the mascot
    // spits.
    virtual void HandEnded() = 0;

    // The countdown: started with a hand (not the tutorial's), resumed after the tips; the
    // time it shows.
    virtual void StartClock() = 0;
    virtual void ResumeClock() = 0;
    virtual float TimeLeft() const = 0;

    // What the HUD still has under way for the hand: the points of the awards on their way to
    // the score display, the key count of each key journey (the playing one first), the pile
    // banners showing or waiting, and whether the score display is counting.
    struct Underway {
        std::vector<int> awards;
        std::vector<int> keys;
        int banners = 0;
        bool scoreCounting = false;
    };
    virtual Underway WhatIsUnderway() const = 0;
    // Drops it: all of it (a new deal, leaving the screen), or what one move started (an
    // undo); the key counter then shows no more than `keysFound`.
    virtual void CancelAll(int keysFound) = 0;
    virtual void CancelMove(int move, int keysFound) = 0;
};

}  // namespace quorvell
