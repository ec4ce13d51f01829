// What a touch player is told without words, on the headless host: a refused card shakes and
// costs nothing, a pressed control shows pressed, the Escape key does what "back" means on
// what is showing, and a hand that ends by itself says how before the results open.

#include <gtest/gtest.h>

#include <string>

#include "hud/card.h"
#include "hud/card_shake.h"
#include "hud/end_of_hand_banner.h"
#include "hud/timer.h"
#include "platform/graphics.h"
#include "platform/input_seam.h"
#include "rules/rules.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/hand.h"

namespace quorvell::sim {
namespace {

using GT = Constants::GameType;

// Works through the host's input and clock: a test taps, presses a key or turns the screen, lets
// time pass, and then reads the components. Nothing moves until the host is advanced, so each wait
// decides which moment a check sees.
class FeedbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LaunchGameScene(host, {1080, 1920, 5, 10, std::nullopt, 1, std::nullopt});
    }
    // The wait matters to RefusedCard, which reads the last stashed card and needs the stash not
    // to be empty.
    QuorvellSolitaire* Hand() {
        QuorvellSolitaire* board = OpenHand(host, GT::SinglePlay);
        host.Advance(1.5);  // the deal's first stash card has landed
        return board;
    }
    // The uncovered card of the first pile that does not combine with the stash, or null.
    Card* RefusedCard(QuorvellSolitaire& board) {
        const Card* stash = board.stashedCards.back();
        for (auto& pile : *board.cards) {
            Card* top = pile.empty() ? nullptr : pile.back();
            // Empty piles and blocked tops are passed over, so null means that no open card of
            // this deal would be refused.
            if (top && !top->blocked &&
                !Combines(stash->cardValue, stash->isJoker, top->cardValue, top->isJoker))
                return top;
        }
        return nullptr;
    }
    // Goes through the host's input at the centre of the object instead of calling its handler, so
    // the whole path of a tap is tested.
    void Tap(const GameObject& o) {
        const Rect r = o.rect().WorldRect();
        host.TapWorld({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Only active objects are visited, so a closed or hidden one gives null. The walk does not
    // stop at a match; the test on found keeps the first.
    GameObject* Shown(const std::string& name) {
        GameObject* found = nullptr;
        host.engine().ForEachActive([&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    // The frames after the key let the popup open or close before the caller looks.
    void Escape() {
        host.engine().input().Key("Escape");
        host.Frames(2);
    }

    Host host;
};

TEST_F(FeedbackTest, ARefusedCardShakesAtNoCostAndComesBackToRest) {
    QuorvellSolitaire* board = Hand();
    ASSERT_NE(board, nullptr);
    Card* card = RefusedCard(*board);
    ASSERT_NE(card, nullptr) << "this deal has no refused card";
    // Taken before the tap, because the shake moves this same position.
    const Vec2 rest = card->rect().anchoredPosition;
    const int score = board->state().score.Value(), undos = board->state().undos;
    Tap(card->gameObject());
    auto* shake = card->gameObject().GetComponent<CardShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->shaking());
    float widest = 0;
    // The card swings to both sides and may be near its rest in any single frame, so the widest
    // distance over twelve frames is kept. The height must not change in any of them.
    for (int i = 0; i < 12; ++i) {
        host.Frames(1);
        widest = std::max(widest, std::abs(card->rect().anchoredPosition.x - rest.x));
        EXPECT_FLOAT_EQ(card->rect().anchoredPosition.y, rest.y);
    }
    EXPECT_GT(widest, 2.f) << "the shake shows";
    EXPECT_LE(widest, CardShake::kAmplitude);
    // A full duration on top of the frames already run, so the shake is over by now.
    host.Advance(CardShake::kDuration);
    EXPECT_FALSE(shake->shaking());
    // Compared exactly: the card must return to its place, not merely near it.
    EXPECT_EQ(card->rect().anchoredPosition, rest);
    EXPECT_EQ(board->state().score.Value(), score);
    EXPECT_EQ(board->state().undos, undos);
}

TEST_F(FeedbackTest, ANewDealOrATurnEndsAShakeWhereTheCardIsPlaced) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn ? "turn" : "new deal");
        QuorvellSolitaire* board = Hand();
        Card* card = RefusedCard(*board);
        ASSERT_NE(card, nullptr);
        Tap(card->gameObject());
        // Leaves the shake under way when the turn or the new deal comes.
        host.Frames(3);
        if (turn) {
            host.engine().input().Resize(1920, 1080);
        } else {
            OpenHand(host, GT::SinglePlay);
        }
        host.Frames(1);
        EXPECT_FALSE(card->gameObject().GetComponent<CardShake>()->shaking());
        // After a new deal the card may lie blocked, and then its position is not checked. After a
        // turn it is checked in either case.
        if (!card->blocked || turn) {
            EXPECT_EQ(card->rect().anchoredPosition, card->CardPosition());
        }
        if (turn) {
            host.engine().input().Resize(1080, 1920);
            host.Frames(1);
        }
    }
}

TEST_F(FeedbackTest, APressedControlShowsPressedUntilShortlyAfterItsRelease) {
    Hand();
    GameObject* pause = Shown("PauseButton");
    ASSERT_NE(pause, nullptr);
    auto* button = pause->GetComponent<Button>();
    const Rect r = pause->rect().WorldRect();
    const Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    // Pointer takes host coordinates while the rectangle is in world ones, so the point is
    // converted first.
    const Vec2 host_point = host.engine().input().HostPoint(middle);
    // Press and release are sent apart, unlike a tap, so that the held state can be seen between
    // them.
    host.Pointer(PointerPhase::Down, 0, host_point.x, host_point.y);
    host.Frames(1);
    EXPECT_TRUE(button->ShowsPressed()) << "held";
    host.Pointer(PointerPhase::Up, 0, host_point.x, host_point.y);
    host.Frames(1);
    EXPECT_TRUE(button->ShowsPressed()) << "just released: a quick tap still shows";
    // The extra 0.05 s carries the clock clearly past the time the pressed look lingers.
    host.Advance(Selectable::kPressedLinger + 0.05);
    EXPECT_FALSE(button->ShowsPressed());
}

TEST_F(FeedbackTest, EscapeClosesTheTopPopupPausesAHandAndAsksToLeaveTheMainScreen) {
    // Main screen: "leave the game?"; Escape again answers no.
    host.Frames(2);
    Escape();
    EXPECT_NE(Shown("ExitGame"), nullptr);
    // The same key now meets an open popup and closes it, leaving the main screen in place.
    Escape();
    EXPECT_EQ(Shown("ExitGame"), nullptr);
    EXPECT_EQ(ScreenManager::instance()->LastScreenName, "MainScreen");

    // A hand: the pause popup; Escape again closes it through its own close control.
    Hand();
    Escape();
    ASSERT_NE(Shown("Pause"), nullptr);
    Escape();
    EXPECT_EQ(Shown("Pause"), nullptr);
    // Pausing and resuming must not count as a change of screen.
    EXPECT_EQ(ScreenManager::instance()->LastScreenName, "GameScreen");

    // Other keys do nothing.
    host.engine().input().Key("a");
    host.Frames(2);
    EXPECT_EQ(Shown("Pause"), nullptr);
}

TEST_F(FeedbackTest, TimeUpShowsItsMomentAndItIsGoneBeforeTheResults) {
    Hand();
    Timer* timer = host.engine().FindComponent<Timer>();
    auto* banner = host.engine().FindComponent<EndOfHandBanner>();
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->showing());
    // With half a second left, the one-second advance passes the end of the hand and stops while
    // the banner is still up.
    timer->SetTimerTime(0.5f);
    host.Advance(1);
    ASSERT_TRUE(banner->showing());
    EXPECT_EQ(banner->text->text, "TIME'S UP!");
    EXPECT_EQ(Shown("GameOver"), nullptr) << "the moment comes first";
    // Long enough for the banner to go and the results to open after it.
    host.Advance(3);
    EXPECT_FALSE(banner->showing());
    EXPECT_NE(Shown("GameOver"), nullptr);
    // A new hand starts without it.
    OpenHand(host, GT::SinglePlay);
    host.Frames(2);
    EXPECT_FALSE(banner->showing());
}

}  // namespace
}  // namespace quorvell::sim
