#pragma once
// The HUD side of the game screen, as the board's view (BoardView): it passes what the board
// shows on to the HUD's components, which are set with the screen.

#include "hud/board_view.h"
#include "platform/graphics.h"

namespace quorvell {

class ComboLights;
class DudeAnimationController;
class FoundedKey;
class PileEndController;
class ScoreAnimationController;
class ScoreBoard;
class Timer;
class UndoController;

class BoardHud : public BoardView {
  public:
    // Set with the screen.
    Ref<FoundedKey> foundedKey;
    Ref<ComboLights> comboLights;
    Ref<Timer> timer;
    Ref<Text> deckCountText;
    Ref<PileEndController> pileEndController;
    Ref<ScoreBoard> scoreBoard;
    Ref<ScoreAnimationController> scoreAnimation;
    Ref<DudeAnimationController> dudeAnimation;
    Ref<UndoController> undo;

    void HandStarted() override;
    void HandLeft() override;
    void PlaceUndoButton(Vec2 at, bool leftOfTheStash) override;
    void PlaceDeckCount(Vec2 at) override;
    void CardDrawn(int deckCards) override;
    void DeckCount(int deckCards) override;
    void Award(const ScoreData& award, Vec2 cardCorner, const std::string& reason,
               int score) override;
    void LockAward(const ScoreData& award, GameObject& lock, int score) override;
    void KeyFound(const ScoreData& award, Card* key, Card* lock, int keysFound, int score) override;
    void PileCleared(int pilesRemoved) override;
    void Combo(int combo) override;
    void Mascot(DudeStates state) override;
    void Undone(int shownScore) override;
    void HandEnded() override;
    void StartClock() override;
    void ResumeClock() override;
    float TimeLeft() const override;
    Underway WhatIsUnderway() const override;
    void CancelAll(int keysFound) override;
    void CancelMove(int move, int keysFound) override;
};

}  // namespace quorvell
