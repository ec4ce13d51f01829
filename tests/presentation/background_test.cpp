// The scenery behind the screens: where the layers stand per screen and orientation, how they
// scroll, the mascot's drift, a single set of moves after quick turns, and the sky.
#include <gtest/gtest.h>

#include "platform/tween.h"
#include "presentation/background_controller.h"
#include "presentation/gradient_background.h"
#include "screens/screen_manager.h"
#include "tests/game_scene_fixture.h"

namespace quorvell {
namespace {

// Drives the running game scene and reads the results back from its live objects, with the
// controller fetched anew through its singleton on each call. A test changes the screen size, the
// open screen, the widths or the colours, and where the outcome depends on time it lets frames run
// before it looks. Positions are compared with closed formulas of the engine's clock, and moves
// are followed by their tween IDs, which change when a new move begins.
class BackgroundTest : public testing::GameSceneFixture {
  protected:
    BackgroundController& background() { return *BackgroundController::instance(); }
    // The pointers are borrowed from the scene, which goes on owning the objects, so the list is
    // fetched afresh for each check and not kept.
    std::vector<GameObject*> Copies() {
        auto& b = background();
        return {b.cloud1.get(), b.cloud2.get(),  b.city1.get(),
                b.city2.get(),  b.plants1.get(), b.plants2.get()};
    }
};

// The cases run in order on one scene, so each also tests the change from the one before: the last
// must bring the layers back from 295 to 0.
TEST_F(BackgroundTest, TheLandscapeStandsHigherBehindThePortraitGameScreenWhereTheStrollerHides) {
    struct Case {
        const char* name;
        int width, height;
        bool gameScreen;
        float y;
    };
    // Only portrait together with the game screen gives 295. The 2520 high row expects the same
    // 295 as the 1920 one, so the offset does not grow with the height.
    const Case cases[] = {
        {"portrait main screen", 1080, 1920, false, 0},
        {"portrait game screen", 1080, 1920, true, 295},
        {"landscape game screen", 1920, 1080, true, 0},
        {"landscape main screen", 1920, 1080, false, 0},
        {"tall portrait game screen", 1080, 2520, true, 295},
        {"back to the main screen", 1080, 1920, false, 0},
    };
    ScreenManager& screens = *ScreenManager::instance();
    screens.gameType = Constants::GameType::SinglePlay;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resize(c.width, c.height);
        if (c.gameScreen)
            screens.OpenGameScreen();
        else
            screens.OpenMainScreen();
        // Positions are read after two frames, so that work put off to a later frame by the resize
        // or the screen change has been done.
        Frames(2);
        for (GameObject* copy : Copies()) EXPECT_FLOAT_EQ(copy->rect().anchoredPosition.y, c.y);
        // The game screen shows its own mascot; the strolling one is seen everywhere else.
        EXPECT_EQ(background().dude->activeSelf(), !c.gameScreen);
    }
}

TEST_F(BackgroundTest, EachLayerScrollsOneWidthPerPassAtItsOwnSpeed) {
    auto& b = background();
    b.speed = 10;
    // The widths must be set before ArrangeScreen, which passes them on to the city and the plants
    // and starts the scrolls over that distance.
    b.cloud1->rect().sizeDelta.x = 1000;
    b.cloud2->rect().sizeDelta.x = 1000;
    b.ArrangeScreen({});
    const double start = engine.time();  // one frame later, the scrolls' first step
    Frames(1);
    // The other layers take the clouds' size.
    EXPECT_FLOAT_EQ(b.plants1->rect().sizeDelta.x, 1000);
    EXPECT_FLOAT_EQ(b.city2->rect().sizeDelta.x, 1000);

    // About 3.5 s in, every layer is still in its first pass: cloud1 near -350, city1 near -500
    // and plants2 near 1000 - 700 = 300.
    Seconds(3.5);
    const float t = static_cast<float>(engine.time() - start);
    EXPECT_NEAR(b.cloud1->rect().anchoredPosition.x, -1000 * t / 10, 0.01f);
    // The cloud copies overlap by 1.2; the others meet edge to edge.
    EXPECT_NEAR(b.cloud2->rect().anchoredPosition.x, 998.8f - 1000 * t / 10, 0.01f);
    EXPECT_NEAR(b.city1->rect().anchoredPosition.x, -1000 * t / 7, 0.01f);
    EXPECT_NEAR(b.plants2->rect().anchoredPosition.x, 1000 - 1000 * t / 5, 0.01f);
    // A pass over, the copy jumps back to its start and goes on.
    Seconds(7);
    // Now u is about 10.5, beyond the clouds' pass of 10 s, so one pass is taken off: cloud1
    // stands near -50 and cloud2 near 948.8.
    const float u = static_cast<float>(engine.time() - start);
    EXPECT_NEAR(b.cloud1->rect().anchoredPosition.x, -1000 * (u - 10) / 10, 0.01f);
    EXPECT_NEAR(b.cloud2->rect().anchoredPosition.x, 998.8f - 1000 * (u - 10) / 10, 0.01f);
}

TEST_F(BackgroundTest, QuickTurnsLeaveOneSetOfScrollsAndOneMascotMove) {
    auto& b = background();
    Frames(2);
    const size_t settled = engine.tweens().running();
    const int firstCloud = b.cloud1TweenID(), firstDude = b.DudeTweenID();
    // An ID of -1 stands for no move. Without these two checks, finding the first moves stopped
    // later on could succeed though none had ever run.
    ASSERT_NE(firstCloud, -1);
    ASSERT_NE(firstDude, -1);

    engine.SetScreenSize(1920, 1080);
    Frames(1);
    engine.SetScreenSize(1080, 1920);
    Frames(3);
    EXPECT_FALSE(engine.tweens().IsRunning(firstCloud));
    EXPECT_FALSE(engine.tweens().IsRunning(firstDude));
    EXPECT_TRUE(engine.tweens().IsRunning(b.cloud1TweenID()));
    EXPECT_TRUE(engine.tweens().IsRunning(b.cloud2TweenID()));
    EXPECT_TRUE(engine.tweens().IsRunning(b.DudeTweenID()));
    // The IDs show only the moves the controller still knows of. An equal total also rules out a
    // leftover move that no ID points to.
    EXPECT_EQ(engine.tweens().running(), settled);
}

TEST_F(BackgroundTest, TheMascotDriftsWithinTheBoundsOfTheScreenAndOrientation) {
    Resize(1920, 1080);  // the main screen, landscape
    auto& b = background();
    for (int move = 0; move < 5; ++move) {
        // A changed ID marks the start of the next move, so the position read then is about where
        // the last move ended.
        const int id = b.DudeTweenID();
        while (b.DudeTweenID() == id) Frames(1);
        const Vec2 at = b.dude->rect().anchoredPosition;
        EXPECT_GE(at.x, 100);
        EXPECT_LE(at.x, 199);
        EXPECT_GT(at.y, -650);
        EXPECT_LE(at.y, -475);
    }
}

TEST_F(BackgroundTest, TheSkyIsATwoPixelGradientFromBottomToTop) {
    auto& sky = *engine.FindComponent<GradientBackground>();
    sky.SetColor(Color::Red(), Color::Black());
    ASSERT_TRUE(sky.image);
    ASSERT_EQ(sky.image->texture, sky.backgroundTexture);
    const Texture& texture = *sky.backgroundTexture;
    EXPECT_EQ(texture.width, 1);
    EXPECT_EQ(texture.height, 2);
    // Bilinear filtering blends the two pixels into the gradient, and clamping keeps the outer
    // edges from mixing in the colour of the opposite end.
    EXPECT_TRUE(texture.clamp);
    EXPECT_TRUE(texture.bilinear);
    EXPECT_EQ(texture.pixels, (std::vector<Color>{Color::Red(), Color::Black()}));
}

}  // namespace
}  // namespace quorvell
