// The countdown: the frame countdown, the pulses of the last half minute, the red last ten
// seconds with their tick, and TimeLimitReached once per expiry; and Humanize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "hud/time_humanized.h"
#include "hud/timer.h"
#include "hud_fixture.h"

namespace quorvell::testing {
namespace {

// Checks the conversion of seconds to clock text, then the countdown built on it. The timer either
// runs with the engine's frames or, with isPlaying cleared, takes times written by the test
// through SetTimerTime(). Both ways update the text, and low values add a pulse, red text and a
// tick. TimeLimitReached is raised when the time gets to zero, and the probe counts it.
TEST(HumanizeTest, MinutesSecondsAndText) {
    struct Case {
        float t;
        int minutes, seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded: 299.5 counts as 299 s, which is 4 * 60 + 59.
    for (const Case& c :
         {Case{300, 5, 0, "05:00"}, Case{299.5f, 4, 59, "04:59"}, Case{59.99f, 0, 59, "00:59"},
          Case{0, 0, 0, "00:00"}, Case{600, 10, 0, "10:00"}, Case{9.5f, 0, 9, "00:09"}}) {
        TimeHumanized h = Humanize(c.t);
        EXPECT_EQ(h.minutes, c.minutes) << c.t;
        EXPECT_EQ(h.seconds, c.seconds) << c.t;
        EXPECT_EQ(h.humanizedTime, c.text) << c.t;
    }
    // Nonsense input gives some text, never undefined behaviour.
    EXPECT_FALSE(Humanize(std::numeric_limits<float>::quiet_NaN()).humanizedTime.empty());
    // 3e38 is far beyond the range of int, and converting such a float directly is undefined in
    // C++.
    EXPECT_FALSE(Humanize(3e38f).humanizedTime.empty());
}

// Holds the HUD's timer with helpers that measure its pulse and its ticks. PeakScale() runs 60
// frames, so it also lets a pulse finish before the next check, and Ticks() empties the list of
// started clips, so each call counts from the previous one.
class TimerTest : public HudFixture {
  protected:
    TimerTest() {
        timer = refs.timer.get();
        probe->Listen(NotificationType::TimeLimitReached);
    }
    GameObject& text() { return *timer->timerTextRectTransform; }
    // The largest scale the text reaches over the next second, with the countdown held.
    float PeakScale() {
        float peak = text().rect().localScale.x;
        for (int i = 0; i < 60; ++i) {
            engine.Step(kFrame);
            peak = std::max(peak, text().rect().localScale.x);
        }
        return peak;
    }
    int Ticks() {
        auto played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "countdown"));
    }
    Timer* timer = nullptr;
};

TEST_F(TimerTest, FirstActivationShows0500WithoutPulseAndHidesTheHighlight) {
    EXPECT_EQ(timer->timerText->text, "05:00");
    EXPECT_FALSE(timer->isPlaying);
    EXPECT_FALSE(timer->highLight->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(PeakScale(), 1.0f);

    timer->ShowHighlight();
    EXPECT_TRUE(timer->highLight->gameObject().activeSelf());
    EXPECT_EQ(timer->highLight->GetCurrent(0)->animation, "time");
    EXPECT_TRUE(timer->highLight->GetCurrent(0)->loop);
    timer->HideHightLight();
    EXPECT_FALSE(timer->highLight->gameObject().activeSelf());
    EXPECT_TRUE(timer->highLight->freeze);
}

TEST_F(TimerTest, FramesCountDownWhileRunning) {
    timer->StartTimer();
    Advance(1.0, 0.25f);
    // Steps of 0.25 s are exact in binary, so four of them take exactly one second from 300.
    EXPECT_FLOAT_EQ(timer->TimerTime(), 299.0f);
    EXPECT_EQ(timer->timerText->text, "04:59");
    timer->StopTimer();
    Advance(1.0, 0.25f);
    // A stopped timer keeps its time while the engine's frames go on.
    EXPECT_FLOAT_EQ(timer->TimerTime(), 299.0f);
    timer->ResumeTimer();
    Advance(0.5, 0.25f);
    EXPECT_FLOAT_EQ(timer->TimerTime(), 298.5f);
}

// A window spacing its frames while nobody plays runs one when the text's next second is due.
TEST_F(TimerTest, RunningItTellsWhenItsTextChangesNext) {
    EXPECT_EQ(engine.changeExpectedIn(), kNoChangeExpected) << "stopped: never";
    timer->StartTimer();
    struct Case {
        float step, dueIn;
    };
    // The due time is the distance down to the next whole second: 299.75 is 0.75 above 299, 299.25
    // is 0.25 above it, and 298.85 is 0.85 above 298.
    for (Case c : {Case{0.25f, 0.75f}, Case{0.5f, 0.25f}, Case{0.4f, 0.85f}}) {
        engine.Step(c.step);
        EXPECT_NEAR(engine.changeExpectedIn(), c.dueIn, 1e-3) << timer->TimerTime();
    }
    engine.Step(0.85f);
    EXPECT_EQ(timer->timerText->text, "04:58") << "the change came when it was due";
    timer->StopTimer();
    engine.Step(0.25f);
    EXPECT_EQ(engine.changeExpectedIn(), kNoChangeExpected) << "held: never";
}

TEST_F(TimerTest, PulsesFrom0029AndRedTicksFrom0010NoneAt0000) {
    timer->StartTimer();
    timer->isPlaying = false;  // the test writes the time itself
    struct Case {
        float value;
        const char* text;
        float peak;  // 1: no pulse
        bool red;
        int ticks;
    };
    // The rows go down through the thresholds: no pulse at 00:30, a small one from 00:29, a larger
    // one with red text and a tick from 00:10. At 00:00 the red stays, but pulse and tick are
    // gone.
    const Case cases[] = {
        {60.5f, "01:00", 1.0f, false, 0}, {59.5f, "00:59", 1.0f, false, 0},
        {30.5f, "00:30", 1.0f, false, 0}, {29.5f, "00:29", 1.2f, false, 0},
        {11.5f, "00:11", 1.2f, false, 0}, {10.5f, "00:10", 1.5f, true, 1},
        {1.5f, "00:01", 1.5f, true, 1},   {0.5f, "00:00", 1.0f, true, 0},
    };
    // Clears earlier sounds so that the first row counts its own ticks.
    Played();
    for (const Case& c : cases) {
        timer->SetTimerTime(c.value);
        EXPECT_EQ(timer->timerText->text, c.text);
        EXPECT_NEAR(PeakScale(), c.peak, 1e-4) << c.text;
        EXPECT_EQ(timer->timerText->color == Color::Red(), c.red) << c.text;
        EXPECT_EQ(Ticks(), c.ticks) << c.text;
        EXPECT_FLOAT_EQ(text().rect().localScale.x, 1.0f) << "a pulse ends within the second";
    }
    // The last row wrote 0.5, which reads 00:00 but is not yet zero, so no expiry was raised.
    EXPECT_TRUE(probe->times.empty());
}

TEST_F(TimerTest, TwoWritesInOneSecondPulseOnce) {
    timer->StartTimer();
    timer->isPlaying = false;
    Played();
    timer->SetTimerTime(5.9f);
    timer->SetTimerTime(5.2f);
    // 5.9 and 5.2 both read 00:05. Pulse and tick go with a change of the shown second, not with
    // every write, and a second tween would fight over the same scale.
    EXPECT_EQ(Ticks(), 1);
    EXPECT_EQ(engine.tweens().running(), 1u);
}

TEST_F(TimerTest, AStepPastZeroStopsAt0000AndRaisesOnce) {
    timer->StartTimer();
    timer->SetTimerTime(0.3f);
    // 0.3 - 0.5 would be -0.2; the time is held at 0, so the text never shows a negative value.
    engine.Step(0.5f);
    EXPECT_EQ(timer->timerText->text, "00:00");
    EXPECT_EQ(timer->TimerTime(), 0.0f);
    EXPECT_FALSE(timer->isPlaying);
    Advance(1.0);
    // Expiry also stops the timer, so the frames of the following second do not raise it again.
    EXPECT_EQ(probe->times.size(), 1u);

    // Resumed at 0, the next frame raises it again.
    timer->ResumeTimer();
    engine.Step(kFrame);
    EXPECT_EQ(probe->times.size(), 2u);
    // Writing exactly 0 raises it too.
    timer->SetTimerTime(0);
    EXPECT_EQ(probe->times.size(), 3u);
}

TEST_F(TimerTest, ResumeKeepsTheRedAndStartRestartsInWhite) {
    timer->StartTimer();
    timer->SetTimerTime(8.5f);
    timer->StopTimer();
    timer->ResumeTimer();
    // Half a second on, the time is about 8.0, still within the red range, so resuming must not
    // turn the text white.
    Advance(0.5);
    EXPECT_EQ(timer->timerText->color, Color::Red());
    EXPECT_LT(timer->TimerTime(), 8.5f);
    // StartTimer() goes back to the full 300 s, unlike ResumeTimer(), which carries on from the
    // time left.
    timer->StartTimer();
    EXPECT_EQ(timer->timerText->text, "05:00");
    EXPECT_EQ(timer->timerText->color, Color::White());
    EXPECT_EQ(timer->oldSeconds, 0);
}

}  // namespace
}  // namespace quorvell::testing
