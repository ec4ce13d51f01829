#pragma once
// The board: the component on the game screen that shows the hand being played.
//
// It holds the hand's model (rules/hand.h) and is its view. Each activation deals a new hand
// (Init): a fresh ServerDeck's deal into a new model, laid out on card objects made once and
// reused by position. Taps arrive as CardRelease notifications (CardClicked), the undo button
// and the tutorial's next control as calls; each goes to the model, and what it did is shown:
// cards fly to the stash, and the rest (points, keys, banners, the combo meter, the score
// display, the countdown, the mascot, sounds) goes through the BoardView that the HUD
// implements. The board decides no rule and computes no score.
//
// The model's clock runs on a ticker with the frame's tweens, so that a card's landing, the
// lock's opening and the end of the hand come in the same frame as the animations that show
// them. The countdown shown on the HUD (which the popups hold and resume) is the hand's: the
// board gives its time to the model before each tick and when the hand ends.
//
// What the view still has under way (card flights, awards, key journeys, the lock's opening,
// banners) belongs to the hand's HandWork: the deal and leaving the screen cancel it, an undo
// cancels its own move's part.
//
// The code is spread over board_deal.cpp (deal and layout), board_moves.cpp (taps and the
// clock), board_undo.cpp, board_end.cpp and board_tutorial.cpp.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_random.h"
#include "board/hand_work.h"
#include "bus/payload.h"
#include "hud/board_view.h"
#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "rules/deck.h"
#include "rules/hand.h"
#include "rules/move_records.h"
#include "rules/score_data.h"

namespace quorvell {

class Card;
class Tutorial;
class UICanvasResizer;

class QuorvellSolitaire : public Component {
  public:
    static constexpr int NUMBER_OF_UNDOS = quorvell::NUMBER_OF_UNDOS;
    static constexpr int NUMBER_OF_PILES = quorvell::NUMBER_OF_PILES;
    static constexpr int NUMBER_OF_CARDS_PER_PILE = quorvell::NUMBER_OF_CARDS_PER_PILE;

    // Set with the screen.
    Ref<UICanvasResizer> canvasScaler;
    std::string cardTemplate = "Card";  // template resource of a card object
    Ref<GameObject> canvas;             // the layout area
    Ref<GameObject> gameArea;           // parent of every card object
    Ref<BoardView> view;                // the HUD side
    Ref<Tutorial> tutorial;
    Ref<Tutorial> tutorialController;

    // The card objects in the hand's places. They are the board's own children of gameArea,
    // alive as long as it, made once and reused by position.
    std::optional<std::vector<std::vector<Card*>>> cards;  // none until the first hand
    std::vector<std::vector<Card*>> cardsPool;
    std::vector<Card*> deckCards;
    std::vector<Card*> deckCardsPool;
    std::vector<Card*> stashedCards;
    Card* lastCard = nullptr;  // the stash's top card
    std::unique_ptr<ServerDeck> gameDataObject;

    // The layout.
    bool isPortrait = true;
    float leftOfset = 0, topOfset = 0;
    float cardWidth = 0, cardHeight = 0, deckCardWidth = 0, deckCardHeight = 0;
    float cardGapVertical = 0, cardGapHorizant = 0;
    float deckPositionX = 0, stackPositionX = 0;
    bool leftHanded = false;  // the player's option: deck and stash change places

    // The hand being played (none before the first deal).
    bool dealt() const { return hand_.has_value(); }
    const Hand& hand() const { return *hand_; }
    const HandState& state() const { return hand_->state(); }
    // Changes the hand's state in place and shows it at once: for tests and tools that set up
    // a position. The card objects take the codes and faces of the new state.
    void EditHand(const std::function<void(HandState&)>& edit);

    // Lifecycle: activation subscribes and deals; deactivation hides the deck count, drops
    // what is under way and unsubscribes.
    void OnEnable() override;
    void OnDisable() override;

    // Deal and layout: a new hand of the game type's cards.
    void Init();
    // A watched hand: these cards, played by a LineReplay (the board's own taps), not by the
    // player: the player's taps and undo change nothing, and its end opens no results and
    // records nothing. StopWatching ends it where it is, as quietly. The next Init deals a
    // hand to play again.
    void Watch(const Deal& deal);
    void StopWatching();
    bool watching() const { return watching_; }
    void ArrangeOrientation(const Payload& payload);
    // OptionsChanged: a change of hand lays the deck row out again.
    void OptionsChanged(const Payload& payload);
    void SetOfsets();
    void CreateCards();
    void CreateAndLayOutCards();
    Vec2 PilePosition(int pile, int index) const;
    Vec2 DeckPosition(int index) const;
    float DeckRowY() const;

    // Moves: a tapped card, the undo button, the tutorial's next control.
    void CardClicked(const Payload& payload);
    void CombineAndScore(Card* card);
    void Undo();
    void OnClickNextTutorialButton();
    Routine PointSay(ScoreDataPtr scoreData, float x, float y, std::string sayString,
                     float delayTime, int s);
    void TipsClosed(const Payload& payload);
    void TutorialStepChanged(const Payload& payload);
    // In a tutorial hand the clock stays still until the script hands the hand over
    // (PlayTutorial): a closed pause or tips popup does not start it.
    bool ClockHeldByTutorial() const;

    // Records.
    ResponseData GenerateResponse() const;
    MoveEndState GetMoveEndState() const;
    std::vector<std::vector<int>> GetShroudedPiles() const;

    // End of hand.
    bool IsGameOver() const;
    void EndGame(bool isExit);
    void TimeLimitReached(const Payload& payload);
    int ScoreOnGameOver() const;
    // Shows the time bonus (if any) and, after a wait (none after an exit), the results.
    Routine OpenPopup(bool isExit, Award bonus);
    // The hand has ended (a hand ends once; afterwards taps and undo change nothing).
    bool ended() const { return hand_ && hand_->state().ended; }
    // The hand has ended and its results wait to open (the pause before them); and opening
    // them now, for a player who leaves the hand in that pause: its results and its best
    // record are never lost.
    bool ResultsDue() const;
    void ShowResultsNow();

    // What is under way for this hand (cards flying, awards, keys, the lock, banners).
    // NothingInFlight: none of it; the score display then shows the hand's score, and the
    // key counter and the lock show its keys found.
    bool NothingInFlight() const { return work_.Idle() && (!hand_ || hand_->Settled()); }
    const HandWork& work() const { return work_; }
    // The card object that carries the lock (the locked pile's last); none before a deal.
    Card* LockCard() const;
    // Whether the lock shows open (its card unlocked).
    bool LockShownOpen() const;

  private:
    int GameType() const;
    bool IsTutorial() const;
    void Subscribe(bool on);
    void PlaceDeckCountText();
    void PlaceUndoButton();
    Vec2 WorldPositionOf(const Card* card) const;
    // Where a card object is in the hand: its pile (-1 the deck, -2 neither) and whether it is
    // that pile's (or the deck's) top card.
    struct Place {
        int pile = -2;
        bool top = false;
    };
    Place PlaceOf(const Card* card) const;

    // The deal's cards into a new model and onto the card objects; the clock starts.
    void StartHand(const Deal& deal);

    // Showing what the model did.
    void ShowPlayed(const MoveResult& result, Card* card);
    void ShowPileMove(const MoveResult& result, Card* card);
    void ShowUndo(const MoveResult& result);
    void ShowRefused(const MoveResult& result, Card* card);
    void MoveCardToStash(Card* card, bool isDeckCard);
    // The move onto the stash: size and position tweens.
    void FlyToStash(Card* card, float sizeTime, float moveTime);
    void RetargetFlights();
    void DelayedSay(const Award& award, Vec2 at, const std::string& reason, float delay);

    // The clock.
    void StartTicking();
    void Tick(float deltaTime);
    void ShowClockEvents(const std::vector<ClockEvent>& events);
    void CardLanded(const ClockEvent& event);
    void LockOpened(const ClockEvent& event);
    void ShowEnd(const EndResult& end);
    // The lock card after an undo, to agree with the restored key count.
    void ShutLockAfterUndo();
    // The card objects' codes and faces from the model's state (after EditHand).
    void ShowState();
    Vec2 BoardCentre() const;

    int resultsRoutine_ = 0;  // the pause before the results, while it runs
    float deckDrop_ = 0;      // how much lower a tall portrait screen puts the deck row
    std::optional<GameRandomDraws> draws_;
    std::optional<Hand> hand_;
    bool watching_ = false;
    HandWork work_{*this};
    int ticker_ = 0;
};

}  // namespace quorvell
