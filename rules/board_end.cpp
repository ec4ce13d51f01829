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
    HandFacts hand;
    for (auto& pile : *cards)
        if (!pile.empty()) hand.tops.push_back({pile.back()->Number(), pile.back()->Flipped()});
    hand.deckCards = static_cast<int>(deckCards.size());
    hand.stashTop = stashedCards.empty() ? 0 : stashedCards.back()->Number();
    hand.cardsInFlight = !work_.flights().empty();
    hand.unlockComing = UnlockComing();
    return !MoveLeft(hand);
}

bool QuorvellSolitaire::UnlockComing() const {
    const Card* lock = LockCard();
    return keysFound >= static_cast<int>(keys.size()) && lock && lock->Locked() && cards &&
           !cards->at(static_cast<size_t>(lockedPile)).empty() &&
           cards->at(static_cast<size_t>(lockedPile)).back() == lock;
}

Card* QuorvellSolitaire::LockCard() const {
    if (cardsPool.size() <= static_cast<size_t>(lockedPile)) return nullptr;
    auto& pile = cardsPool[static_cast<size_t>(lockedPile)];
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
    // countdown resumed at zero) would add the bonus again and open a second results popup.
    if (ended_) return;
    ended_ = true;
    // What is under way settles here. Cards, floating awards, keys and banners run on to
    // their end (they only show what the score holds already), so the display reaches the
    // final score. A lock still opening with every key found pays now, before the record is
    // made: nothing changes the score once the results have it.
    if (UnlockComing()) PayUnlock(LockCard());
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
    // The bonus rises from the middle of the board.
    if (bonus > 0)
        DelayedSay(ScoreData(bonus, undoScore, comboindex.Value(), work_.currentMove()),
                   BoardCentre(), "bonus score", 2.0f);
    co_await WaitSeconds{isExit ? 0.0 : 3.1};
    if (PopupManager* popups = PopupManager::instance())
        popups->OpenGameOverPopup(GenerateResponse());
}

Vec2 QuorvellSolitaire::BoardCentre() const {
    // The middle of the piles in the cards' own frame, less the half card that a floating
    // text adds to the point it is given, taken to world space through a card of the frame.
    Vec2 middle{leftOfset + (7 * cardWidth + 6 * cardGapHorizant) * 0.5f,
                -(topOfset + (cardHeight + 7 * cardGapVertical) * 0.5f)};
    middle = middle -
             Vec2{Constants::CARDWIDTH_LANDSCAPE * 0.5f, -Constants::CARDHEIGHT_LANDSCAPE * 0.5f};
    const Card* reference = LockCard();
    if (!reference) return middle;
    Vec2 scale = gameArea ? gameArea->rect().WorldScale() : Vec2{1, 1};
    Vec2 offset = middle - reference->rect().anchoredPosition;
    return WorldPositionOf(reference) + Vec2{offset.x * scale.x, offset.y * scale.y};
}

}  // namespace quorvell
