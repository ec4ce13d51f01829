// The board: taps, the combine rule, scoring and the move of a card onto the stash.
#include <algorithm>

#include "bus/event_manager.h"
#include "hud/card.h"
#include "hud/card_shake.h"
#include "hud/combo_lights.h"
#include "hud/founded_key.h"
#include "hud/pile_end_controller.h"
#include "hud/score_animation_controller.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "presentation/dude_animation_controller.h"
#include "presentation/sound_controller.h"
#include "rules/board.h"
#include "rules/rules.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_cards.h"

namespace quorvell {

void QuorvellSolitaire::CardClicked(const Payload& payload) {
    if (Card* card = payload.AsComponent<Card>()) CombineAndScore(card);
}

bool QuorvellSolitaire::Combine(Card* foundation, Card* clicked) const {
    if (!foundation || !clicked) return false;
    return Combines(foundation->cardValue, foundation->isJoker, clicked->cardValue,
                    clicked->isJoker);
}

// Takes the card's position in world space, not its anchored one, so the result doesn't depend on
// which parent the card hangs under.
Vec2 QuorvellSolitaire::WorldPositionOf(const Card* card) const {
    return card->gameObject().rect().WorldPosition().xy();
}

// Works through the gates in order, then splits on pileID: a negative one marks a deck card, which
// starts a new combo, and the others must combine with the top of the stash.
void QuorvellSolitaire::CombineAndScore(Card* card) {
    // A hand that has ended stays as it ended: its record is what the results show.
    if (ended_ || !card || !cards) return;
    if (IsTutorial() && tutorialController && tutorialController->tutorialStep <= 20) {
        int step = tutorial ? tutorial->tutorialStep : tutorialController->tutorialStep;
        if (!TutorialTakesTap(step, card->pileID, TutorialCards::cardQue)) return;
    }
    if (!LockGateOpen(card->pileID, lockedPile, keysFound, static_cast<int>(keys.size()))) return;

    if (card->pileID < 0) {
        // Counts the cards left over all the piles, because whether the deck may be tapped depends
        // on that number.
        size_t left = 0;
        for (auto& pile : *cards) left += pile.size();
        if (!DeckTakesTap(static_cast<int>(left))) return;
        // The snapshot comes before the first change, so it holds the board as it was before this
        // tap. A refused tap returns earlier and leaves the last snapshot alone.
        Snapshot();
        work_.StartMove();
        // The running combo has to be recorded before it is set to zero below.
        highestCombo = std::max(highestCombo, comboindex.Value());
        card->SetFlipped(true);
        comboindex.Set(0);
        multiplyID.Set(0);
        lastCard = card;
        MoveCardToStash(card, true);
        if (comboLights) comboLights->SetCombo(0);
        return;
    }
    if (stashedCards.empty() || !Combine(stashedCards.back(), card)) {
        // Refused, at no cost: the card shakes to say so.
        if (auto* shake = card->gameObject().GetComponent<CardShake>()) shake->Shake();
        return;
    }
    PlayCombine(card);
}

// The paid flag is saved together with the board state, so the two always describe the same
// moment.
void QuorvellSolitaire::Snapshot() {
    states = GenerateResponse();
    unlockPaidAtSnapshot_ = unlockPaid_;
}

// Expects a pile card already checked against the stash top. Each award of the move uses the same
// factor: with a factor of 2, the card that clears the whole board earns 40 + 120 + 130 = 290.
void QuorvellSolitaire::PlayCombine(Card* card) {
    Snapshot();
    const int move = work_.StartMove();
    lastCard = card;
    // The combo goes up first, so the multiplier step is worked out with this card counted.
    comboindex.Add(1);
    const int combo = comboindex.Value();
    multiplyID.Set(NextMultiplierStep(multiplyID.Value(), combo));
    const int factor = Step() + 1;

    // The score before the move's first award; the later awards of the same move carry it too.
    undoScore = score.Value();
    int points = SCORE_NORMAL.Value() * factor;
    score.Add(points);
    // Read before the flight starts, so the points rise from where the card lay and not from the
    // stash.
    const Vec2 at = WorldPositionOf(card);
    if (scoreAnimation)
        scoreAnimation->Say(ScoreData(points, undoScore, combo, move), at, "card", score.Value());
    highestCombo = std::max(highestCombo, combo);

    // Removes the pile's last card, so the tapped card must be the uppermost one. An emptied pile
    // stays in the list, which keeps pileID valid as an index.
    auto& pile = cards->at(static_cast<size_t>(card->pileID));
    pile.pop_back();
    auto mascot = Constants::DudeStates::Drink;
    if (!pile.empty()) {
        // Piles lose cards from the end, so the new last index is still the place the card was
        // dealt to, which is what keys stores. Taking the top of five cards gives k = 3.
        int k = static_cast<int>(pile.size()) - 1;
        Card* uncovered = pile.back();
        if (std::find(keys.begin(), keys.end(), Vec2(float(card->pileID), float(k))) !=
            keys.end()) {
            card->gameObject().SetAsLastSibling();
            keyFound = true;
            ++keysFound;
            // The unlock is paid later, when other moves may have begun, so the move that found
            // the last key is remembered here.
            if (keysFound == static_cast<int>(keys.size())) unlockMove_ = move;
            EventManager::TriggerEvent(NotificationType::UpdateLockText, 3 - keysFound);
            uncovered->gameObject().SetAsLastSibling();
            int keyPoints = SCORE_KEYFOUND.Value() * factor;
            score.Add(keyPoints);
            Card* lockCard = cards->at(static_cast<size_t>(lockedPile))
                                 .at(cards->at(static_cast<size_t>(lockedPile)).size() - 1);
            if (foundedKey)
                foundedKey->KeyFoundAnimation(ScoreData(keyPoints, undoScore, combo, move),
                                              uncovered, lockCard, keysFound, score.Value());
        } else {
            keyFound = false;
        }
    } else {
        int pilePoints = SCORE_FINISH_PILE.Value() * factor;
        score.Add(pilePoints);
        // The points rise from the pile just cleared.
        DelayedSay(ScoreData(pilePoints, undoScore, combo, move), at, "finish pile", 1.0f);
        ++numberOfPilesRemoved;
        if (pileEndController) pileEndController->AnimatePileEnd(numberOfPilesRemoved);
        mascot = Constants::DudeStates::Laught;
    }

    bool anyLeft = std::any_of(cards->begin(), cards->end(), [](auto& p) { return !p.empty(); });
    if (anyLeft) {
        if (comboLights) comboLights->SetCombo(combo);
        MoveCardToStash(card, false);
        if (dudeAnimation) dudeAnimation->HandleStateChanged(mascot);
        return;
    }
    // The board is cleared: the deck takes no more taps.
    if (!deckCards.empty()) deckCards.back()->blocked = true;
    int boardPoints = SCORE_FINISH_GAME.Value() * factor;
    score.Add(boardPoints);
    // The score already has these points; the text waits half a second longer than the one for the
    // pile, so the two don't appear together.
    DelayedSay(ScoreData(boardPoints, undoScore, combo, move), at, "finish game", 1.5f);
    if (comboLights) comboLights->SetCombo(combo);
    MoveCardToStash(card, false);
    if (dudeAnimation) dudeAnimation->HandleStateChanged(Constants::DudeStates::Spit);
}

// Shows an award late without delaying the score, which the caller has already raised. The award
// is copied to the heap because callers pass a temporary that is gone before the routine resumes,
// and the total is read now, so later awards don't alter it.
void QuorvellSolitaire::DelayedSay(const ScoreData& award, Vec2 at, const std::string& reason,
                                   float delay) {
    int routine = StartRoutine(PointSay(std::make_shared<const ScoreData>(award), at.x, at.y,
                                        reason, delay, score.Value()));
    work_.AddDelayedAward(routine, award);
}

// The card joins the stash list before it flies, so the next tap is already matched against it. A
// deck card must be the last of deckCards, as that is the entry removed.
void QuorvellSolitaire::MoveCardToStash(Card* card, bool isDeckCard) {
    GameObject& object = card->gameObject();
    object.SetAsLastSibling();
    card->blocked = true;
    stashedCards.push_back(card);
    if (isDeckCard) {
        if (SoundController* sound = SoundController::instance()) sound->PlayCardMovementSound();
        if (!deckCards.empty()) deckCards.pop_back();
        if (comboLights) comboLights->SetCombo(0);
        if (!deckCards.empty()) deckCards.back()->blocked = false;
        if (deckCountText) deckCountText->text = std::to_string(deckCards.size());
    }
    FlyToStash(card, 0.135f, 0.14f);
}

// Both tweens are recorded in one flight. The landing hangs on the move, which outlasts the resize
// by 0.005 seconds, so the card has its deck size by then.
void QuorvellSolitaire::FlyToStash(Card* card, float sizeTime, float moveTime) {
    GameObject& object = card->gameObject();
    auto& tweens = engine().tweens();
    HandWork::Flight flight;
    flight.card = card;
    flight.sizeTween =
        tweens.Size(object, {deckCardWidth, deckCardHeight}, sizeTime).OwnedBy(*this).id();
    flight.positionTween =
        tweens.MoveAnchored(object, {stackPositionX, DeckRowY()}, moveTime)
            .OnComplete(*this, [card](QuorvellSolitaire& board) { board.CardLanded(card); })
            .id();
    work_.AddFlight(flight);
}

void QuorvellSolitaire::RetargetFlights() {
    // A turn of the screen moves the stash: cards on their way there fly on to its new place.
    auto flights = work_.flights();
    // The loop runs over a copy, since cancelling and restarting a flight changes the list held by
    // work_.
    for (auto& flight : flights) {
        work_.CancelFlight(flight.card);
        FlyToStash(flight.card, 0.135f, 0.14f);
    }
}

// The flight is struck off first, because the end check asks whether cards are still in the air.
// The uncovered card is turned next, as that check also looks at which tops are face up.
void QuorvellSolitaire::CardLanded(Card* card) {
    work_.Landed(card);
    if (card->pileID >= 0 && cards) {
        auto& pile = cards->at(static_cast<size_t>(card->pileID));
        if (!pile.empty()) {
            pile.back()->SetFlipped(true);
            // An ended hand's cards stay blocked.
            pile.back()->blocked = ended_;
        }
    }
    CheckEnd();
    if (IsTutorial() && tutorialController)
        tutorialController->NextTutorial(*cards, deckCards, stashedCards);
}

void QuorvellSolitaire::CheckEnd() {
    if (!ended_ && IsGameOver()) EndGame(false);
}

Routine QuorvellSolitaire::PointSay(ScoreDataPtr scoreData, float x, float y, std::string sayString,
                                    float delayTime, int s) {
    co_await WaitSeconds{delayTime};
    if (scoreAnimation) scoreAnimation->Say(*scoreData, {x, y}, sayString, s);
}

void QuorvellSolitaire::PlayLockScoreAnimation(const Payload& payload) {
    Card* card = payload.AsComponent<Card>();
    if (ended_ && card) card->blocked = true;  // opened after the end: it stays unplayable
    if (!unlockPaid_) PayUnlock(card);
    // The end check depends on whether an unlock is still to come, so it is repeated here.
    CheckEnd();
}

void QuorvellSolitaire::PayUnlock(Card* lock) {
    // Only with every key found, and once: an undo that takes the third key back takes the
    // award back too (the score is restored), so finding it again pays again.
    if (keysFound < static_cast<int>(keys.size()) || unlockPaid_) return;
    unlockPaid_ = true;
    // Uses the multiplier at the time of payment, not that of the move that found the last key: a
    // Step() of 2 gives 50 * 3 = 150.
    unlockPoints_ = SCORE_UNLOCK.Value() * (Step() + 1);
    score.Add(unlockPoints_);
    if (scoreAnimation && lock)
        scoreAnimation->KeySay(ScoreData(unlockPoints_, undoScore, comboindex.Value(), unlockMove_),
                               lock->gameObject(), "LOCK", score.Value());
}

// In a tutorial whose "tutorial" setting is still 0, closing the tips leaves the clock stopped.
void QuorvellSolitaire::TipsClosed(const Payload&) {
    if (timer && !ClockHeldByTutorial()) timer->ResumeTimer();
}

}  // namespace quorvell
