// The found key's journey and its queue.
#include <gtest/gtest.h>

#include <vector>

#include "hud/founded_key.h"
#include "hud/score_board.h"
#include "hud_fixture.h"

namespace quorvell::testing {
namespace {

// Plays the found-key animation through a real engine at 60 frames a second and checks its timing,
// position, queue and points. Find() hands a key to the animation, RunTo() steps frames up to a
// time counted from Mark() and notes the starts of later keys, and the probe records when HideLock
// is raised. One key's turn lasts about 3.3 s, and its points land about 4.6 s after it started,
// so they arrive during the next key's turn. Mark() has to come first, since the times are
// compared with it.
class FoundedKeyTest : public HudFixture {
  protected:
    // The references bind to what the base constructor has already built: the HUD fills refs, and
    // AddCard() needs the game area.
    FoundedKeyTest()
        : key(*refs.foundedKey),
          keyCard(AddCard("KeyCard", {300, -600})),
          lockCard(AddCard("LockCard", {900, -700})) {
        probe->Listen(NotificationType::HideLock);
    }
    // The fourth ScoreData argument is left at its default here; the cancelling test reaches such
    // a key with CancelMove(0, 2).
    void Find(int found, int points = 100) {
        key.KeyFoundAnimation(ScoreData(points, 0, 1), &keyCard, &lockCard, found, 0);
    }
    // Runs to `t` seconds after the mark, noting when each key starts playing.
    void RunTo(double t) {
        while (Since() < t - 1e-9) {
            engine.Step(kFrame);
            // Polled after each frame, so a start is noted up to one frame late.
            if (key.keysFound != lastKey) {
                lastKey = key.keysFound;
                starts.push_back(Since());
            }
        }
    }
    FoundedKey& key;
    Card& keyCard;
    Card& lockCard;
    // Starts at 1 so that the first key's own start is not recorded.
    int lastKey = 1;
    std::vector<double> starts;  // when keys 2, 3 started, seconds after the first
};

TEST_F(FoundedKeyTest, ThreeKeysWithinOneSecondPlayStrictlyOneAfterAnother) {
    Mark();
    Find(1);
    EXPECT_EQ(key.keyFoundText->text, "0/3");
    RunTo(0.4);
    Find(2);
    RunTo(0.8);
    Find(3);
    // The playing key is not in this queue; keys 2 and 3 are the two waiting.
    EXPECT_EQ(key.animatonQue.size(), 2u);

    RunTo(2.0);
    EXPECT_EQ(key.keyFoundText->text, "0/3") << "the counter changes when the first glow ends";
    RunTo(2.2);
    EXPECT_EQ(key.keyFoundText->text, "1/3");

    RunTo(12.0);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], 3.3, 0.1);
    EXPECT_NEAR(starts[1], 6.6, 0.15);
    ASSERT_EQ(probe->times.size(), 1u);
    // The third key starts at 6.6 s and raises HideLock 1.1 s into its turn. The probe stores
    // engine time, hence the subtraction.
    EXPECT_NEAR(probe->times[0] - mark, 7.7, 0.15);
    EXPECT_EQ(key.keyFoundText->text, "3/3");
    EXPECT_FALSE(key.isPlaying);
    EXPECT_FALSE(key.keyImage->activeSelf());
    // The last points land at 6.6 + 4.6 = 11.2 s, inside the 12 s run.
    EXPECT_EQ(refs.scoreBoard->score, 300);
}

TEST_F(FoundedKeyTest, TheKeyRisesFromTheCardsMiddleAndLandsOnTheLock) {
    Mark();
    Find(1);
    GameObject& image = *key.keyImage;
    EXPECT_EQ(image.parent(), area) << "the key moves in the cards' frame";
    Vec3 centre = image.rect().LocalPosition();
    // The card's pivot is its top-left and its size 130 x 162, so its middle lies 65 right and 81
    // down, at (365, -681).
    EXPECT_NEAR(centre.x, 300 + 65, 0.01);
    EXPECT_NEAR(centre.y, -600 - 81, 0.01);
    EXPECT_TRUE(image.activeSelf());

    RunTo(1.15);
    EXPECT_EQ(image.rect().anchoredPosition, (Vec2{0, -100}));
    EXPECT_TRUE(key.keyFoundText->gameObject().activeSelf());
    EXPECT_TRUE(key.keyAnimation->gameObject().activeInHierarchy());
    EXPECT_EQ(key.keyAnimation->GetCurrent(0)->animation, "key light");

    RunTo(3.15);  // the flight is over, the fade runs
    Vec3 landed = image.rect().LocalPosition();
    // The landing point is 50 right and 50 down from the lock card's corner, not its middle.
    EXPECT_NEAR(landed.x, 900 + 50, 0.01);
    EXPECT_NEAR(landed.y, -700 - 50, 0.01);
    EXPECT_FALSE(key.keyFoundText->gameObject().activeSelf());
    EXPECT_TRUE(probe->times.empty()) << "only the third key opens the lock";

    // The key's points leave from the glow at 3.3 s and land 1.3 s later.
    RunTo(4.5);
    EXPECT_EQ(refs.scoreBoard->score, 0);
    RunTo(4.75);
    EXPECT_EQ(refs.scoreBoard->score, 100);
}

TEST_F(FoundedKeyTest, AKeyPlannedBeforeATurnStillLandsOnTheLock) {
    Mark();
    Find(1);
    RunTo(2.0);                                      // glowing: the flight to the lock is planned
    lockCard.rect().anchoredPosition = {200, -300};  // the screen turned
    RunTo(2.8);
    lockCard.rect().anchoredPosition = {150, -350};  // and back again, mid-flight
    RunTo(3.15);
    Vec3 landed = key.keyImage->rect().LocalPosition();
    // The target follows the card during the flight: (150, -350) gives (200, -400), while a target
    // fixed at planning time would give (950, -750).
    EXPECT_NEAR(landed.x, 150 + 50, 0.01);
    EXPECT_NEAR(landed.y, -350 - 50, 0.01);
}

TEST_F(FoundedKeyTest, CancellingAMoveDropsOnlyItsKeyAndTheCounterFollows) {
    Mark();
    key.KeyFoundAnimation(ScoreData(100, 0, 1, 7), &keyCard, &lockCard, 2, 0);
    key.KeyFoundAnimation(ScoreData(200, 0, 1, 8), &keyCard, &lockCard, 3, 0);
    // Unlike animatonQue, this list includes the key now playing.
    EXPECT_EQ(key.KeysInFlight(), (std::vector<int>{2, 3}));
    key.CancelMove(8, 2);  // the third key's move is undone while it waits
    EXPECT_EQ(key.KeysInFlight(), (std::vector<int>{2}));
    // Key 3 would have started at 3.3 s, raised HideLock at 4.4 s and scored at 7.9 s, so 8 s is
    // long enough to show that it was dropped.
    RunTo(8.0);
    EXPECT_EQ(key.keyFoundText->text, "2/3");
    EXPECT_TRUE(probe->times.empty()) << "the dropped third key opens no lock";
    EXPECT_EQ(refs.scoreBoard->score, 100);

    Mark();
    Find(3, 300);
    RunTo(2.3);  // the counter shows 3/3, the lock is opening
    ASSERT_EQ(key.keyFoundText->text, "3/3");
    key.CancelMove(0, 2);
    EXPECT_FALSE(key.Busy());
    EXPECT_EQ(key.keyFoundText->text, "2/3");
    RunTo(6.0);
    EXPECT_EQ(refs.scoreBoard->score, 100) << "its points never land";
}

TEST_F(FoundedKeyTest, AQueuedKeyStartsFromWhereItsCardIsWhenItsTurnComes) {
    Mark();
    Find(1);
    Find(2);
    keyCard.rect().anchoredPosition = {500, -1200};  // played onto the stash meanwhile
    // Key 2's turn began at about 3.3 s, so this is 0.2 s into it.
    RunTo(3.5);
    ASSERT_EQ(key.keysFound, 2);
    EXPECT_TRUE(key.isPlaying);
    // Before the rise has carried it far: 0.3 s delay, so it still sits at the new place.
    Vec3 centre = key.keyImage->rect().LocalPosition();
    EXPECT_NEAR(centre.x, 500 + 65, 0.01);
    EXPECT_NEAR(centre.y, -1200 - 81, 0.01);
}

TEST_F(FoundedKeyTest, DeactivationDropsEveryKeyAndItsPoints) {
    Mark();
    Find(1, 100);
    Find(2, 200);
    Find(3, 300);
    RunTo(1.0);
    screen->SetActive(false);
    EXPECT_TRUE(key.animatonQue.empty());
    screen->SetActive(true);
    EXPECT_EQ(key.keyFoundText->text, "0/3");
    EXPECT_FALSE(key.Busy());
    // Without the deactivation, the third key's points would have landed by 11.2 s.
    RunTo(12.0);
    EXPECT_EQ(refs.scoreBoard->score, 0) << "the playing key's points land nowhere either";
    EXPECT_FALSE(key.keyImage->activeSelf());
    EXPECT_TRUE(probe->times.empty());
}

TEST_F(FoundedKeyTest, AMissingCardIsALoggedErrorAndTheQueueGoesOn) {
    Mark();
    key.KeyFoundAnimation(ScoreData(100, 0, 1), nullptr, &lockCard, 1, 0);
    EXPECT_TRUE(AnyError());
    // A key that cannot play must not hold the queue, or the next Find() would wait forever.
    EXPECT_FALSE(key.isPlaying);
    Find(2);
    EXPECT_TRUE(key.isPlaying);
}

}  // namespace
}  // namespace quorvell::testing
