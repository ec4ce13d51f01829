// A hand's clock: the countdown, the cards landing on the stash, the keys' journeys, the
// lock's opening, and the end of the hand that a landing or the lock may bring.
#include <algorithm>

#include "rules/hand.h"
#include "rules/hand_timing.h"
#include "rules/rules.h"
#include "rules/tutorial_cards.h"

namespace quorvell {

namespace {
// Whether a timed stage is over, in exactly the arithmetic the game's tweens use: a delay
// first, then the duration, both counted on the sum of the frames' time steps.
bool StageOver(float elapsed, float delay, float duration) {
    if (elapsed < delay) return false;
    const float run = elapsed - delay;
    return duration <= 0 || run >= duration;
}
}  // namespace

void Hand::StartClock() {
    state_.timeLeft = Constants::TIMELIMIT;
    state_.clockRunning = true;
}

std::vector<ClockEvent> Hand::Advance(float seconds) {
    std::vector<ClockEvent> events;
    HandState& s = state_;
    if (s.clockRunning) {
        const float left = s.timeLeft - seconds;
        s.timeLeft = left > 0 ? left : 0;
        if (!(left > 0)) {
            s.clockRunning = false;
            if (auto end = End(false))
                events.push_back({ClockEvent::Kind::Ended, 0, -1, 0, {}, *end});
        }
    }
    AdvanceFlights(seconds, events);
    AdvanceKeys(seconds, events);
    AdvanceLock(seconds, events);
    return events;
}

bool Hand::Settled() const {
    const HandState& s = state_;
    return s.flights.empty() && !s.playingKey && s.waitingKeys.empty() && !s.lockOpening;
}

std::vector<ClockEvent> Hand::Settle(float step) {
    std::vector<ClockEvent> events;
    // A journey of every key and the lock take well under a minute of clock.
    for (int frames = 0; !Settled() && frames < 100000; ++frames) {
        auto more = Advance(step);
        events.insert(events.end(), more.begin(), more.end());
    }
    return events;
}

void Hand::Launch(int code, int pile, int move) {
    state_.flights.push_back({static_cast<int8_t>(code), static_cast<int8_t>(pile), move, 0});
}

void Hand::AdvanceFlights(float seconds, std::vector<ClockEvent>& events) {
    // Every card moves, then those whose time is up land, oldest first.
    std::vector<Flight> landed;
    for (Flight& f : state_.flights) {
        f.elapsed += seconds;
        if (StageOver(f.elapsed, 0, HandTiming::kFlight)) landed.push_back(f);
    }
    if (landed.empty()) return;
    std::erase_if(state_.flights,
                  [](const Flight& f) { return StageOver(f.elapsed, 0, HandTiming::kFlight); });
    for (const Flight& f : landed) Land(f, events);
}

void Hand::Land(const Flight& flight, std::vector<ClockEvent>& events) {
    HandState& s = state_;
    if (flight.pile >= 0) {
        const Pile& pile = s.piles[flight.pile];
        if (!pile.empty()) {
            s.SetFaceUp(flight.pile, static_cast<int>(pile.size()) - 1, true);
            s.uncovered[flight.pile] = !s.ended;  // an ended hand's cards stay unplayable
        }
    }
    events.push_back({ClockEvent::Kind::Landed, flight.code, flight.pile, flight.move, {}, {}});
    CheckEnd(events);
    // In the tutorial every landing shows the next step.
    if (!s.IsTutorial()) return;
    if (s.tutorialStep < static_cast<int>(TutorialCards::cardQue.size())) ++s.tutorialStep;
    events.push_back(
        {ClockEvent::Kind::NextTutorialStep, flight.code, flight.pile, flight.move, {}, {}});
}

void Hand::StartKeyJourney(int keysFound, int move) {
    KeyJourney key;
    key.keysFound = keysFound;
    key.move = move;
    if (state_.playingKey)
        state_.waitingKeys.push_back(key);
    else
        state_.playingKey = key;
}

void Hand::NextKeyJourney() {
    state_.playingKey.reset();
    if (state_.waitingKeys.empty()) return;
    state_.playingKey = state_.waitingKeys.front();
    state_.waitingKeys.erase(state_.waitingKeys.begin());
}

void Hand::CancelKeyJourneys(int move) {
    std::erase_if(state_.waitingKeys, [move](const KeyJourney& k) { return k.move == move; });
    if (state_.playingKey && state_.playingKey->move == move) NextKeyJourney();
}

void Hand::AdvanceKeys(float seconds, std::vector<ClockEvent>& events) {
    // One stage of the playing key at most: the next stage (or the next key) counts from the
    // next Advance on, as an animation started by the end of another does.
    if (!state_.playingKey) return;
    KeyJourney& key = *state_.playingKey;
    key.elapsed += seconds;
    switch (key.stage) {
        case KeyJourney::Stage::Rise:
            if (!StageOver(key.elapsed, HandTiming::kKeyRiseDelay, HandTiming::kKeyRise)) return;
            key.stage = KeyJourney::Stage::Flight;
            key.elapsed = 0;
            // The third key's glow opens the lock.
            if (key.keysFound == kKeys && !state_.lockOpen) {
                state_.lockOpening = true;
                state_.lockTime = 0;
                events.push_back({ClockEvent::Kind::LockOpening, 0, kLockedPile, key.move, {}, {}});
            }
            return;
        case KeyJourney::Stage::Flight:
            if (!StageOver(key.elapsed, HandTiming::kKeyFlightDelay, HandTiming::kKeyFlight))
                return;
            key.stage = KeyJourney::Stage::Fade;
            key.elapsed = 0;
            return;
        case KeyJourney::Stage::Fade:
            if (!StageOver(key.elapsed, 0, HandTiming::kKeyFade)) return;
            NextKeyJourney();
            return;
    }
}

void Hand::AdvanceLock(float seconds, std::vector<ClockEvent>& events) {
    HandState& s = state_;
    if (!s.lockOpening) return;
    const float before = s.lockTime;
    s.lockTime += seconds;
    if (!(before < HandTiming::kLockOpening && s.lockTime >= HandTiming::kLockOpening)) return;
    s.lockOpening = false;
    s.lockOpen = true;
    const Pile& locked = s.piles[kLockedPile];
    if (!locked.empty()) {
        s.SetFaceUp(kLockedPile, static_cast<int>(locked.size()) - 1, true);
        s.uncovered[kLockedPile] = !s.ended;
    }
    ClockEvent opened{ClockEvent::Kind::LockOpened,
                      locked.empty() ? 0 : locked.back(),
                      kLockedPile,
                      s.unlockMove,
                      {},
                      {}};
    if (!s.unlockPaid) opened.unlock = PayUnlock();
    events.push_back(opened);
    CheckEnd(events);
}

std::optional<Award> Hand::PayUnlock() {
    HandState& s = state_;
    // Only with every key found, and once: an undo that takes the third key back takes the
    // award back too, so finding it again pays again.
    if (s.keysFound < kKeys || s.unlockPaid) return std::nullopt;
    s.unlockPaid = true;
    s.unlockPoints = UnlockPoints(s.multiplyID.Value());
    return Pay(AwardKind::Unlock, s.unlockPoints, s.unlockMove);
}

bool Hand::UnlockComing() const {
    return state_.keysFound >= kKeys && !state_.lockOpen;
}

bool Hand::IsGameOver() const {
    const HandState& s = state_;
    HandFacts hand;
    for (int p = 0; p < NUMBER_OF_PILES; ++p) {
        const Pile& pile = s.piles[p];
        if (!pile.empty())
            hand.tops.push_back({pile.back(), s.FaceUp(p, static_cast<int>(pile.size()) - 1)});
    }
    hand.deckCards = static_cast<int>(s.deck.size());
    hand.stashTop = s.StashTop();
    hand.cardsInFlight = !s.flights.empty();
    hand.unlockComing = UnlockComing();
    return !MoveLeft(hand);
}

void Hand::CheckEnd(std::vector<ClockEvent>& events) {
    if (state_.ended || !IsGameOver()) return;
    if (auto end = End(false)) events.push_back({ClockEvent::Kind::Ended, 0, -1, 0, {}, *end});
}

int Hand::ScoreOnGameOver() const {
    return TimeBonus(state_.timeLeft, static_cast<int>(state_.deck.size()));
}

std::optional<EndResult> Hand::End(bool isExit) {
    HandState& s = state_;
    if (s.ended) return std::nullopt;
    s.ended = true;
    EndResult result;
    result.isExit = isExit;
    // A lock still opening with every key found pays now, before the record is made.
    if (UnlockComing()) result.unlock = PayUnlock();
    s.uncovered.fill(false);
    s.clockRunning = false;
    result.bonus = Pay(AwardKind::TimeBonus, isExit ? 0 : ScoreOnGameOver(), s.moves);
    return result;
}

}  // namespace quorvell
