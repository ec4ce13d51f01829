// Screen and popup navigation: placed screens found by name, unplaced ones made anew from
// their templates, the orientations each screen allows, and the one tracked popup.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/resources.h"
#include "rules/move_records.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell {
namespace {

// Counts how often its object became active and inactive.
class ActivationCounter : public Component {
  public:
    // Set-up and navigation both switch screens on and off, so a test should compare against
    // values it saved earlier and not against zero.
    int enabled = 0, disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

// Two placed screens, two placed popups and two templates cover both ways a navigator can get its
// object: from its own list, or made from a template under "UIScreens/". The raw pointers are
// filled in by SetUp, and the objects belong to the engine.
class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto placedScreen = [&](const std::string& name) {
            GameObject* o = engine.CreateObject(name);
            o->AddComponent<ActivationCounter>();
            // Placed screens begin hidden, so a screen found active later was shown by the
            // navigator.
            o->SetActive(false);
            return o;
        };
        mainScreen = placedScreen("MainScreen");
        gameScreen = placedScreen("GameScreen");
        GameObject* layer = engine.CreateObject("Popups");
        // Creation order matters: Pause gets sibling index 0 and GameTips index 1, which the
        // drawing-order test relies on.
        pause = layer->CreateChild("Pause");
        tips = layer->CreateChild("GameTips");
        pause->SetActive(false);
        tips->SetActive(false);
        for (const char* name : {"GameOver", "Settings"}) {
            engine.resources().RegisterTemplate(std::string("UIScreens/") + name, [](Engine& e) {
                // The root's name, scale of 2 and offset of (30, 40) are deliberately unlike what
                // an opened screen should have, so a test can tell whether opening renames and
                // resets the instance.
                auto tree = e.CreateDetached("template root");
                tree->rect().Stretch();
                tree->rect().localScale = {2, 2, 1};
                tree->rect().anchoredPosition = {30, 40};
                return tree;
            });
        }
        GameObject* managers = engine.CreateObject("Managers");
        screens = &managers->AddComponent<ScreenManager>();
        popups = &managers->AddComponent<PopupManager>();
        // The lists have to be filled before the first Step, because the screen navigator starts
        // in that step and looks for MainScreen to show.
        screens->GameScreens = {mainScreen, gameScreen};
        popups->PopupScreens = {pause, tips};
        engine.Step(0.1f);
    }
    // Counts root objects only; a child with the same name, such as a placed popup under its
    // layer, is not included. Each comparison adds 1 or 0.
    int Count(const std::string& name) const {
        int n = 0;
        for (size_t i = 0; i < engine.rootCount(); ++i) n += engine.root(i)->name() == name;
        return n;
    }
    // Dereferences without a check, so pass only the objects made by placedScreen, which carry the
    // counter.
    static ActivationCounter& Counter(GameObject* o) {
        return *o->GetComponent<ActivationCounter>();
    }

    Engine engine;
    GameObject *mainScreen, *gameScreen, *pause, *tips;
    ScreenManager* screens;
    PopupManager* popups;
};

// Start-up shows the main screen by another route than OpenMainScreen, which would have switched
// landscape off.
TEST_F(NavigationTest, StartShowsMainScreenWithoutTouchingTheOrientations) {
    EXPECT_TRUE(mainScreen->activeSelf());
    EXPECT_EQ(screens->LastScreen.get(), mainScreen);
    EXPECT_EQ(screens->LastScreenName, "MainScreen");
    EXPECT_TRUE(engine.orientationPolicy().landscapeLeft) << "start-up configuration stays";
    EXPECT_EQ(screens->gameType, Constants::GameType::Tutorial);
    EXPECT_EQ(screens->kountFingersDown, 0);
}

TEST_F(NavigationTest, GameAndMainScreensSwapAndSetTheAllowedOrientations) {
    // The argument is the screen to hide, here the main screen that start-up left as the last one.
    screens->OpenGameScreen(screens->LastScreen);
    EXPECT_FALSE(mainScreen->activeSelf());
    EXPECT_TRUE(gameScreen->activeSelf());
    EXPECT_EQ(screens->LastScreenName, "GameScreen");
    // Held by reference, so the checks after OpenMainScreen read the new flags without fetching
    // the policy again.
    const OrientationPolicy& policy = engine.orientationPolicy();
    EXPECT_TRUE(policy.landscapeLeft && policy.landscapeRight && policy.portrait &&
                policy.portraitUpsideDown && policy.autoRotation);

    // Without an argument the last screen is the one hidden; an explicit nullptr, used in a later
    // test, hides nothing.
    screens->OpenMainScreen();
    EXPECT_TRUE(mainScreen->activeSelf());
    EXPECT_FALSE(gameScreen->activeSelf());
    EXPECT_FALSE(policy.landscapeLeft || policy.landscapeRight);
    EXPECT_TRUE(policy.portrait && policy.portraitUpsideDown && policy.autoRotation);
}

TEST_F(NavigationTest, ReopeningTheShowingGameScreenRunsItsDisableAndEnable) {
    screens->OpenGameScreen();
    ActivationCounter& counter = Counter(gameScreen);
    // Saved after the first opening, so only the reopening is measured.
    const int enabled = counter.enabled, disabled = counter.disabled;
    // The screen to hide and the screen to show are the same object: it goes off and then on
    // again, ending active with one more call of each callback.
    screens->OpenGameScreen(screens->LastScreen);
    EXPECT_EQ(counter.disabled, disabled + 1);
    EXPECT_EQ(counter.enabled, enabled + 1);
    EXPECT_TRUE(gameScreen->activeSelf());
}

TEST_F(NavigationTest, DeadOrMissingCurrentScreenSkipsTheHiding) {
    GameObject* doomed = engine.CreateObject("Doomed");
    // The reference is taken while the object lives; Destroy and the following step then leave it
    // dead, which is different from a reference that was null from the start.
    Ref<GameObject> dead = doomed;
    engine.Destroy(doomed);
    engine.Step(0.1f);
    // Nothing can be hidden through the dead reference, so the main screen stays active beneath
    // the game screen and both are showing at the end.
    screens->OpenGameScreen(dead);
    screens->OpenMainScreen(nullptr);
    EXPECT_TRUE(mainScreen->activeSelf());
    EXPECT_TRUE(gameScreen->activeSelf()) << "OpenMainScreen(none) hides nothing";
}

TEST_F(NavigationTest, UnplacedScreenIsMadeAnewOnEveryOpen) {
    // "Settings" is not in GameScreens, so both calls go to the template.
    GameObject* first = screens->OpenScreen("Settings");
    GameObject* second = screens->OpenScreen("Settings");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Count("Settings"), 2);
    EXPECT_TRUE(first->activeInHierarchy()) << "earlier instances stay in the scene";
    EXPECT_EQ(screens->LastScreen.get(), second);
    EXPECT_EQ(second->parent(), nullptr);
    // The template had scale (2, 2, 1) and offset (30, 40); the instance must have scale 1 and
    // position 0.
    EXPECT_EQ(second->rect().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(second->rect().sizeDelta, Vec2(0, 0));
    EXPECT_EQ(second->rect().LocalPosition(), Vec3(0, 0, 0));
    // The instance is not added to the list. If it were, the next opening would find it there and
    // reuse it.
    EXPECT_TRUE(std::find(screens->GameScreens.begin(), screens->GameScreens.end(),
                          Ref<GameObject>(second)) == screens->GameScreens.end());
}

TEST_F(NavigationTest, UnknownNameIsLoggedAndChangesNothingShown) {
    EXPECT_EQ(screens->OpenScreen("Nowhere"), nullptr);
    EXPECT_EQ(popups->OpenPopup("Nowhere"), nullptr);
    EXPECT_EQ(screens->LastScreenName, "MainScreen");
    // One error from each navigator, two in all.
    EXPECT_EQ(engine.log().errors().size(), 2u);
}

TEST_F(NavigationTest, PauseOpensOverTheShowingPopupAndCloseHidesOnlyIt) {
    popups->ClosePopup();  // none opened yet: nothing to hide
    // GameOver is not among the placed popups, so this one is made from its template.
    popups->OpenGameOverPopup({});
    GameObject* results = popups->LastPopup.get();
    ASSERT_NE(results, nullptr);
    // Pause becomes the tracked popup while the results stay visible. From here ClosePopup reaches
    // Pause only.
    popups->OpenPausePopup();
    EXPECT_TRUE(results->activeSelf());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(popups->LastPopupName, "Pause");

    popups->ClosePopup();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(results->activeSelf());
    EXPECT_EQ(popups->LastPopup.get(), pause) << "the last popup is never cleared";
}

TEST_F(NavigationTest, ClosingOpenersReplaceThePopupAndOpenedOneComesToTheFront) {
    popups->OpenPausePopup();
    // OpenTips first closes the tracked popup, Pause, whereas OpenPopup below leaves the tips
    // showing.
    popups->OpenTips();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(tips->activeSelf());

    popups->OpenPopup("Pause");
    EXPECT_TRUE(tips->activeSelf()) << "OpenPopup closes nothing";
    // Pause was created at index 0 of two children; opening moves it to the last place, index 1.
    EXPECT_EQ(pause->SiblingIndex(), 1) << "drawn over the tips";
}

TEST_F(NavigationTest, SecondNavigatorsDestroyTheirOwnObject) {
    // Values other than the start-up ones, so a second navigator that reset the shared state would
    // be noticed.
    screens->gameType = Constants::GameType::MultiPlay;
    screens->kountFingersDown = 1;
    GameObject* extra = engine.CreateObject("Extra");
    extra->AddComponent<ScreenManager>();
    extra->AddComponent<PopupManager>();
    // Already marked before any step runs: the duplicates are refused while they are being added,
    // and the step below completes the removal.
    EXPECT_TRUE(extra->destroyPending());
    engine.Step(0.1f);
    EXPECT_EQ(ScreenManager::instance(), screens);
    EXPECT_EQ(PopupManager::instance(), popups);
    EXPECT_EQ(screens->gameType, Constants::GameType::MultiPlay);
    EXPECT_EQ(screens->kountFingersDown, 1);
    EXPECT_EQ(Count("Extra"), 0);
    EXPECT_EQ(screens->LastScreenName, "MainScreen") << "the second one never started";
}

}  // namespace
}  // namespace quorvell
