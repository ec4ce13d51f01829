// The game scene as content builds it: the navigators find the placed screens and popups and
// the templates of the others, and the controls carry the names scenarios press.
#include <gtest/gtest.h>

#include "tests/game_scene_fixture.h"
#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell {
namespace {

using GameSceneTest = testing::GameSceneFixture;

// The presses form one chain: each control has to be showing because of the press before it, so
// the steps cannot be reordered. Find passes over hidden objects, which is why a null result
// serves here as proof that a screen or popup was closed.
TEST_F(GameSceneTest, PracticeOpensTheGameScreenAndPopupsOpenOverIt) {
    ScreenManager* screens = ScreenManager::instance();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->LastScreenName, "MainScreen");
    EXPECT_EQ(OrientationManager::instance()->orientation, OrientationManager::Portrait);
    // Looked up before the first press, while the main screen is still the one showing.
    for (const char* name :
         {"PlayButton", "PracticeButton", "HighScoresButton", "SoundToggle", "ExitButton"})
        EXPECT_NE(engine.Find(name), nullptr) << name;

    Press("PracticeButton");
    EXPECT_EQ(screens->LastScreenName, "GameScreen");
    EXPECT_EQ(screens->gameType, Constants::GameType::SinglePlay);
    EXPECT_FALSE(engine.Find("MainScreen"));
    // Landscape becomes allowed with the game screen, and the same flag is read again after
    // BackButton to see it withdrawn.
    EXPECT_TRUE(engine.orientationPolicy().landscapeLeft);

    Press("PauseButton");
    PopupManager* popups = PopupManager::instance();
    EXPECT_EQ(popups->LastPopupName, "Pause");
    // GameRulesButton is pressed while Pause shows; the tips then replace that popup instead of
    // lying over it.
    Press("GameRulesButton");
    EXPECT_EQ(popups->LastPopupName, "GameTips");
    EXPECT_FALSE(engine.Find("Pause"));
    Press("TipsCloseButton");
    EXPECT_FALSE(engine.Find("GameTips"));

    Press("BackButton");
    EXPECT_EQ(screens->LastScreenName, "MainScreen");
    EXPECT_FALSE(engine.orientationPolicy().landscapeLeft);
}

TEST_F(GameSceneTest, UnplacedPopupsComeFromTemplatesWithTheirControls) {
    // One row checks one control, so a popup with two controls is listed twice and opened again
    // for the second.
    const std::pair<const char*, const char*> popups[] = {
        {"GameOver", "ResultsCloseButton"},
        {"GameOver", "ReplayButton"},
        {"HighScores", "HighScoresCloseButton"},
        {"ExitGame", "ExitYesButton"},
        {"ExitGame", "ExitNoButton"},
        {"EndOfTutorial", "PlayOnButton"},
        {"EndOfTutorial", "ToTournamentButton"},
    };
    for (auto& [popup, control] : popups) {
        GameObject* shown = PopupManager::instance()->OpenPopup(popup);
        // Stops the test here, because the following checks dereference the popup.
        ASSERT_NE(shown, nullptr) << popup;
        // A popup made from a template is a root object, not a child of a popup layer.
        EXPECT_EQ(shown->parent(), nullptr);
        EXPECT_NE(shown->FindDescendant(control), nullptr) << control;
        PopupManager::instance()->ClosePopup();
    }
    // Opening an unknown name logs an error, so an empty log also covers the lookups made in the
    // loop.
    EXPECT_TRUE(engine.log().errors().empty());
}

}  // namespace
}  // namespace quorvell

namespace quorvell {
namespace {

// Leaving the game is offered only where the host can quit: a window can, a browser tab not.
TEST(MainScreenExitTest, ExitShowsExactlyWhereTheHostCanQuit) {
    for (bool canQuit : {true, false}) {
        // hostCanQuit goes in through the constructor, so each case needs an engine of its own.
        EngineOptions options;
        options.hostCanQuit = canQuit;
        Engine engine(options);
        content::RegisterResources(engine);
        content::RegisterScenes(engine);
        engine.scenes().LoadScene(1);
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
        GameObject* exit = engine.Find("ExitButton");
        // A missing button and an inactive one both count as not offered.
        EXPECT_EQ(exit != nullptr && exit->activeInHierarchy(), canQuit)
            << "host can quit: " << canQuit;
        EXPECT_NE(engine.Find("PlayButton"), nullptr) << "the other controls stay";
    }
}

}  // namespace
}  // namespace quorvell
