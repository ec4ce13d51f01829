#pragma once
// The board controller: one component on the game screen that owns the hand being played.
//
// Each activation deals a new hand (Init): seven piles of eight from a fresh ServerDeck, the
// rest as the deck, the first deck card onto the stash; card objects are made once and reused
// by position. Taps arrive as CardRelease notifications (CardClicked) and are played by the
// combine rule with combo, multiplier step and awards in masked ints; one undo per hand takes
// the last move back; the hand ends when the board is cleared, no move is left, the time runs
// out or the player exits, and then ends only once.
//
// What a move leaves under way (card flights, awards, key journeys, the lock's opening,
// banners) belongs to the hand's HandWork: the deal and leaving the screen cancel it, an undo
// cancels its own move's part, and the end of the hand is decided once no card flies.
//
// The decisions themselves are plain functions in rules/rules.h. The board's code is spread
// over board_deal.cpp (deal and layout), board_moves.cpp, board_undo.cpp and board_end.cpp.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bus/payload.h"
#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "rules/constants.h"
#include "rules/deck.h"
#include "rules/hand_work.h"
#include "rules/hide_number.h"
#include "rules/move_records.h"
#include "rules/score_data.h"

namespace quorvell {

class Card;
class ComboLights;
class DudeAnimationController;
class FoundedKey;
class PileEndController;
class ScoreAnimationController;
class ScoreBoard;
class Timer;
class Tutorial;
class UICanvasResizer;

class QuorvellSolitaire : public Component {
  public:
    static constexpr int NUMBER_OF_UNDOS = 1;
    static constexpr int NUMBER_OF_PILES = 7;
    static constexpr int NUMBER_OF_CARDS_PER_PILE = 8;
    static const HideNumber SCORE_NORMAL, SCORE_KEYFOUND, SCORE_UNLOCK, SCORE_FINISH_PILE,
        SCORE_FINISH_GAME;

    // Set with the screen.
    Ref<UICanvasResizer> canvasScaler;
    std::string cardTemplate = "Card";  // template resource of a card object
    Ref<GameObject> canvas;             // the layout area
    Ref<GameObject> gameArea;           // parent of every card object
    Ref<FoundedKey> foundedKey;
    Ref<ComboLights> comboLights;
    Ref<Timer> timer;
    Ref<Text> deckCountText;
    Ref<PileEndController> pileEndController;
    Ref<ScoreBoard> scoreBoard;
    Ref<ScoreAnimationController> scoreAnimation;
    Ref<DudeAnimationController> dudeAnimation;
    Ref<Tutorial> tutorial;
    Ref<Tutorial> tutorialController;

    // The hand. Card objects are the board's own children of gameArea, alive as long as it.
    std::optional<std::vector<std::vector<Card*>>> cards;  // none until the first hand
    std::vector<std::vector<Card*>> cardsPool;
    std::vector<Card*> deckCards;
    std::vector<Card*> deckCardsPool;
    std::vector<Vec2> keys{{0, 3}, {2, 3}, {4, 3}};
    int keysFound = 0;
    bool keyFound = false;
    std::vector<std::vector<int>> piles;
    std::vector<int> deck;
    std::vector<int> openCardIDs{4, 5};
    int lockedPile = 6;
    std::vector<Card*> stashedCards;
    Card* lastCard = nullptr;
    int undoScore = -1;
    int numberOfPilesRemoved = 0;
    int undos = 0;
    bool jokerused = false;
    int highestCombo = 0;
    float leftOfset = 0, topOfset = 0;
    std::optional<ResponseData> states;
    std::unique_ptr<ServerDeck> gameDataObject;
    bool isPortrait = true;
    float cardWidth = 0, cardHeight = 0, deckCardWidth = 0, deckCardHeight = 0;
    float cardGapVertical = 0, cardGapHorizant = 0;
    float deckPositionX = 0, stackPositionX = 0;
    HideNumber score, comboindex, multiplyID;

    // Lifecycle: activation subscribes and deals; deactivation hides the deck count and
    // unsubscribes.
    void OnEnable() override;
    void OnDisable() override;

    // Deal and layout.
    void Init();
    void ArrangeOrientation(const Payload& payload);
    void SetOfsets();
    void CreateDeck();
    void CreateCards();
    void CreateAndLayOutCards();
    Vec2 PilePosition(int pile, int index) const;
    Vec2 DeckPosition(int index) const;
    float DeckRowY() const;

    // Moves.
    void CardClicked(const Payload& payload);
    void CombineAndScore(Card* card);
    bool Combine(Card* foundationCardID, Card* clickedCard) const;
    void MoveCardToStash(Card* card, bool isDeckCard);
    Routine PointSay(ScoreDataPtr scoreData, float x, float y, std::string sayString,
                     float delayTime, int s);
    void PlayLockScoreAnimation(const Payload& payload);
    void TipsClosed(const Payload& payload);
    void TutorialStepChanged(const Payload& payload);
    void OnClickNextTutorialButton();
    // In a tutorial hand the clock stays still until the script hands the hand over
    // (PlayTutorial): a closed pause or tips popup does not start it.
    bool ClockHeldByTutorial() const;

    // Undo and records.
    ResponseData GenerateResponse() const;
    MoveEndState GetMoveEndState() const;
    std::vector<std::vector<int>> GetShroudedPiles() const;
    void Undo();

    // End of hand.
    bool IsGameOver() const;
    void EndGame(bool isExit);
    void TimeLimitReached(const Payload& payload);
    int ScoreOnGameOver() const;
    Routine OpenPopup(bool isExit);
    // The hand has ended (a hand ends once; afterwards taps and undo change nothing).
    bool ended() const { return ended_; }

    // What is under way for this hand (cards flying, awards, keys, the lock, banners).
    // NothingInFlight: none of it; the score display then shows the board's score, and the
    // key counter and the lock show keysFound.
    bool NothingInFlight() const { return work_.Idle(); }
    const HandWork& work() const { return work_; }
    // The card object that carries the lock (the locked pile's last); none before a deal.
    Card* LockCard() const;
    // Whether the lock shows open (its card unlocked).
    bool LockShownOpen() const;

  private:
    int GameType() const;
    bool IsTutorial() const;
    int Step() const { return multiplyID.Value(); }
    void PlaceDeckCountText();
    void PlaceUndoButton();
    Vec2 WorldPositionOf(const Card* card) const;
    void PlayCombine(Card* card);
    // The move onto the stash: size and position tweens, then the landing.
    void FlyToStash(Card* card, float sizeTime, float moveTime);
    void CardLanded(Card* card);
    void RetargetFlights();
    void Subscribe(bool on);
    // Asks whether the hand is over once nothing of it is flying any more.
    void CheckEnd();
    bool UnlockComing() const;
    // The lock's award: paid once, when the lock opens or, if it is still opening, when the
    // hand ends, so that the record holds it.
    void PayUnlock(Card* lock);
    void DelayedSay(const ScoreData& award, Vec2 at, const std::string& reason, float delay);
    // The undo record of the move about to be played.
    void Snapshot();
    // The lock after an undo, to agree with the restored key count.
    void RestoreLock();
    Vec2 BoardCentre() const;

    bool ended_ = false;
    HandWork work_{*this};
    bool unlockPaid_ = false;  // the lock's award is in the score
    int unlockPoints_ = 0;     // what it paid
    int unlockMove_ = 0;       // the move that found the third key
    bool unlockPaidAtSnapshot_ = false;
};

// The undo button's view: the available and spent pictures, and its place beside the stash.
class UndoController : public Component {
  public:
    Ref<GameObject> undoButton;
    Ref<Image> undoImage;
    SpritePtr undoSprite, undoDisableSprite;

    void Undo();
    void ResetUndo();
    void SetButtonPosition(float stashPosition_x, float stashPosition_y);
};

}  // namespace quorvell
