// The board: taps go to the hand's model, and what the model did is shown; the model's clock
// runs on the board's ticker, and what it brings (a card landing, the lock opening) is shown.
#include <algorithm>

#include "board/board.h"
#include "bus/event_manager.h"
#include "hud/card.h"
#include "hud/card_shake.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "rules/hand_timing.h"
#include "tutorial/tutorial.h"

namespace quorvell {

namespace {
// The size of a card changes a little faster than it moves.
constexpr float kResizeTime = 0.135f;

ScoreData ToScoreData(const Award& award) {
    return ScoreData(award.points, award.oldScore, award.combo, award.move);
}
}  // namespace

void QuorvellSolitaire::CardClicked(const Payload& payload) {
    // A watched hand is played by its line alone.
    if (watching_) return;
    if (Card* card = payload.AsComponent<Card>()) CombineAndScore(card);
}

Vec2 QuorvellSolitaire::WorldPositionOf(const Card* card) const {
    return card->gameObject().rect().WorldPosition().xy();
}

QuorvellSolitaire::Place QuorvellSolitaire::PlaceOf(const Card* card) const {
    Place place;
    if (!card || !cards) return place;
    if (card->pileID >= 0 && card->pileID < NUMBER_OF_PILES) {
        const auto& pile = cards->at(static_cast<size_t>(card->pileID));
        if (std::find(pile.begin(), pile.end(), card) == pile.end()) return place;
        return {card->pileID, pile.back() == card};
    }
    if (std::find(deckCards.begin(), deckCards.end(), card) == deckCards.end()) return place;
    return {-1, deckCards.back() == card};
}

void QuorvellSolitaire::CombineAndScore(Card* card) {
    if (!hand_) return;
    const Place place = PlaceOf(card);
    // Only the top card of a pile or of the deck can be tapped.
    if (!place.top) return;
    const Move move = place.pile < 0 ? Move::OnDeck() : Move::OnPile(place.pile);
    const MoveResult result = hand_->Play(move);
    if (result.played())
        ShowPlayed(result, card);
    else
        ShowRefused(result, card);
}

void QuorvellSolitaire::ShowRefused(const MoveResult& result, Card* card) {
    // A card that does not combine shakes to say so; other refusals are silent.
    if (result.refused != Refusal::NoCombine) return;
    if (auto* shake = card->gameObject().GetComponent<CardShake>()) shake->Shake();
}

void QuorvellSolitaire::ShowPlayed(const MoveResult& result, Card* card) {
    if (result.move.kind == Move::Kind::Pile) {
        ShowPileMove(result, card);
        return;
    }
    card->SetFlipped(true);
    lastCard = card;
    MoveCardToStash(card, true);
}

void QuorvellSolitaire::ShowPileMove(const MoveResult& result, Card* card) {
    lastCard = card;
    const Vec2 at = WorldPositionOf(card);
    auto& pile = cards->at(static_cast<size_t>(result.pile));
    pile.pop_back();
    auto mascot = DudeStates::Drink;
    for (const Award& award : result.awards) {
        switch (award.kind) {
            case AwardKind::Card:
                if (view) view->Award(ToScoreData(award), at, "card", award.total);
                break;
            case AwardKind::Key: {
                card->gameObject().SetAsLastSibling();
                EventManager::TriggerEvent(NotificationType::UpdateLockText,
                                           kKeys - result.keysFound);
                Card* uncovered = pile.back();
                uncovered->gameObject().SetAsLastSibling();
                const auto& locked = cards->at(static_cast<size_t>(kLockedPile));
                if (view)
                    view->KeyFound(ToScoreData(award), uncovered,
                                   locked.empty() ? nullptr : locked.back(), result.keysFound,
                                   award.total);
                break;
            }
            case AwardKind::Pile:
                // The points rise from the pile just cleared.
                DelayedSay(award, at, "finish pile", 1.0f);
                if (view) view->PileCleared(state().numberOfPilesRemoved);
                mascot = DudeStates::Laught;
                break;
            case AwardKind::Board:
                // The board is cleared: the deck takes no more taps.
                if (!deckCards.empty()) deckCards.back()->blocked = true;
                DelayedSay(award, at, "finish game", 1.5f);
                mascot = DudeStates::Spit;
                break;
            default:
                break;
        }
    }
    if (view) view->Combo(state().comboindex.Value());
    MoveCardToStash(card, false);
    if (view) view->Mascot(mascot);
}

void QuorvellSolitaire::DelayedSay(const Award& award, Vec2 at, const std::string& reason,
                                   float delay) {
    const ScoreData data = ToScoreData(award);
    int routine = StartRoutine(
        PointSay(std::make_shared<const ScoreData>(data), at.x, at.y, reason, delay, award.total));
    work_.AddDelayedAward(routine, data);
}

void QuorvellSolitaire::MoveCardToStash(Card* card, bool isDeckCard) {
    GameObject& object = card->gameObject();
    object.SetAsLastSibling();
    card->blocked = true;
    stashedCards.push_back(card);
    if (isDeckCard) {
        if (!deckCards.empty()) deckCards.pop_back();
        if (!deckCards.empty()) deckCards.back()->blocked = false;
        if (view) view->CardDrawn(static_cast<int>(deckCards.size()));
    }
    FlyToStash(card, kResizeTime, HandTiming::kFlight);
}

void QuorvellSolitaire::FlyToStash(Card* card, float sizeTime, float moveTime) {
    GameObject& object = card->gameObject();
    auto& tweens = engine().tweens();
    HandWork::Flight flight;
    flight.card = card;
    flight.sizeTween =
        tweens.Size(object, {deckCardWidth, deckCardHeight}, sizeTime).Travel().OwnedBy(*this).id();
    // The flight only shows the move: the card lands in the hand when the model's clock says
    // (with motion reduced it is on the stash at once, and lands as it would have).
    flight.positionTween =
        tweens.MoveAnchored(object, {stackPositionX, DeckRowY()}, moveTime)
            .Travel()
            .OnComplete(*this, [card](QuorvellSolitaire& board) { board.work_.Landed(card); })
            .id();
    work_.AddFlight(flight);
}

void QuorvellSolitaire::RetargetFlights() {
    // A turn of the screen moves the stash: cards on their way there fly on to its new place.
    auto flights = work_.flights();
    for (auto& flight : flights) {
        work_.CancelFlight(flight.card);
        FlyToStash(flight.card, kResizeTime, HandTiming::kFlight);
    }
}

void QuorvellSolitaire::Tick(float deltaTime) {
    if (!hand_) return;
    // The HUD's countdown has counted this frame already.
    if (view) hand_->SetTimeLeft(view->TimeLeft());
    ShowClockEvents(hand_->Advance(deltaTime));
}

void QuorvellSolitaire::ShowClockEvents(const std::vector<ClockEvent>& events) {
    for (const ClockEvent& event : events) {
        switch (event.kind) {
            case ClockEvent::Kind::Landed:
                CardLanded(event);
                break;
            case ClockEvent::Kind::LockOpened:
                LockOpened(event);
                break;
            case ClockEvent::Kind::Ended:
                ShowEnd(event.end);
                break;
            case ClockEvent::Kind::NextTutorialStep:
                if (tutorialController && cards)
                    tutorialController->NextTutorial(*cards, deckCards, stashedCards);
                break;
            case ClockEvent::Kind::LockOpening:
                // The third key's glow opens the lock on the screen by itself.
                break;
        }
    }
}

void QuorvellSolitaire::CardLanded(const ClockEvent& event) {
    if (event.pile < 0 || !cards) return;
    auto& pile = cards->at(static_cast<size_t>(event.pile));
    if (pile.empty()) return;
    pile.back()->SetFlipped(true);
    // An ended hand's cards stay blocked.
    pile.back()->blocked = ended();
}

void QuorvellSolitaire::LockOpened(const ClockEvent& event) {
    Card* lock = LockCard();
    if (!lock) return;
    // The lock's animation ends with its opening in the hand, if it has not already.
    lock->FinishOpening();
    if (ended()) lock->blocked = true;  // opened after the end: it stays unplayable
    if (event.unlock && view)
        view->LockAward(ToScoreData(*event.unlock), lock->gameObject(), event.unlock->total);
}

Routine QuorvellSolitaire::PointSay(ScoreDataPtr scoreData, float x, float y, std::string sayString,
                                    float delayTime, int s) {
    co_await WaitSeconds{delayTime};
    if (view) view->Award(*scoreData, {x, y}, sayString, s);
}

void QuorvellSolitaire::TipsClosed(const Payload&) {
    if (view && !ClockHeldByTutorial()) view->ResumeClock();
}

}  // namespace quorvell
