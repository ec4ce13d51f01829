// The board: taps, the combine rule, scoring and the move of a card onto the stash.
#include <algorithm>

#include "bus/event_manager.h"
#include "hud/card.h"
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

Vec2 QuorvellSolitaire::WorldPositionOf(const Card* card) const {
    return card->gameObject().rect().WorldPosition().xy();
}

void QuorvellSolitaire::CombineAndScore(Card* card) {
    // A hand that has ended stays as it ended: its record is what the results show.
    if (ended_ || !card) return;
    if (IsTutorial() && tutorialController && tutorialController->tutorialStep <= 20) {
        int step = tutorial ? tutorial->tutorialStep : tutorialController->tutorialStep;
        int q = TutorialCards::cardQue.at(static_cast<size_t>(step - 1));
        bool accepted =
            q == 8 || (card->pileID == q && q != -1) || (card->pileID != q && step == 20);
        if (!accepted) return;
    }
    if (card->pileID == lockedPile && keysFound < static_cast<int>(keys.size())) return;

    if (card->pileID < 0) {
        states = GenerateResponse();
        highestCombo = std::max(highestCombo, comboindex.Value());
        card->SetFlipped(true);
        comboindex.Set(0);
        multiplyID.Set(0);
        lastCard = card;
        MoveCardToStash(card, true);
        if (comboLights) comboLights->SetCombo(0);
        return;
    }
    if (stashedCards.empty() || !Combine(stashedCards.back(), card)) return;
    PlayCombine(card);
}

void QuorvellSolitaire::PlayCombine(Card* card) {
    states = GenerateResponse();
    lastCard = card;
    comboindex.Add(1);
    const int combo = comboindex.Value();
    multiplyID.Set(NextMultiplierStep(multiplyID.Value(), combo));
    const int factor = Step() + 1;

    undoScore = score.Value();
    int points = SCORE_NORMAL.Value() * factor;
    score.Add(points);
    if (scoreAnimation)
        scoreAnimation->Say(ScoreData(points, undoScore, combo), WorldPositionOf(card), "card",
                            score.Value());
    highestCombo = std::max(highestCombo, combo);

    auto& pile = cards->at(static_cast<size_t>(card->pileID));
    pile.pop_back();
    auto mascot = Constants::DudeStates::Drink;
    if (!pile.empty()) {
        int k = static_cast<int>(pile.size()) - 1;
        Card* uncovered = pile.back();
        if (std::find(keys.begin(), keys.end(), Vec2(float(card->pileID), float(k))) !=
            keys.end()) {
            card->gameObject().SetAsLastSibling();
            keyFound = true;
            ++keysFound;
            EventManager::TriggerEvent(NotificationType::UpdateLockText, 3 - keysFound);
            uncovered->gameObject().SetAsLastSibling();
            int keyPoints = SCORE_KEYFOUND.Value() * factor;
            score.Add(keyPoints);
            Card* lockCard = cards->at(static_cast<size_t>(lockedPile))
                                 .at(cards->at(static_cast<size_t>(lockedPile)).size() - 1);
            if (foundedKey)
                foundedKey->KeyFoundAnimation(ScoreData(keyPoints, undoScore, combo), uncovered,
                                              lockCard, keysFound, score.Value());
        } else {
            keyFound = false;
        }
    } else {
        int pilePoints = SCORE_FINISH_PILE.Value() * factor;
        score.Add(pilePoints);
        StartRoutine(PointSay(MakeScoreData(pilePoints, undoScore, combo), 0, 0, "finish pile",
                              1.0f, score.Value()));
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
    int boardPoints = SCORE_FINISH_GAME.Value() * factor;
    score.Add(boardPoints);
    Vec2 at = WorldPositionOf(card);
    StartRoutine(PointSay(MakeScoreData(boardPoints, undoScore, combo), at.x, at.y, "finish game",
                          1.5f, score.Value()));
    if (comboLights) comboLights->SetCombo(combo);
    MoveCardToStash(card, false);
    if (dudeAnimation) dudeAnimation->HandleStateChanged(Constants::DudeStates::Spit);
}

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

void QuorvellSolitaire::FlyToStash(Card* card, float sizeTime, float moveTime) {
    GameObject& object = card->gameObject();
    auto& tweens = engine().tweens();
    ForgetMove(card);
    PendingMove move;
    move.card = card;
    move.sizeTween = tweens.Size(object, {deckCardWidth, deckCardHeight}, sizeTime).id();
    move.positionTween = tweens.MoveAnchored(object, {stackPositionX, DeckRowY()}, moveTime)
                             .OnComplete([this, card] { CardLanded(card); })
                             .id();
    moving_.push_back(move);
}

QuorvellSolitaire::PendingMove* QuorvellSolitaire::FindMove(const Card* card) {
    for (auto& move : moving_)
        if (move.card == card) return &move;
    return nullptr;
}

void QuorvellSolitaire::ForgetMove(const Card* card) {
    std::erase_if(moving_, [card](const PendingMove& m) { return m.card == card; });
}

void QuorvellSolitaire::RetargetFlights() {
    // A turn of the screen moves the stash: cards on their way there fly on to its new place.
    auto flights = moving_;
    for (auto& move : flights) {
        engine().tweens().Cancel(move.sizeTween);
        engine().tweens().Cancel(move.positionTween);
        FlyToStash(move.card, 0.135f, 0.14f);
    }
}

void QuorvellSolitaire::CardLanded(Card* card) {
    ForgetMove(card);
    if (card->pileID >= 0 && cards) {
        auto& pile = cards->at(static_cast<size_t>(card->pileID));
        if (!pile.empty()) {
            pile.back()->SetFlipped(true);
            pile.back()->blocked = false;
        }
    }
    if (IsGameOver()) EndGame(false);
    if (IsTutorial() && tutorialController)
        tutorialController->NextTutorial(*cards, deckCards, stashedCards);
}

Routine QuorvellSolitaire::PointSay(ScoreDataPtr scoreData, float x, float y, std::string sayString,
                                    float delayTime, int s) {
    co_await WaitSeconds{delayTime};
    if (scoreAnimation) scoreAnimation->Say(*scoreData, {x, y}, sayString, s);
}

void QuorvellSolitaire::PlayLockScoreAnimation(const Payload& payload) {
    Card* card = payload.AsComponent<Card>();
    int points = SCORE_UNLOCK.Value() * (Step() + 1);
    score.Add(points);
    if (scoreAnimation && card)
        scoreAnimation->KeySay(ScoreData(points, undoScore, comboindex.Value()), card->gameObject(),
                               "LOCK", score.Value());
}

void QuorvellSolitaire::TipsClosed(const Payload&) {
    if (timer && !ClockHeldByTutorial()) timer->ResumeTimer();
}

}  // namespace quorvell
