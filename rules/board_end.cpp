// The board: the end of a hand, its time bonus and the results.
#include <algorithm>

#include "hud/card.h"
#include "hud/combo_lights.h"
#include "hud/timer.h"
#include "presentation/dude_animation_controller.h"
#include "presentation/sound_controller.h"
#include "rules/board.h"
#include "rules/rules.h"
#include "screens/popup_manager.h"

namespace quorvell {

bool QuorvellSolitaire::IsGameOver() const {
    if (!cards) return false;
    if (std::all_of(cards->begin(), cards->end(), [](auto& p) { return p.empty(); })) return true;
    if (!deckCards.empty()) return false;
    if (stashedCards.empty()) return true;
    Card* top = stashedCards.back();
    for (auto& pile : *cards) {
        if (pile.empty()) continue;
        Card* last = pile.back();
        if (last->Flipped() && Combine(top, last)) return false;
    }
    return true;
}

void QuorvellSolitaire::TimeLimitReached(const Payload&) {
    EndGame(false);
}

void QuorvellSolitaire::EndGame(bool isExit) {
    // A hand ends once: a second end (a deck tap during the wait before the results, a
    // countdown resumed at zero) would add the bonus again and open a second results popup.
    if (ended_) return;
    ended_ = true;
    if (cards)
        for (auto& pile : *cards)
            for (Card* card : pile) card->blocked = true;
    if (dudeAnimation) dudeAnimation->HandleStateChanged(Constants::DudeStates::Spit);
    if (timer) timer->StopTimer();
    if (comboLights) comboLights->SetCombo(0);
    StartRoutine(OpenPopup(isExit));
}

int QuorvellSolitaire::ScoreOnGameOver() const {
    float remaining = timer ? timer->TimerTime() : 0.f;
    return TimeBonus(remaining, static_cast<int>(deckCards.size()));
}

Routine QuorvellSolitaire::OpenPopup(bool isExit) {
    if (SoundController* sound = SoundController::instance()) sound->StopTimerSound();
    int bonus = isExit ? 0 : ScoreOnGameOver();
    score.Add(bonus);
    if (bonus > 0)
        StartRoutine(PointSay(MakeScoreData(bonus, undoScore, comboindex.Value()), 0, 0,
                              "bonus score", 2.0f, score.Value()));
    co_await WaitSeconds{isExit ? 0.0 : 3.1};
    if (PopupManager* popups = PopupManager::instance())
        popups->OpenGameOverPopup(GenerateResponse());
}

}  // namespace quorvell
