// The pause and tips popups over a practice hand: the volume steps of the slider and the
// sound toggle, the countdown held while either is open, ending the hand from pause, and
// paging the tips with both variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "board/board.h"
#include "hud/timer.h"
#include "platform/audio.h"
#include "presentation/sound_controller.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "screens/tips_controller.h"
#include "tests/game_scene_fixture.h"

namespace quorvell {
namespace {

// Presses named controls in a running game scene and reads the effect from several places at once:
// the controls, the stored settings, the audio log, the countdown and the objects on screen.
// Practice tests begin with StartPractice, which opens a hand and fills the timer pointer that
// later checks read. The tutorial test opens its hand through ScreenManager and looks the timer up
// itself. Popups are opened and closed by their own buttons, so a test has to press them in the
// order a player could.
class PauseTipsTest : public testing::GameSceneFixture {
  protected:
    // The frames between the press and the lookup let the game screen open and its timer start.
    // Fatal assertions compile only in a function returning void, so the timer is handed over in a
    // field instead of being returned.
    void StartPractice() {
        Press("PracticeButton");
        Frames(30);
        timer = engine.FindComponent<Timer>();
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isPlaying);
    }
    bool Shown(const std::string& popup) { return engine.Find(popup) != nullptr; }
    // Null until a test has opened its hand; the tests only borrow the component and never delete
    // it.
    Timer* timer = nullptr;
};

// One player action on the pause popup: move the slider to a value, or switch the toggle.
struct SliderTo {
    float value;
};
struct ToggleTo {
    bool on;
};
// One row of the table: the sound state before the popup opens, the actions in the order they are
// made, and what must hold after the last of them.
struct VolumeCase {
    const char* name;
    // 1 for sound on and 0 for off, the same form as the stored "Voice" setting.
    int voice;
    float volume;
    std::vector<std::variant<SliderTo, ToggleTo>> actions;
    int expectedVoice;
    float expectedVolume;
    bool expectedToggle;
    float expectedSlider;
    int musicStarts;  // the music started anew (once at most: never from the start again)
};

TEST_F(PauseTipsTest, SliderAndToggleFollowTheVolumeSteps) {
    // The result depends on where the sound was before. From off, 0.6 is stored as the volume but
    // Voice stays 0, and only reaching 1 switches it on. From on, 0.3 leaves it on, and only 0
    // switches it off.
    const VolumeCase cases[] = {
        {"slider up from 0 past 0.6 to the top", 0, 0.f, {SliderTo{0.6f}}, 0, 0.6f, false, 0.6f, 0},
        {"...and on to 1", 0, 0.f, {SliderTo{0.6f}, SliderTo{1.f}}, 1, 1.f, true, 1.f, 1},
        {"slider from 0.8 down to 0", 1, 0.8f, {SliderTo{0.f}}, 0, 0.f, false, 0.f, 0},
        {"slider between leaves sound on", 1, 1.f, {SliderTo{0.3f}}, 1, 0.3f, true, 0.3f, 0},
        {"slider from 0.5 to the top, the music going on", 1, 0.5f, {SliderTo{1.f}}, 1, 1.f, true,
         1.f, 0},
        {"toggle off", 1, 0.7f, {ToggleTo{false}}, 0, 0.f, false, 0.f, 0},
        {"toggle on", 0, 0.f, {ToggleTo{true}}, 1, 1.f, true, 1.f, 1},
    };
    // One hand serves all the rows, so each row sets its own start state and closes the popup at
    // its end.
    StartPractice();
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set before the popup opens, because the controls are expected to show it at
        // once, before any action.
        SoundController::instance()->SetSoundSettings(c.voice == 1);
        SoundController::instance()->SetVolumeLevel(c.volume);
        Press("PauseButton");
        auto& slider = Find<Slider>("VolumeSlider");
        auto& toggle = Find<Toggle>("PauseSoundToggle");
        EXPECT_FLOAT_EQ(slider.value(), c.volume);
        EXPECT_EQ(toggle.isOn(), c.voice == 1);
        // Empties the list of started sounds, so that the count below covers the actions alone and
        // not the setting up of the row.
        engine.audio().TakeStarted();
        for (auto& action : c.actions) {
            // get_if gives null for the alternative not held, so just one of these two lines acts
            // on an action.
            if (auto* s = std::get_if<SliderTo>(&action)) slider.SetValue(s->value);
            if (auto* t = std::get_if<ToggleTo>(&action)) toggle.SetIsOn(t->on);
        }
        // The fallback -1 is no expected value, so a setting that was never stored fails the
        // check.
        EXPECT_EQ(engine.settings().GetInt("Voice", -1), c.expectedVoice);
        EXPECT_FLOAT_EQ(engine.settings().GetFloat("Volume", -1), c.expectedVolume);
        EXPECT_EQ(toggle.isOn(), c.expectedToggle);
        EXPECT_FLOAT_EQ(slider.value(), c.expectedSlider);
        // Playing and started are checked apart: the row from 0.5 to 1 expects music that plays
        // with no new start.
        EXPECT_EQ(SoundController::instance()->backgroundSource->isPlaying(), c.expectedVoice == 1);
        const std::vector<std::string> started = engine.audio().TakeStarted();
        EXPECT_EQ(std::count(started.begin(), started.end(), "ambient"), c.musicStarts);
        Press("PauseCloseButton");
    }
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(PauseTipsTest, PauseAndTipsHoldTheCountdownUntilClosed) {
    StartPractice();
    Press("PauseButton");
    // Read after the press, so time that passes while the popup opens is not part of the
    // comparison.
    const float held = timer->TimerTime();
    Seconds(2);
    EXPECT_FALSE(timer->isPlaying);
    EXPECT_FLOAT_EQ(timer->TimerTime(), held);

    // The rules hand the hold over to the tips, which release it when they close.
    Press("GameRulesButton");
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(Shown("GameTips"));
    Seconds(2);
    EXPECT_FLOAT_EQ(timer->TimerTime(), held);
    Press("TipsCloseButton");
    EXPECT_FALSE(Shown("GameTips"));
    EXPECT_TRUE(timer->isPlaying);
    Seconds(1);
    // One second of play must take off more than 0.9, which leaves a tenth for frame steps: from
    // 60 the timer must be below 59.1.
    EXPECT_LT(timer->TimerTime(), held - 0.9f);

    // Closing the pause popup runs the countdown even if it had been stopped before.
    timer->StopTimer();
    Press("PauseButton");
    Press("PauseCloseButton");
    EXPECT_TRUE(timer->isPlaying);
}

TEST_F(PauseTipsTest, EndingTheHandFromPauseClosesItAndShowsTheResults) {
    StartPractice();
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    const int score = board->state().score.Value();
    Press("PauseButton");
    Press("EndGameButton");
    EXPECT_TRUE(board->ended());
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_FALSE(timer->isPlaying);
    // The checks above hold right after the press; the results popup is given a few frames to
    // open.
    Frames(3);
    EXPECT_EQ(PopupManager::instance()->LastPopupName, "GameOver");
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_EQ(board->state().score.Value(), score);  // an exit earns no time bonus
}

TEST_F(PauseTipsTest, TipsPageRoundInBothDirectionsAndKeepThePageWhenTurned) {
    StartPractice();
    Press("PauseButton");
    Press("GameRulesButton");
    auto& tips = *engine.FindComponent<TipsController>();
    const int n = static_cast<int>(tips.portraitTips.size());
    // The checks below index page 1, and with a single page the two directions could not be told
    // apart.
    ASSERT_GE(n, 2);
    auto counter = [&] { return tips.portraitNavigationText->text; };
    // Collects each active page, not just the first, so comparing with a one-element list also
    // proves the others hidden.
    auto showing = [&](const std::vector<Ref<GameObject>>& pages) {
        std::vector<int> shown;
        for (int k = 0; k < n; ++k)
            if (pages[static_cast<size_t>(k)]->activeSelf()) shown.push_back(k);
        return shown;
    };
    EXPECT_EQ(counter(), "1/" + std::to_string(n));
    EXPECT_EQ(showing(tips.portraitTips), std::vector<int>{0});

    // Back from the first page wraps to the last: with 5 pages the counter reads "5/5" while the
    // index is 4.
    Press("TipsPrevButton");
    EXPECT_EQ(counter(), std::to_string(n) + "/" + std::to_string(n));
    EXPECT_EQ(showing(tips.portraitTips), std::vector<int>{n - 1});
    // The first press wraps from the last page to index 0, the second goes on to index 1, shown as
    // "2/n".
    Press("TipsNextButton");
    Press("TipsNextButton");
    EXPECT_EQ(counter(), "2/" + std::to_string(n));
    EXPECT_EQ(tips.portraitNavigationImages[1]->sprite, tips.onImage);
    // The marker of the page just left has to be switched back too.
    EXPECT_EQ(tips.portraitNavigationImages[0]->sprite, tips.offImage);

    Resize(1920, 1080);
    EXPECT_FALSE(tips.portraitPanel->activeSelf());
    EXPECT_TRUE(tips.landscapePanel->activeSelf());
    EXPECT_EQ(tips.landscapeNavigationText->text, "2/" + std::to_string(n));
    EXPECT_EQ(showing(tips.landscapeTips), std::vector<int>{1});
    // From index 1, n - 1 steps end on index 0: with 5 pages they visit 2, 3, 4 and 0.
    for (int k = 0; k < n - 1; ++k) Press("TipsNextButton");  // the landscape controls
    EXPECT_EQ(tips.landscapeNavigationText->text, "1/" + std::to_string(n));

    // Opened again, the tips start on the first page.
    Press("TipsCloseButton");
    Press("PauseButton");
    Press("GameRulesButton");
    EXPECT_EQ(tips.tipNumber(), 0);
}

TEST_F(PauseTipsTest, PauseSwapsItsVariantWhenTheScreenTurns) {
    StartPractice();
    Press("PauseButton");
    // Kept so that the same object can be checked again after the turn.
    GameObject* portrait = engine.Find("PausePortrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(engine.Find("PauseLandscape"), nullptr);
    Resize(1920, 1080);
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_NE(engine.Find("PauseLandscape"), nullptr);
    EXPECT_FALSE(timer->isPlaying);  // the new variant holds it too
    Press("PauseCloseButton");
    EXPECT_TRUE(timer->isPlaying);
}

TEST_F(PauseTipsTest, InATutorialHandClosingPauseLeavesTheStillClockStill) {
    engine.settings().SetInt("tutorial", 0);  // a device that has not finished it
    // The type is set before the screen opens, as this hand does not come from the practice
    // button.
    ScreenManager::instance()->gameType = Constants::GameType::Tutorial;
    ScreenManager::instance()->OpenGameScreen();
    Frames(30);
    timer = engine.FindComponent<Timer>();
    Press("PauseButton");
    Press("PauseCloseButton");
    // In a practice hand the same close starts even a stopped countdown; here it must not.
    EXPECT_FALSE(timer->isPlaying);
    // The second way out of pause, through the tips, has to keep the clock still as well.
    Press("PauseButton");
    Press("GameRulesButton");
    Press("TipsCloseButton");
    EXPECT_FALSE(timer->isPlaying);
}

}  // namespace
}  // namespace quorvell
