// What a hand has under way between moves: the end decided only once nothing flies, the lock's
// award before the record, the deck after the last pile card, taps through a flying card, the
// floating points' starting places, the tutorial's first tap, and leaving a hand at any moment
// of a key's journey.
#include <random>
#include <sstream>

#include "board_fixture.h"
#include "hud/founded_key.h"
#include "hud/say_point.h"
#include "hud/score_animation_controller.h"

namespace quorvell::testing {
namespace {

class HandStateTest : public BoardTest {
  protected:
    // Draws the whole deck, letting each card leave before the next tap.
    void EmptyTheDeck() {
        while (!board->deckCards.empty() && !board->ended()) {
            TapDeck();
            Settle(0.2);
        }
        Settle();
    }
    void RigAllTops(int code) {
        for (int p = 0; p < 6; ++p) RigPile(p, {code});
    }
    // Two keys counted as found; pile 4 rigged so that its fourth card from the top uncovers
    // the third key, the card then uncovered being `under`.
    void RigThirdKey(int under) {
        RigKeysFound(2);
        RigStashTop(Ace);
        RigPile(4, {Two, Three, Four, Five, under});
        for (int i = 0; i < 3; ++i) Play(4);
    }
    // One ascending chain through every pile; plays all but the locked pile's last card.
    void PlayToTheLastCard() {
        RigStashTop(King);
        int rank = 0;
        for (int p = 0; p < 7; ++p) {
            std::vector<int> codes;
            for (int i = 0; i < 8; ++i) codes.push_back(rank++ % 13 + 1);
            RigPile(p, codes);
        }
        for (int p = 0; p < 6; ++p)
            for (int i = 0; i < 8; ++i) Play(p);
        host.Advance(10);  // the keys' journeys open the lock
        for (int i = 0; i < 7; ++i) Play(6);
    }
    // The floating text now carrying an award of `points`, or nullptr.
    const SayPoint* TextOf(int points) {
        auto* says = host.engine().FindComponent<ScoreAnimationController>();
        for (auto* pool : {&says->sayAnimations, &says->keySayAnimations})
            for (auto& object : *pool)
                if (auto* say = object->GetComponent<SayPoint>();
                    say->award() && say->award()->score == points)
                    return say;
        return nullptr;
    }
    void Press(const std::string& control) {
        std::ostringstream out;
        sim::RunCommand(host, "press", sim::Json{{"press", control}}, {}, out);
    }
};

TEST_F(HandStateTest, TwoQuickTapsOnAnEmptyDeckWaitForBothCardsBeforeEndingTheHand) {
    Start();
    EmptyTheDeck();
    ASSERT_FALSE(board->ended());
    RigStashTop(Five);
    RigAllTops(King);
    RigPile(0, {Six, King});
    RigPile(1, {Seven, Eight});  // the Eight shows once the Seven has left
    TapPile(0);
    TapPile(1);  // before the Six lands
    Settle(0.5);
    EXPECT_FALSE(board->ended()) << "the Eight plays on the Seven";
    EXPECT_TRUE(Top(1)->Flipped());
    Play(1);
    Settle();
    EXPECT_TRUE(board->ended()) << "now nothing is left";
}

TEST_F(HandStateTest, TheThirdKeysMoveOnAnEmptyDeckWaitsForTheLockToOpen) {
    for (bool lockedCardCombines : {true, false}) {
        Start();
        EmptyTheDeck();
        RigAllTops(King);
        RigPile(6, {lockedCardCombines ? Six : King});
        RigThirdKey(King);
        TapPile(4);  // the Five finds the third key
        Settle(0.5);
        EXPECT_FALSE(board->ended()) << "the lock is still to open";
        host.Advance(6);
        ASSERT_FALSE(Top(6)->Locked());
        EXPECT_EQ(board->ended(), !lockedCardCombines) << lockedCardCombines;
        if (lockedCardCombines) {
            Play(6);
            EXPECT_EQ(StashTop()->Number(), Six);
        }
    }
}

TEST_F(HandStateTest, TheDeckTakesNoTapOnceTheLastPileCardIsPlayed) {
    Start();
    PlayToTheLastCard();
    const size_t deck = board->deckCards.size();
    TapPile(6);  // the last pile card
    EXPECT_TRUE(board->deckCards.back()->blocked);
    board->CombineAndScore(board->deckCards.back());  // even a tap that gets through
    EXPECT_EQ(board->deckCards.size(), deck);
    Settle();
    EXPECT_TRUE(board->ended());
}

TEST_F(HandStateTest, ALockStillOpeningAtTheEndPaysBeforeTheRecordAndNothingChangesAfter) {
    for (bool timeOut : {false, true}) {
        SCOPED_TRACE(timeOut ? "time-out" : "exit");
        Start();
        RigThirdKey(King);
        TapPile(4);
        const int beforeEnd = S().score.Value();
        // The end, before the lock has opened.
        if (timeOut) {
            host.engine().FindComponent<Timer>()->SetTimerTime(0);
            host.Frames(1);
        } else {
            board->EndGame(true);
        }
        ASSERT_TRUE(board->ended());
        EXPECT_EQ(S().score.Value(), beforeEnd + 50 * (S().multiplyID.Value() + 1))
            << "the unlock award is in the score";
        host.Advance(timeOut ? 3.2 : 0.02);
        ASSERT_TRUE(PopupShown("GameOver"));
        const int recorded = board->GenerateResponse().moveEndState.score;
        host.Advance(8);  // the lock finishes opening behind the results
        EXPECT_FALSE(Top(6)->Locked());
        EXPECT_TRUE(Top(6)->blocked) << "an ended hand's cards stay unplayable";
        EXPECT_EQ(S().score.Value(), recorded);
        EXPECT_TRUE(board->NothingInFlight());
        EXPECT_EQ(ShownScore(), recorded);
    }
}

TEST_F(HandStateTest, UndoWithAwardsInTheAirBringsTheDisplayToTheRestoredScore) {
    struct Case {
        const char* what;
        int earlierMoves;  // pile moves before the undone one
        double undoAfter;  // seconds after the undone move
    } cases[] = {
        {"at once", 3, 0},         {"text mid-flight", 3, 0.4},    {"text fading", 3, 0.8},
        {"after landing", 3, 1.5}, {"a deck draw undone", 0, 0.3},
    };
    for (auto& c : cases) {
        Start();
        RigStashTop(Ace);
        RigPile(1, {Two, Three, Four, Five});
        RigPile(0, {Six});
        for (int i = 0; i < c.earlierMoves; ++i) {
            TapPile(1);
            Settle(0.2);  // the points of earlier moves are still in the air
        }
        if (c.earlierMoves == 0)
            TapDeck();
        else
            TapPile(1);
        host.Advance(c.undoAfter);
        board->Undo();
        host.Advance(5);
        EXPECT_TRUE(board->NothingInFlight()) << c.what;
        EXPECT_EQ(ShownScore(), S().score.Value()) << c.what;
    }
}

// Undo of the third key's move at any moment of its journey and of the lock's opening: the
// lock, its text, the counter and the gate agree with two keys, and finding the key again
// ends where the hand would have been without the undo.
TEST_F(HandStateTest, UndoingTheThirdKeyAtAnyMomentShutsTheLockAndFindingItAgainPaysOnce) {
    Start();
    RigThirdKey(King);
    TapPile(4);
    host.Advance(8);
    const int withoutUndo = S().score.Value();
    ASSERT_FALSE(Top(6)->Locked());
    for (double at = 0; at < 6.5; at += 0.4) {
        SCOPED_TRACE(::testing::Message() << "undo " << at << " s after the third key");
        Start();
        RigThirdKey(King);
        TapPile(4);
        host.Advance(at);
        board->Undo();
        host.Advance(8);
        Card* lock = Top(6);
        EXPECT_EQ(S().keysFound, 2);
        EXPECT_TRUE(lock->Locked() && !lock->Flipped() && lock->blocked);
        EXPECT_EQ(lock->keyCountText->text, "1");
        EXPECT_EQ(Hud()->foundedKey->keyFoundText->text, "2/3");
        EXPECT_TRUE(board->NothingInFlight());
        EXPECT_EQ(ShownScore(), S().score.Value());
        board->CombineAndScore(lock);
        EXPECT_EQ(Top(6), lock) << "the gate is shut";

        TapPile(4);  // the key again
        host.Advance(8);
        EXPECT_FALSE(Top(6)->Locked());
        EXPECT_EQ(S().score.Value(), withoutUndo);
        EXPECT_EQ(ShownScore(), withoutUndo);
        if (HasFailure()) return;
    }
}

TEST_F(HandStateTest, AFlyingCardLetsTapsThroughToTheDeck) {
    Start();
    const size_t deck = board->deckCards.size();
    for (int i = 0; i < 3; ++i) TapDeck();  // one frame apart: each drawn card still flies
    EXPECT_EQ(board->deckCards.size(), deck - 3);
    Settle();
    EXPECT_TRUE(board->NothingInFlight());
}

TEST_F(HandStateTest, PileAndBonusPointsRiseFromThePileAndTheMiddleOfTheBoard) {
    Start();
    PlayToTheLastCard();
    const Vec2 pileAt = Top(6)->rect().WorldPosition().xy();
    TapPile(6);  // clears the pile and the board
    const int pilePoints = 60 * (S().multiplyID.Value() + 1);
    host.Advance(1.02);  // the pile award has just left
    const SayPoint* pileText = TextOf(pilePoints);
    ASSERT_NE(pileText, nullptr);
    const Vec2 scale = pileText->rect().WorldScale();
    const Vec2 textAt = pileText->sayText->rect().WorldPosition().xy();
    EXPECT_NEAR(textAt.x, pileAt.x + 65 * scale.x, 40 * scale.x) << "from the cleared pile";
    EXPECT_NEAR(textAt.y, pileAt.y - 81 * scale.y, 40 * scale.y);

    ASSERT_TRUE(board->ended());
    const int bonus = board->ScoreOnGameOver();
    ASSERT_GT(bonus, 0);
    host.Advance(1.1);  // the bonus leaves 2 s after the end
    const SayPoint* bonusText = TextOf(bonus);
    ASSERT_NE(bonusText, nullptr);
    const Vec2 middle = bonusText->sayText->rect().WorldPosition().xy();
    const Vec2 screen = host.engine().screenSize();
    EXPECT_NEAR(middle.x, screen.x * 0.5f, screen.x * 0.1f) << "from the middle of the board";
    EXPECT_GT(middle.y, board->deckCards.front()->rect().WorldPosition().y) << "above the deck row";
    EXPECT_LT(middle.y, screen.y * 0.75f) << "below the top of the piles";
}

TEST_F(HandStateTest, ATutorialTapBeforeTheFirstStepIsIgnoredSilently) {
    sim::LaunchOptions o;
    o.date = LocalClock::Parse("2026-12-29T10:15:00+01:00");
    sim::LaunchGameScene(host, o);
    board = sim::OpenHand(host, GT::Tutorial);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(host.engine().FindComponent<Tutorial>()->tutorialStep, 0);
    TapPile(0);  // the first stash card has not landed yet
    EXPECT_EQ(board->stashedCards.size(), 1u);
    EXPECT_TRUE(host.engine().log().errors().empty());
}

// Back at any moment of the third key's journey, then a new hand: it starts clean. Every
// third round the game screen is opened again while it shows instead (as a match does).
TEST_F(HandStateTest, LeavingAtAnyMomentOfAKeysJourneyStartsTheNextHandClean) {
    std::mt19937 random(9);
    std::uniform_real_distribution<double> jitter(0, 0.1), away(0, 0.6);
    int round = 0;
    for (double at = 0; at < 5.5; at += 0.25, ++round) {
        const double leaveAfter = at + jitter(random), awayFor = away(random);
        const bool reopen = round % 3 == 2;
        SCOPED_TRACE(::testing::Message() << (reopen ? "Reopened " : "Back ") << leaveAfter
                                          << " s after the third key, " << awayFor << " s away");
        host.settings().SetInt("tutorial", 1);  // the main screen offers practice from then on
        Start();
        RigThirdKey(King);
        TapPile(4);
        host.Advance(leaveAfter);
        if (reopen) {
            sim::OpenHand(host, GT::SinglePlay);
        } else {
            Press("BackButton");
            host.Advance(awayFor);
            Press("PracticeButton");
        }
        board = host.engine().FindComponent<QuorvellSolitaire>();
        ASSERT_NE(board, nullptr);
        host.Advance(6);

        EXPECT_TRUE(board->NothingInFlight());
        EXPECT_EQ(S().score.Value(), 0);
        EXPECT_EQ(S().keysFound, 0);
        EXPECT_EQ(ShownScore(), 0);
        EXPECT_EQ(Hud()->foundedKey->keyFoundText->text, "0/3");
        Card* lock = Top(6);
        EXPECT_TRUE(lock->Locked() && !lock->Flipped() && lock->blocked);
        EXPECT_EQ(lock->keyCountText->text, "3");
        ASSERT_EQ(board->deckCards.size(), 49u);
        ASSERT_EQ(board->stashedCards.size(), 1u);
        for (int p = 0; p < 7; ++p)
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(Pile(p)[size_t(k)]->rect().anchoredPosition, board->PilePosition(p, k));
        for (size_t k = 0; k < 49; ++k)
            EXPECT_EQ(board->deckCards[k]->rect().anchoredPosition,
                      board->DeckPosition(static_cast<int>(k)));
        EXPECT_EQ(StashTop()->rect().anchoredPosition,
                  (Vec2{board->stackPositionX, board->DeckRowY()}));
        EXPECT_TRUE(host.engine().log().errors().empty());
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace quorvell::testing
