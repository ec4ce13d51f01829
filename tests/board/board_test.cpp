// The board in the running game scene: deal and layout, moves and scoring, undo, end of hand.
// Hands are rigged by renumbering the dealt card objects, then played through real taps.
#include "board_fixture.h"

namespace quorvell::testing {
namespace {

// In each pile index 0 is the bottom card and index 7 the uncovered one. 7 x 8 pile cards, 49 in
// the deck and 1 on the stash make 106.
TEST_F(BoardTest, DealLaysOutThePilesTheLockAndTheFirstStashCard) {
    Start();
    for (int p = 0; p < 7; ++p) {
        ASSERT_EQ(Pile(p).size(), 8u);
        for (int k = 0; k < 8; ++k) {
            Card* c = Pile(p)[static_cast<size_t>(k)];
            // Cards 4 and 5 lie open although they are covered, and card 6 stays face down. Pile 6
            // differs only at its last card, which is locked and so dealt face down.
            bool up = k == 4 || k == 5 || (k == 7 && p != 6);
            EXPECT_EQ(c->Flipped(), up) << p << "/" << k;
            // Being open does not make a card playable: 4 and 5 are face up yet blocked.
            EXPECT_EQ(c->blocked, !(k == 7 && p != 6)) << p << "/" << k;
            EXPECT_EQ(c->IsKey(), (k == 3 && (p == 0 || p == 2 || p == 4))) << p << "/" << k;
            EXPECT_EQ(c->Locked(), p == 6 && k == 7);
        }
    }
    EXPECT_EQ(board->deckCards.size(), 49u);
    EXPECT_EQ(board->stashedCards.size(), 1u);
    EXPECT_FALSE(board->deckCards.back()->blocked) << "the deck's top card can be tapped";
    EXPECT_EQ(Hud()->deckCountText->text, "49");
    EXPECT_TRUE(host.engine().FindComponent<Timer>()->isPlaying);
}

// The award is 20 times multiplyID + 1. Three moves at step 0 pay 20 each and the fourth, which
// raises the step to 1, pays 40: 60 + 40 = 100.
TEST_F(BoardTest, FourCombinesScoreOneHundredAndADeckDrawResetsTheCombo) {
    Start();
    RigStashTop(Five);
    RigPile(0, {Six});
    RigPile(1, {Seven});
    RigPile(2, {Eight});
    RigPile(3, {Nine});
    for (int p = 0; p < 4; ++p) TapPile(p);  // quick taps: each plays against the moving card
    EXPECT_EQ(S().score.Value(), 100);
    EXPECT_EQ(S().comboindex.Value(), 4);
    EXPECT_EQ(S().multiplyID.Value(), 1);
    Settle();
    TapDeck();
    EXPECT_EQ(S().comboindex.Value(), 0);
    EXPECT_EQ(S().multiplyID.Value(), 0);
    // The draw clears only the running combo; the best combo and the points already earned stay.
    EXPECT_EQ(S().highestCombo, 4);
    EXPECT_EQ(S().score.Value(), 100);
}

// A move is in the model at once, while its card, award and key travel on separately. Each of them
// has to arrive before the board counts as idle.
TEST_F(BoardTest, NothingInFlightOnceEveryCardAwardAndKeyHasLanded) {
    Start();
    EXPECT_TRUE(board->NothingInFlight()) << "a fresh deal";
    RigStashTop(Ace);
    RigPile(0, {Two, Three, Four, Five});
    for (int i = 0; i < 3; ++i) Play(0);
    // The four plays take indices 7, 6, 5 and 4, which leaves the key card at index 3 on top.
    TapPile(0);  // uncovers the key
    EXPECT_FALSE(board->NothingInFlight());
    HandWork::Report r = board->work().Describe();
    EXPECT_EQ(r.cards, (std::vector<int>{Five}));
    EXPECT_EQ(r.keys, (std::vector<int>{1}));
    host.Advance(1.0);
    EXPECT_TRUE(board->work().flights().empty());
    EXPECT_FALSE(board->NothingInFlight()) << "the key is still on its journey";
    host.Advance(6.0);
    EXPECT_TRUE(board->NothingInFlight());
    // The model's score changes with the move and the shown one catches up later, so the two are
    // compared only after everything has landed.
    EXPECT_EQ(ShownScore(), S().score.Value());
}

// Equal ranks do not combine, but an Ace goes on a King because ranks wrap around.
TEST_F(BoardTest, RefusedTapsChangeNothing) {
    Start();
    RigStashTop(King);
    RigPile(0, {King});
    RigPile(1, {Ace});
    TapPile(0);
    EXPECT_EQ(board->stashedCards.size(), 1u);
    EXPECT_FALSE(S().states.has_value()) << "no undo record for a refused tap";
    TapPile(1);
    EXPECT_EQ(board->stashedCards.size(), 2u);
}

// A Five fits on a Four, so rank cannot be the reason for the refusal and only the key count
// decides.
TEST_F(BoardTest, LockedPilePlaysOnlyWithAllThreeKeys) {
    Start();
    RigStashTop(Four);
    RigPile(6, {Five});
    // The locked card shown open, as if the lock had opened with only two keys.
    board->EditHand([](HandState& s) {
        s.uncovered[6] = true;
        s.SetFaceUp(6, 7, true);
        s.keysFound = 2;
    });
    // Called directly instead of tapping, so that the move rule itself is tested and not whether a
    // tap reaches the card.
    board->CombineAndScore(Top(6));
    EXPECT_EQ(board->stashedCards.size(), 1u);
    RigKeysFound(3);
    board->CombineAndScore(Top(6));
    EXPECT_EQ(board->stashedCards.size(), 2u);
}

TEST_F(BoardTest, ClearingAPileCountsItAndPaysTheMultipliedAward) {
    Start();
    // Recording starts after the deal, so only notifications sent by the moves below are kept.
    auto& piles = Record(NotificationType::UpdateLockText);
    RigStashTop(Ace);
    RigPile(1, {Two, Three, Four, Five, Six, Seven, Eight, Nine});
    for (int i = 0; i < 8; ++i) Play(1);
    EXPECT_TRUE(Pile(1).empty());
    EXPECT_EQ(S().numberOfPilesRemoved, 1);
    // 20 x 3, 40 x 3 (step 1 from combo 4), 60 x 2 (step 2 from combo 7), pile 60 x 3.
    EXPECT_EQ(S().score.Value(), 60 + 120 + 120 + 180);
    EXPECT_TRUE(piles.values.empty()) << "no key in pile 1";
}

// The payload is the number of keys still missing, 3 - keysFound, whichever pile gives up its key
// first. The rigged chain runs from Two to King across piles 4, 0 and 2 in that order.
TEST_F(BoardTest, KeysFoundInAnyPileOrderCountDownTheLock) {
    Start();
    auto& lock = Record(NotificationType::UpdateLockText);
    RigStashTop(Ace);
    RigPile(4, {Two, Three, Four, Five});
    RigPile(0, {Six, Seven, Eight, Nine});
    RigPile(2, {10, 11, 12, King});
    for (int p : {4, 0, 2})
        for (int i = 0; i < 4; ++i) Play(p);
    EXPECT_EQ(lock.values, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(S().keysFound, 3);
    // Only 0.2 s have passed since the third key was found, so the open cards are revealed without
    // waiting for its journey to finish.
    auto shrouded = board->GetShroudedPiles();
    EXPECT_NE(shrouded[6][4], -1) << "the locked pile shows its open cards after the third key";
}

TEST_F(BoardTest, UndoTakesBackTheLastMoveOnceWithItsScore) {
    Start();
    auto* view = board->gameObject().GetComponent<UndoController>();
    // With no move recorded, the call must not use up the hand's single undo.
    board->Undo();
    EXPECT_EQ(S().undos, 1) << "nothing to undo before the first move";
    EXPECT_EQ(view->undoImage->sprite, view->undoSprite);

    RigStashTop(Ace);
    RigPile(0, {Two, Three});
    Play(0);
    RigPile(1, {King});
    TapPile(1);  // refused: a king on a two
    // The refused King must leave the last move alone: lastCard is still the Two, and the undo
    // below takes back that card.
    Card* moved = board->lastCard;
    board->Undo();
    EXPECT_EQ(S().score.Value(), 0);
    EXPECT_EQ(Top(0), moved);
    EXPECT_FALSE(Pile(0)[6]->Flipped()) << "the uncovered card is turned face down again";
    EXPECT_EQ(board->stashedCards.size(), 1u);
    EXPECT_EQ(view->undoImage->sprite, view->undoDisableSprite);
    Play(0);
    board->Undo();
    EXPECT_EQ(board->stashedCards.size(), 2u) << "one undo per hand";
}

// The draw leaves 48 cards, so the returned card is the 49th again and belongs at index 48.
TEST_F(BoardTest, UndoOfADeckDrawPutsTheCardBackFaceDownWithTheCount) {
    Start();
    Card* top = board->deckCards.back();
    TapDeck();
    Settle();
    EXPECT_EQ(Hud()->deckCountText->text, "48");
    board->Undo();
    EXPECT_EQ(board->deckCards.back(), top);
    EXPECT_FALSE(top->Flipped());
    EXPECT_FALSE(top->blocked);
    EXPECT_EQ(top->rect().anchoredPosition, board->DeckPosition(48));
    EXPECT_EQ(Hud()->deckCountText->text, "49");
    EXPECT_EQ(S().comboindex.Value(), 0);
    // This card was on top while the drawn one was away, so the undo has to block it again.
    EXPECT_TRUE(board->deckCards[47]->blocked) << "only the top deck card can be tapped";
}

// Undo also announces the lock count: 3 - 1 = 2 when the key is found, then 3 again when it is
// taken back.
TEST_F(BoardTest, UndoAfterAKeyFindsItAgain) {
    Start();
    auto& lock = Record(NotificationType::UpdateLockText);
    RigStashTop(Ace);
    RigPile(0, {Two, Three, Four, Five});
    for (int i = 0; i < 4; ++i) Play(0);
    EXPECT_EQ(S().keysFound, 1);
    board->Undo();
    EXPECT_EQ(S().keysFound, 0);
    EXPECT_EQ(lock.values, (std::vector<int>{2, 3}));
}

// No time passes between the tap and the undo. A landing left active would later move the card to
// the stash or turn the card beneath it.
TEST_F(BoardTest, UndoWhileTheCardStillMovesPutsItBackAndCancelsTheLanding) {
    Start();
    RigStashTop(Ace);
    RigPile(0, {Two});
    Card* card = Top(0);
    Vec2 home = card->rect().anchoredPosition;
    TapPile(0);
    board->Undo();  // the card is on its way
    Settle();
    EXPECT_EQ(card->rect().anchoredPosition, home);
    EXPECT_EQ(Top(0), card);
    EXPECT_FALSE(Pile(0)[6]->Flipped()) << "the landing did not turn the card under it";
    EXPECT_FALSE(board->ended());
}

TEST_F(BoardTest, TurningTheScreenMidFlightSendsTheCardToTheNewStash) {
    Start();
    Card* top = board->deckCards.back();
    TapDeck();
    host.engine().SetScreenSize(1920, 1080);
    // One frame lets the board notice the new size and lay itself out again.
    host.Frames(1);
    ASSERT_FALSE(board->isPortrait);
    Settle();
    // The expected place is read after the turn, so a card still heading for its portrait target
    // would fail here.
    EXPECT_EQ(top->rect().anchoredPosition, (Vec2{board->stackPositionX, board->DeckRowY()}));
    EXPECT_EQ(board->stashedCards.back(), top);
}

TEST_F(BoardTest, TutorialIgnoresUndoBeforeStepTwenty) {
    Start(GT::Tutorial);
    auto* tutorial = host.engine().FindComponent<Tutorial>();
    ASSERT_GE(tutorial->tutorialStep, 1) << "the first stash card showed step 0";
    // The counter runs one ahead of the step on screen. It is set in the tutorial object and in
    // the hand's state so that the two agree.
    tutorial->tutorialStep = 5;  // step 4 on screen: play pile 0
    board->EditHand([](HandState& s) { s.tutorialStep = 5; });
    TapPile(0);
    EXPECT_EQ(board->stashedCards.size(), 2u);
    board->Undo();
    EXPECT_EQ(board->stashedCards.size(), 2u);
    EXPECT_FALSE(host.engine().FindComponent<Timer>()->isPlaying)
        << "a tutorial hand deals without the clock";
}

TEST_F(BoardTest, EmptyDeckEndsTheHandOnlyWhenNoFaceUpTopCombines) {
    Start();
    // The bound of 49 stops the loop even if a tap draws nothing.
    for (int i = 0; i < 49 && !board->ended(); ++i) {
        TapDeck();
        Settle(0.2);  // a card still leaving the deck covers the next one
    }
    ASSERT_TRUE(board->deckCards.empty());
    Settle();
    RigStashTop(Five);
    for (int p = 0; p < 6; ++p) RigPile(p, {King});
    RigPile(3, {Six});
    // IsGameOver is asked directly, so the answer depends on the rigged cards: a Six fits on the
    // Five, a King does not. Pile 6 is left as dealt, with its lock shut.
    EXPECT_FALSE(board->IsGameOver());
    RigPile(3, {King});
    EXPECT_TRUE(board->IsGameOver()) << "the face-down locked card does not count";
}

TEST_F(BoardTest, TimeOutEndsWithoutBonusAndOpensTheResultsAfterTheWait) {
    Start();
    Timer* timer = host.engine().FindComponent<Timer>();
    timer->SetTimerTime(0);
    host.Frames(1);
    EXPECT_TRUE(board->ended());
    // Read after the end, so any bonus paid during the wait would show as a difference.
    int score = S().score.Value();
    host.Advance(3.0);
    EXPECT_FALSE(PopupShown("GameOver"));
    // Together the two waits place the opening of the results between 3.0 and 3.15 s after the
    // end.
    host.Advance(0.15);
    EXPECT_TRUE(PopupShown("GameOver"));
    EXPECT_EQ(S().score.Value(), score);
}

// The second EndGame must neither score again nor leave another wait running, which the count of
// running routines confirms.
TEST_F(BoardTest, AHandEndsOnceAndThenIgnoresTapsAndUndo) {
    Start();
    TapDeck();
    Settle();
    board->EndGame(false);
    int score = S().score.Value();
    size_t stash = board->stashedCards.size();
    board->EndGame(false);
    TapDeck();
    board->Undo();
    host.Advance(3.5);
    EXPECT_EQ(S().score.Value(), score);
    EXPECT_EQ(board->stashedCards.size(), stash);
    EXPECT_EQ(host.engine().routines().running(), 0u);
    EXPECT_TRUE(PopupShown("GameOver"));
}

// Passing true skips the three-second wait, but the popup still opens from the next frame and not
// from within EndGame.
TEST_F(BoardTest, ExitFromPauseOpensTheResultsNextFrameWithoutBonus) {
    Start();
    board->EndGame(true);
    EXPECT_FALSE(PopupShown("GameOver")) << "not inside the call";
    host.Frames(1);
    EXPECT_TRUE(PopupShown("GameOver"));
    EXPECT_EQ(S().score.Value(), 0);
}

TEST_F(BoardTest, ClearingTheBoardPaysBothAwardsAndTheTimeBonus) {
    Start();
    // One long ascending chain through every pile, the locked one last.
    RigStashTop(King);
    int rank = 0;
    // Yields 1 to 13 and starts over, so the first Ace fits on the stashed King. Pile 0 gets 1 to
    // 8, pile 1 gets 9 to 13 and then 1 to 3.
    auto next = [&] { return rank++ % 13 + 1; };
    for (int p = 0; p < 7; ++p) {
        std::vector<int> codes;
        for (int i = 0; i < 8; ++i) codes.push_back(next());
        RigPile(p, codes);
    }
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 8; ++i) Play(p);
    host.Advance(10);  // the keys' journeys open the lock
    ASSERT_FALSE(Top(6)->Locked());
    // 48 cards have been played by now, so the chain goes on at 48 % 13 + 1 = 10 and ends on a
    // Four.
    for (int i = 0; i < 8; ++i) Play(6);
    EXPECT_EQ(S().numberOfPilesRemoved, 7);
    EXPECT_TRUE(board->ended());
    EXPECT_GT(S().score.Value(), 0);
    host.Advance(3.2);
    EXPECT_TRUE(PopupShown("GameOver"));
}

TEST_F(BoardTest, SecondHandReusesTheCardObjects) {
    Start();
    size_t before = host.engine().FindComponents<Card>(true).size();
    EXPECT_EQ(before, 106u);
    // Opens another hand in the same scene without launching it again; the 106 cards must be dealt
    // anew, not created a second time.
    Open(GT::SinglePlay);
    EXPECT_EQ(host.engine().FindComponents<Card>(true).size(), before);
    EXPECT_EQ(board->deckCards.size(), 49u);
    EXPECT_EQ(S().score.Value(), 0);
}

// The shift is 3 for every full three cards below 49: index 46 gives 3 / 3 = 1 step, and index 0
// gives 49 / 3 = 16 steps, or 48.
TEST_F(BoardTest, DeckStackStepsLeftEveryThreeCards) {
    Start();
    float x = board->deckPositionX;
    for (int k : {49, 48, 47}) EXPECT_FLOAT_EQ(board->DeckPosition(k).x, x) << k;
    for (int k : {46, 45, 44}) EXPECT_FLOAT_EQ(board->DeckPosition(k).x, x - 3) << k;
    EXPECT_FLOAT_EQ(board->DeckPosition(0).x, x - 48);
}

struct SizeCase {
    int width, height;
    float cardWidth;
};
// A suite of its own, so the size cases reuse the fixture's helpers without repeating the other
// board tests for each size.
class BoardSizeTest : public BoardTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BoardSizeTest, AspectChoosesThePileCardSize) {
    Start(GT::SinglePlay, GetParam().width, GetParam().height);
    EXPECT_FLOAT_EQ(board->cardWidth, GetParam().cardWidth);
    // Checks the card object as well as the board's number, since a width that was chosen but not
    // applied would pass the line above.
    EXPECT_FLOAT_EQ(Top(0)->rect().Size().x, GetParam().cardWidth);
}

// Width over height decides, and only in portrait: 0.7 still gives 130 and 0.71 gives 178. The
// square has a ratio of 1 yet expects 130, so it counts as landscape.
INSTANTIATE_TEST_SUITE_P(Boundaries, BoardSizeTest,
                         ::testing::Values(SizeCase{700, 1000, 130},   // portrait, exactly 0.7
                                           SizeCase{710, 1000, 178},   // portrait, 0.71
                                           SizeCase{1400, 1000, 130},  // landscape: always
                                           SizeCase{1000, 1000, 130}, SizeCase{1080, 1920, 130}));

}  // namespace
}  // namespace quorvell::testing
