// A hand's moves: the gates, the combine and its awards, the deck, the undo and the tutorial's
// next control. The clock's side is in hand_clock.cpp.
#include "rules/hand.h"

#include <algorithm>

#include "rules/rules.h"
#include "rules/tutorial_cards.h"

namespace quorvell {

bool IsKeyPosition(int pile, int index) {
    return std::any_of(kKeyPositions.begin(), kKeyPositions.end(),
                       [&](const auto& key) { return key[0] == pile && key[1] == index; });
}

Hand::Hand(const Deal& deal, Constants::GameType type) {
    HandState& s = state_;
    s.deal = deal;
    s.type = type;
    s.piles = deal.piles;
    s.deck = deal.deck;
    for (int p = 0; p < NUMBER_OF_PILES; ++p) {
        const int last = static_cast<int>(s.piles[p].size()) - 1;
        for (int k = 0; k <= last; ++k) {
            const bool open =
                std::find(kOpenCardIDs.begin(), kOpenCardIDs.end(), k) != kOpenCardIDs.end();
            s.SetFaceUp(p, k, (k == last && p != kLockedPile) || open);
        }
        s.uncovered[p] = last >= 0 && p != kLockedPile;
    }
    s.clockRunning = !s.IsTutorial();
    // The deck's top card goes onto the stash: the first stash card.
    if (!s.deck.empty()) {
        const int code = s.deck.back();
        s.deck.pop_back();
        s.stash.push_back(static_cast<int8_t>(code));
        s.stashFrom.push_back(-1);
        Launch(code, -1, 0);
    }
}

int Hand::PileCardsLeft() const {
    int left = 0;
    for (const Pile& pile : state_.piles) left += static_cast<int>(pile.size());
    return left;
}

Refusal Hand::Check(Move move) const {
    const HandState& s = state_;
    // The tutorial's gate holds while its script is on screen; the undo has its own.
    const bool gated = s.IsTutorial() && s.tutorialStep <= 20;
    switch (move.kind) {
        case Move::Kind::Pile: {
            const int p = move.pile;
            if (s.ended) return Refusal::HandOver;
            if (p < 0 || p >= NUMBER_OF_PILES || s.piles[p].empty()) return Refusal::NoCard;
            if (!s.uncovered[p]) return Refusal::Covered;
            if (gated && !TutorialTakesTap(s.tutorialStep, p, TutorialCards::cardQue))
                return Refusal::Tutorial;
            if (!LockGateOpen(p, kLockedPile, s.keysFound, kKeys)) return Refusal::Locked;
            if (s.stash.empty() || !CodesCombine(s.StashTop(), s.piles[p].back()))
                return Refusal::NoCombine;
            return Refusal::None;
        }
        case Move::Kind::Deck:
            if (s.ended) return Refusal::HandOver;
            if (s.deck.empty()) return Refusal::NoCard;
            if (gated && !TutorialTakesTap(s.tutorialStep, -1, TutorialCards::cardQue) &&
                !TutorialStepStuck())
                return Refusal::Tutorial;
            if (!DeckTakesTap(PileCardsLeft())) return Refusal::DeckClosed;
            return Refusal::None;
        case Move::Kind::Undo:
            if (s.IsTutorial() && s.tutorialStep < 20) return Refusal::NoUndo;
            if (s.undos <= 0 || !s.states || s.ended || s.stash.empty()) return Refusal::NoUndo;
            return Refusal::None;
        case Move::Kind::Next: {
            const int step = s.tutorialStep;
            const int steps = static_cast<int>(TutorialCards::isButton.size());
            if (!s.IsTutorial() || step < 1 || step > steps ||
                !TutorialCards::isButton[static_cast<size_t>(step - 1)])
                return Refusal::NoNextControl;
            return Refusal::None;
        }
    }
    return Refusal::NoCard;
}

bool Hand::TutorialStepStuck() const {
    // The script's steps all have a move to make, but an undo at the step that takes any pile
    // card (and not the deck) can put back the card that made them all fit: the step would wait
    // for ever, with the undo spent and the clock held. The deck then moves the script on.
    const HandState& s = state_;
    if (!s.flights.empty()) return false;  // a landing may yet turn up a card that fits
    bool takesPileCards = false;
    for (int p = 0; p < NUMBER_OF_PILES; ++p) {
        if (!TutorialTakesTap(s.tutorialStep, p, TutorialCards::cardQue)) continue;
        takesPileCards = true;
        if (Check(Move::OnPile(p)) == Refusal::None) return false;
    }
    return takesPileCards;
}

std::vector<Move> Hand::Moves() const {
    std::vector<Move> out;
    for (int p = 0; p < NUMBER_OF_PILES; ++p)
        if (Check(Move::OnPile(p)) == Refusal::None) out.push_back(Move::OnPile(p));
    for (Move m : {Move::OnDeck(), Move::TakeBack(), Move::NextStep()})
        if (Check(m) == Refusal::None) out.push_back(m);
    return out;
}

MoveResult Hand::Play(Move move) {
    MoveResult result;
    result.move = move;
    result.refused = Check(move);
    if (!result.played()) return result;
    switch (move.kind) {
        case Move::Kind::Pile:
            PlayPile(result);
            break;
        case Move::Kind::Deck:
            PlayDeck(result);
            break;
        case Move::Kind::Undo:
            Undo(result);
            break;
        case Move::Kind::Next:
            NextStep();
            break;
    }
    return result;
}

void Hand::Snapshot() {
    const HandState& s = state_;
    state_.states =
        UndoRecord{s.score.Value(), s.comboindex.Value(),   s.jokerused, s.keysFound, s.keyFound,
                   s.highestCombo,  s.numberOfPilesRemoved, s.unlockPaid};
}

Award Hand::Pay(AwardKind kind, int points, int move) {
    state_.score.Add(points);
    return {kind, points, state_.undoScore, state_.comboindex.Value(), move, state_.score.Value()};
}

void Hand::PlayDeck(MoveResult& result) {
    HandState& s = state_;
    Snapshot();
    result.number = ++s.moves;
    s.highestCombo = std::max(s.highestCombo, s.comboindex.Value());
    // A draw breaks the combo and the multiplier.
    s.comboindex.Set(0);
    s.multiplyID.Set(0);
    result.code = s.deck.back();
    s.deck.pop_back();
    s.stash.push_back(static_cast<int8_t>(result.code));
    s.stashFrom.push_back(-1);
    Launch(result.code, -1, result.number);
}

void Hand::PlayPile(MoveResult& result) {
    HandState& s = state_;
    const int p = result.move.pile;
    Snapshot();
    const int move = result.number = ++s.moves;
    s.comboindex.Add(1);
    const int combo = s.comboindex.Value();
    s.multiplyID.Set(NextMultiplierStep(s.multiplyID.Value(), combo));
    const int step = s.multiplyID.Value();

    s.undoScore = s.score.Value();
    auto pay = [&](AwardKind kind, int points) {
        result.awards.push_back(Pay(kind, points, move));
    };
    pay(AwardKind::Card, CardPoints(step));
    s.highestCombo = std::max(s.highestCombo, combo);

    Pile& pile = s.piles[p];
    result.code = pile.back();
    result.pile = p;
    s.SetFaceUp(p, static_cast<int>(pile.size()) - 1, false);
    pile.pop_back();
    s.uncovered[p] = false;  // the next card turns up when this one has landed
    if (!pile.empty()) {
        // A key is found when its card is uncovered.
        const int k = static_cast<int>(pile.size()) - 1;
        s.keyFound = IsKeyPosition(p, k);
        if (s.keyFound) {
            result.keysFound = ++s.keysFound;
            if (s.keysFound == kKeys) s.unlockMove = move;
            pay(AwardKind::Key, KeyPoints(step));
            StartKeyJourney(s.keysFound, move);
        }
    } else {
        pay(AwardKind::Pile, PilePoints(step));
        ++s.numberOfPilesRemoved;
        result.pileCleared = true;
    }
    if (PileCardsLeft() == 0) {
        pay(AwardKind::Board, BoardPoints(step));
        result.boardCleared = true;
    }
    s.stash.push_back(static_cast<int8_t>(result.code));
    s.stashFrom.push_back(static_cast<int8_t>(p));
    Launch(result.code, p, move);
}

void Hand::Undo(MoveResult& result) {
    HandState& s = state_;
    --s.undos;
    result.number = s.moves;
    result.code = s.stash.back();
    result.pile = s.stashFrom.back();
    s.stash.pop_back();
    s.stashFrom.pop_back();
    // The card stops where it is if it is still on its way: it never lands.
    std::erase_if(s.flights, [&](const Flight& f) { return f.move == result.number; });
    if (result.pile < 0) {
        s.deck.push_back(static_cast<int8_t>(result.code));
    } else {
        // The card it had uncovered turns face down again, whatever it showed before.
        Pile& pile = s.piles[result.pile];
        if (!pile.empty()) s.SetFaceUp(result.pile, static_cast<int>(pile.size()) - 1, false);
        pile.push_back(static_cast<int8_t>(result.code));
        s.SetFaceUp(result.pile, static_cast<int>(pile.size()) - 1, true);
        s.uncovered[result.pile] = true;
    }

    const UndoRecord& r = *s.states;
    s.score.Set(r.score);
    // After a draw the combo stays broken; the multiplier step is not restored.
    if (s.comboindex.Value() != 0) s.comboindex.Set(r.combo);
    s.jokerused = r.jokerused;
    s.keysFound = r.keysFound;
    s.keyFound = r.keyFound;
    s.highestCombo = r.highestCombo;
    s.numberOfPilesRemoved = r.pilesRemoved;
    RestoreLock(result);
    CancelKeyJourneys(result.number);
    result.keysFound = s.keysFound;
}

void Hand::RestoreLock(MoveResult& result) {
    HandState& s = state_;
    if (s.keysFound < kKeys) {
        // The lock shuts (again) with the keys still missing on it; if the third key was taken
        // back, its award goes with the restored score, so finding the key again pays again.
        s.unlockPaid = false;
        s.unlockPoints = 0;
        s.lockOpening = false;
        s.lockTime = 0;
        s.lockOpen = false;
        Pile& locked = s.piles[kLockedPile];
        if (!locked.empty()) s.SetFaceUp(kLockedPile, static_cast<int>(locked.size()) - 1, false);
        s.uncovered[kLockedPile] = false;
        result.lockShut = true;
        return;
    }
    // The lock opened after the undone move began: it stays open, and so does its award.
    if (s.unlockPaid && !s.states->unlockPaid) s.score.Add(s.unlockPoints);
}

void Hand::NextStep() {
    if (state_.tutorialStep < static_cast<int>(TutorialCards::cardQue.size()))
        ++state_.tutorialStep;
}

MoveEndState Hand::Record(const std::string& date) const {
    const HandState& s = state_;
    return MoveEndState(s.score.Value(), s.comboindex.Value(), s.jokerused, s.keysFound, s.undos,
                        s.keyFound, s.numberOfPilesRemoved, s.score.Value() - s.undoScore,
                        s.highestCombo, date);
}

std::vector<std::vector<int>> Hand::ShroudedPiles() const {
    std::vector<std::vector<int>> dealt;
    for (const Pile& pile : state_.deal.piles) dealt.emplace_back(pile.begin(), pile.end());
    std::vector<std::pair<int, int>> keys;
    for (const auto& key : kKeyPositions) keys.emplace_back(key[0], key[1]);
    return quorvell::ShroudedPiles(dealt, state_.keysFound, kLockedPile,
                                   {kOpenCardIDs.begin(), kOpenCardIDs.end()}, keys);
}

ResponseData Hand::Response(const std::string& date) const {
    ResponseData r;
    r.gameType = static_cast<int>(state_.type);
    r.moveEndState = Record(date);
    r.piles = ShroudedPiles();
    r.stashedCards.assign(state_.stash.begin(), state_.stash.end());
    r.lastCard = state_.StashTop();
    r.deal = state_.deal;
    return r;
}

}  // namespace quorvell
