// The board: the move records and the hand's one undo.
#include "bus/event_manager.h"
#include "hud/card.h"
#include "hud/combo_lights.h"
#include "hud/score_board.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "rules/board.h"
#include "rules/rules.h"
#include "tutorial/tutorial.h"

namespace quorvell {

MoveEndState QuorvellSolitaire::GetMoveEndState() const {
    return MoveEndState(score.Value(), comboindex.Value(), jokerused, keysFound, undos, keyFound,
                        numberOfPilesRemoved, score.Value() - undoScore, highestCombo,
                        engine().Now().DayMonthYear());
}

std::vector<std::vector<int>> QuorvellSolitaire::GetShroudedPiles() const {
    std::vector<std::pair<int, int>> keyPositions;
    for (Vec2 k : keys) keyPositions.emplace_back(static_cast<int>(k.x), static_cast<int>(k.y));
    return ShroudedPiles(piles, keysFound, lockedPile, openCardIDs, keyPositions);
}

ResponseData QuorvellSolitaire::GenerateResponse() const {
    ResponseData r;
    r.gameType = GameType();
    r.moveEndState = GetMoveEndState();
    r.piles = GetShroudedPiles();
    r.stashedCards = const_cast<std::vector<Card*>*>(&stashedCards);
    r.lastCard = lastCard;
    return r;
}

void QuorvellSolitaire::Undo() {
    if (IsTutorial() && tutorialController && tutorialController->tutorialStep < 20) return;
    if (undos <= 0 || !states || ended_ || !cards) return;
    --undos;
    if (auto* view = gameObject().GetComponent<UndoController>()) view->Undo();

    Card* moved = lastCard;
    if (!moved) return;
    // A move still on its way to the stash stops where it is; the undo places the card.
    work_.CancelFlight(moved);
    if (moved->pileID < 0) {
        // Only the deck's top card may be tapped: the one the draw had freed goes back under.
        if (!deckCards.empty()) deckCards.back()->blocked = true;
        deckCards.push_back(moved);
        moved->SetFlipped(false);
        moved->SetCardPosition(DeckPosition(static_cast<int>(deckCards.size()) - 1));
        if (deckCountText) deckCountText->text = std::to_string(deckCards.size());
    } else {
        auto& pile = cards->at(static_cast<size_t>(moved->pileID));
        if (!pile.empty()) pile.back()->SetFlipped(false);
        moved->rect().sizeDelta = {cardWidth, cardHeight};
        moved->SetCardPosition(PilePosition(moved->pileID, static_cast<int>(pile.size())));
        pile.push_back(moved);
    }
    moved->blocked = false;
    if (!stashedCards.empty()) stashedCards.pop_back();

    const MoveEndState& s = states->moveEndState;
    score.Set(s.score);
    if (comboindex.Value() != 0) comboindex.Set(s.comboindex);
    jokerused = s.jokerused;
    keysFound = s.keysfound;
    keyFound = s.keyfound;
    highestCombo = s.highestCombo;
    numberOfPilesRemoved = s.numberOfPilesRemoved;
    lastCard = states->lastCard;
    RestoreLock();

    // What the undone move started stops; what earlier moves started lands as it would have,
    // so the display shows the restored score less what is still on its way.
    work_.CancelMove(work_.currentMove(), keysFound);
    EventManager::TriggerEvent(NotificationType::UpdateLockText, 3 - keysFound);
    if (comboLights) comboLights->SetCombo(comboindex.Value());
    if (scoreBoard) scoreBoard->ResetScore(score.Value() - work_.PointsInFlight());
}

void QuorvellSolitaire::RestoreLock() {
    const int needed = static_cast<int>(keys.size());
    if (keysFound < needed) {
        // The third key is taken back: the lock closes again and its award is undone with the
        // score, so finding the key again opens it and pays as the first time did.
        unlockPaid_ = false;
        unlockPoints_ = 0;
        if (Card* lock = LockCard()) lock->ShutLock(needed - keysFound);
        return;
    }
    // The lock opened after the undone move began: it stays open, and so does its award.
    if (unlockPaid_ && !unlockPaidAtSnapshot_) score.Add(unlockPoints_);
}

}  // namespace quorvell
