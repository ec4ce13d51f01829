// The hint control of a practice hand: offered there only, pointing at a card the hand takes,
// and gone with the next move.
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/hint_control.h"
#include "flow/tournament_manager.h"
#include "flow_fixture.h"
#include "hud/card.h"
#include "sim/scenario.h"

namespace quorvell {
namespace {

// Drives the hint by presses and frames: each test opens a hand from the launched game scene, asks
// for a hint, then checks both what the control reports and what the board shows. The board and
// the control are looked up anew at each call, so no test keeps a pointer to either across a
// change of screen.
class HintTest : public FlowTest {
  protected:
    void SetUp() override {
        host.settings().SetInt("tutorial", 1);
        LaunchGame();
    }
    QuorvellSolitaire& Board() { return *engine().FindComponent<QuorvellSolitaire>(); }
    HintControl& Hint() { return *engine().FindComponent<HintControl>(); }
    // Asks and waits for the pointer.
    Card* AskForHint() {
        Press("HintButton");
        // The cap of 600 frames makes a search that never ends fail the test instead of hanging
        // it.
        for (int frame = 0; frame < 600 && Hint().searching(); ++frame) host.Frames(1);
        return Hint().pointed();
    }
};

TEST_F(HintTest, APracticeHandsHintPointsAtACardItTakesUntilTheNextMove) {
    Press("PracticeButton");
    host.Advance(1);
    ASSERT_TRUE(Shown("HintButton"));
    Card* card = AskForHint();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->hintIndicator->activeSelf());
    // A top card the hand takes now: a pile's or the deck's.
    const Move move = card->pileID < 0 ? Move::OnDeck() : Move::OnPile(card->pileID);
    EXPECT_EQ(Board().hand().Check(move), Refusal::None);
    // A deck card has a negative pileID, which is no index into the piles.
    if (card->pileID >= 0) {
        EXPECT_EQ(Board().cards->at(static_cast<size_t>(card->pileID)).back(), card);
    }

    host.TapWorld(sim::TapPoint(*card));
    host.Frames(1);
    EXPECT_EQ(Hint().pointed(), nullptr);
    EXPECT_FALSE(card->hintIndicator->activeSelf());
}

TEST_F(HintTest, AMoveWhileItSearchesDropsTheSearch) {
    Press("PracticeButton");
    host.Advance(1);
    Press("HintButton");
    // Without a search still running here, the tap below would prove nothing about dropping one.
    ASSERT_TRUE(Hint().searching());
    host.TapWorld(sim::TapPoint(*Board().deckCards.back()));
    host.Frames(1);
    EXPECT_FALSE(Hint().searching());
    // Time enough for a late result to show itself as a pointed card.
    host.Advance(3);
    EXPECT_EQ(Hint().pointed(), nullptr);
}

TEST_F(HintTest, NoHintInAMatchOrTheTutorial) {
    TournamentManager::LaunchLobby();
    BeginMatch({true, 1.0f}, 0.2f);
    host.Advance(1);
    ASSERT_EQ(Screen(), "GameScreen");
    EXPECT_FALSE(Shown("HintButton"));
    // Called directly, since the control must refuse by itself and not only by its button being
    // hidden.
    Hint().Ask();
    host.Advance(2);
    EXPECT_FALSE(Hint().searching());
    EXPECT_EQ(Hint().pointed(), nullptr);

    screens().gameType = Constants::GameType::Tutorial;
    screens().OpenGameScreen(screens().LastScreen);
    host.Advance(1);
    EXPECT_FALSE(Shown("HintButton"));
    EXPECT_FALSE(Hint().Offered());
}

}  // namespace
}  // namespace quorvell
