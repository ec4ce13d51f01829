/*
 * Turns the board's calls into calls on the HUD components, and gathers their state when the board
 * asks what is still under way. Each component reference is tested before use, so a screen set
 * without one just lacks that part of the display. No score or count is kept here: they arrive as
 * arguments and are passed on. The score animation, the key journeys and the pile banners hold the
 * pending work, which WhatIsUnderway reports and the cancel calls drop.
 */
#include "hud/board_hud.h"

#include "hud/combo_lights.h"
#include "hud/founded_key.h"
#include "hud/pile_end_controller.h"
#include "hud/score_animation_controller.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "hud/undo_controller.h"
#include "presentation/sound_controller.h"

namespace quorvell {

// Shows the deck count's object without setting its text; the number comes with CardDrawn or
// DeckCount.
void BoardHud::HandStarted() {
    if (deckCountText) deckCountText->gameObject().SetActive(true);
    if (scoreBoard) scoreBoard->ResetScore(0);
    if (undo) undo->ResetUndo();
}

void BoardHud::HandLeft() {
    if (deckCountText) deckCountText->gameObject().SetActive(false);
}

void BoardHud::PlaceUndoButton(Vec2 at, bool leftOfTheStash) {
    if (undo) undo->SetButtonPosition(at.x, at.y, leftOfTheStash);
}

void BoardHud::PlaceDeckCount(Vec2 at) {
    if (deckCountText) deckCountText->rect().anchoredPosition = at;
}

void BoardHud::CardDrawn(int deckCards) {
    if (SoundController* sound = SoundController::instance()) sound->PlayCardMovementSound();
    if (comboLights) comboLights->SetCombo(0);
    if (deckCountText) deckCountText->text = std::to_string(deckCards);
}

void BoardHud::DeckCount(int deckCards) {
    if (deckCountText) deckCountText->text = std::to_string(deckCards);
}

void BoardHud::Award(const ScoreData& award, Vec2 cardCorner, const std::string& reason,
                     int score) {
    if (scoreAnimation) scoreAnimation->Say(award, cardCorner, reason, score);
}

void BoardHud::LockAward(const ScoreData& award, GameObject& lock, int score) {
    if (scoreAnimation) scoreAnimation->KeySay(award, lock, "LOCK", score);
}

void BoardHud::KeyFound(const ScoreData& award, Card* key, Card* lock, int keysFound, int score) {
    if (foundedKey) foundedKey->KeyFoundAnimation(award, key, lock, keysFound, score);
}

void BoardHud::PileCleared(int pilesRemoved) {
    if (pileEndController) pileEndController->AnimatePileEnd(pilesRemoved);
}

void BoardHud::Combo(int combo) {
    if (comboLights) comboLights->SetCombo(combo);
}

void BoardHud::Mascot(DudeStates state) {
    if (dudeAnimation) dudeAnimation->HandleStateChanged(state);
}

// Leaves awards and keys on their way alone; CancelMove drops those, given the number of the move.
void BoardHud::Undone(int shownScore) {
    if (undo) undo->Undo();
    if (scoreBoard) scoreBoard->ResetScore(shownScore);
}

// Cancels no award, key journey or banner, so WhatIsUnderway can still report them after the hand
// has ended.
void BoardHud::HandEnded() {
    if (dudeAnimation) dudeAnimation->HandleStateChanged(DudeStates::Spit);
    if (timer) timer->StopTimer();
    if (comboLights) comboLights->SetCombo(0);
    if (SoundController* sound = SoundController::instance()) sound->StopTimerSound();
}

void BoardHud::StartClock() {
    if (timer) timer->StartTimer();
}

void BoardHud::ResumeClock() {
    if (timer) timer->ResumeTimer();
}

float BoardHud::TimeLeft() const {
    return timer ? timer->TimerTime() : 0.f;
}

// A component that is not set leaves its fields at their defaults: empty lists, 0 banners, not
// counting.
BoardView::Underway BoardHud::WhatIsUnderway() const {
    Underway u;
    if (ScoreAnimationController* says = scoreAnimation.get())
        for (const ScoreData& a : says->AwardsInFlight()) u.awards.push_back(a.score);
    if (FoundedKey* key = foundedKey.get()) {
        u.keys = key->KeysInFlight();
        // Points that travel with a key are held by the key component, so they join the same list.
        // Awards of 100 and 50 plus a key's 500 give {100, 50, 500}: grouped by source, not by the
        // time they started.
        for (const ScoreData& a : key->AwardsInFlight()) u.awards.push_back(a.score);
    }
    if (PileEndController* banners = pileEndController.get())
        u.banners = static_cast<int>(banners->endedPilesList.size());
    if (ScoreBoard* display = scoreBoard.get()) u.scoreCounting = display->Counting();
    return u;
}

// The score display is not reset here; that happens in HandStarted and Undone.
void BoardHud::CancelAll(int keysFound) {
    if (ScoreAnimationController* says = scoreAnimation.get()) says->CancelAll();
    if (FoundedKey* key = foundedKey.get()) key->CancelAll(keysFound);
    if (PileEndController* banners = pileEndController.get()) banners->CancelAll();
}

void BoardHud::CancelMove(int move, int keysFound) {
    if (ScoreAnimationController* says = scoreAnimation.get()) says->CancelMove(move);
    if (FoundedKey* key = foundedKey.get()) key->CancelMove(move, keysFound);
}

}  // namespace quorvell
