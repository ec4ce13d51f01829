// Floating points and the score display: the two pools, the flight and its landing times,
// and the adding, restarting count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hud/say_point.h"
#include "hud/score_animation_controller.h"
#include "hud/score_board.h"
#include "hud_fixture.h"

namespace quorvell::testing {
namespace {

// Follows awarded points from the floating text to the counting display. SayAt() and KeySay()
// start a flight whose landing adds to the board, while Land() raises ScoreUpdate directly to test
// the board without a flight. Card texts and key texts come from separate pools, and a text is
// reused once its flight is over. Started sounds are emptied on reading, so a test clears them
// before the part it wants to count.
class ScoreTest : public HudFixture {
  protected:
    ScoreTest() : says(*refs.scoreAnimation), board(*refs.scoreBoard) {}
    // A card whose top-left corner is at this world point.
    void SayAt(int points, Vec2 world = {300, 900}) {
        says.Say(ScoreData(points, board.score, 1), world, "card", 0);
    }
    void Land(int points) {
        EventManager::TriggerEvent(NotificationType::ScoreUpdate,
                                   Payload::Record(MakeScoreData(points, 0, 1)));
    }
    // Counts the score clips started since the last call to Played() or to this method.
    int ScoreSounds() {
        auto played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "score"));
    }
    ScoreAnimationController& says;
    ScoreBoard& board;
};

TEST_F(ScoreTest, TwoAwardsApartUseTwoTextsThenTheFirstIsReused) {
    SayAt(20);
    Advance(0.2);
    SayAt(40);
    ASSERT_EQ(says.sayAnimations.size(), 2u);
    GameObject* first = says.sayAnimations[0].get();
    // At 1.7 s both flights have landed, at 1.0 and 1.2 s, and the first text is free again.
    Advance(1.5);
    EXPECT_EQ(board.score, 60);
    SayAt(20);
    EXPECT_EQ(says.sayAnimations.size(), 2u);
    EXPECT_TRUE(first->GetComponent<SayPoint>()->isPlaying);
    EXPECT_TRUE(says.keySayAnimations.empty());
}

TEST_F(ScoreTest, TheTextStartsAtTheCardsMiddleAndLandsOnTheTarget) {
    SayAt(20, {300, 900});
    SayPoint& say = *says.sayAnimations.at(0)->GetComponent<SayPoint>();
    EXPECT_EQ(say.sayText->text, "+20");
    Vec2 start = say.gameObject().rect().WorldPosition().xy();
    EXPECT_NEAR(start.x, 365, 0.01);  // 65 right, 81 down (canvas scale 1)
    // World y points up, so 81 down from 900 is 819.
    EXPECT_NEAR(start.y, 819, 0.01);

    Advance(0.75);  // the move is over, the fade runs
    Vec2 at = say.sayText->gameObject().rect().WorldPosition().xy();
    Vec2 target = says.target->rect().WorldPosition().xy();
    EXPECT_NEAR(at.x, target.x, 0.01);
    EXPECT_NEAR(at.y, target.y, 0.01);
    EXPECT_NEAR(say.sayText->gameObject().rect().localScale.x, 1.5f, 1e-4);

    Advance(0.5);
    EXPECT_FALSE(say.isPlaying);
    EXPECT_EQ(say.sayText->text, "");
    // The text must return to its starting state, since the pool hands the same object to a later
    // award.
    EXPECT_EQ(say.sayText->gameObject().rect().anchoredPosition, say.firstPosition);
    EXPECT_FLOAT_EQ(say.sayText->color.a, 0);
    EXPECT_FLOAT_EQ(say.sayText->gameObject().rect().localScale.x, 1);
}

TEST_F(ScoreTest, CardAwardLandsAfterOneSecondKeyAwardAfterOnePointThree) {
    Mark();
    SayAt(20);
    AdvanceTo(0.95);
    // 0.95 and 1.05 s bracket the landing at 1 s; the key award below is bracketed around 1.3 s in
    // the same way.
    EXPECT_EQ(board.score, 0);
    AdvanceTo(1.05);
    EXPECT_EQ(board.score, 20);

    Mark();
    says.KeySay(ScoreData(50, 20, 1), *refs.scorePanel, "KEY", 70);
    AdvanceTo(1.25);
    EXPECT_EQ(board.score, 20);
    AdvanceTo(1.35);
    EXPECT_EQ(board.score, 70);
    EXPECT_EQ(says.keySayAnimations.size(), 1u);
    EXPECT_TRUE(engine.memoryLog().Contains("KEY  20 + 50 = 70  score: 70"));
}

TEST_F(ScoreTest, CountEasesInAndALandingMidCountRestartsFromThePreviousTarget) {
    Land(100);
    Advance(1.0, 0.1f);
    ASSERT_EQ(board.scoreText->text, "100");
    Land(50);
    Advance(0.3, 0.1f);
    // Half the time, ease-in circular: 1 - sqrt(1 - 0.25) of the way.
    EXPECT_EQ(board.scoreText->text, "106");
    Land(30);
    // The new count starts from the total the old one was heading for, 150, not from the 106 on
    // screen.
    EXPECT_EQ(board.oldScore, 150);
    EXPECT_EQ(board.score, 180);
    engine.Step(0.1f);
    int shown = std::stoi(board.scoreText->text);
    EXPECT_GE(shown, 150);
    // One 0.1 s frame into a 0.6 s count the ease has covered about 1.4% of 30, so the text still
    // reads close to 150.
    EXPECT_LT(shown, 160);
    Advance(1.0, 0.1f);
    EXPECT_EQ(board.scoreText->text, "180");
}

TEST_F(ScoreTest, ZeroPointsCountWithSoundUnlessTheTotalIsZero) {
    Played();
    Land(0);
    EXPECT_EQ(board.scoreText->text, "0");
    EXPECT_EQ(ScoreSounds(), 0);

    Land(40);
    Advance(1.0);
    // Clears the sound of the 40 landing, leaving the zero award's own to be counted.
    Played();
    SayAt(0);
    EXPECT_EQ(says.sayAnimations.at(0)->GetComponent<SayPoint>()->sayText->text, "+0");
    Advance(1.1);
    EXPECT_EQ(ScoreSounds(), 1);
    EXPECT_EQ(board.scoreText->text, "40");
}

TEST_F(ScoreTest, ResetShowsAtOnceAndAFlightInTheAirStillAdds) {
    Land(120);
    Advance(1.0);
    SayAt(20);
    Played();
    board.ResetScore(0);
    EXPECT_EQ(board.scoreText->text, "0");
    EXPECT_EQ(board.Score(), 0);
    EXPECT_EQ(ScoreSounds(), 0);
    // The landing at 1 s and the 0.6 s count finish by 1.6 s. The flight adds its 20 to the new
    // total of 0, not to the 120 shown when it left.
    Advance(1.8);  // landing, then the count
    EXPECT_EQ(board.Score(), 20);
    EXPECT_EQ(board.scoreText->text, "20");
}

TEST_F(ScoreTest, AScoreUpdateWithoutARecordIsALoggedError) {
    // The payload is a plain number instead of a score record, so the total must stay as it was.
    EventManager::TriggerEvent(NotificationType::ScoreUpdate, 5);
    EXPECT_EQ(board.score, 0);
    EXPECT_TRUE(AnyError());
}

}  // namespace
}  // namespace quorvell::testing
