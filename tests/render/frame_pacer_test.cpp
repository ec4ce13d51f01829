// The frame pacer: which refreshes run a frame, with the jitter of real refreshes (a browser's
// once-per-refresh callback), the idle slowing, the lower rate of a game left alone, and
// input bringing frames back.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace quorvell {
namespace {

constexpr double kRefresh = 1.0 / 60;

TEST(FramePacerTest, RefreshCallbacksRunAFrameWhenDueDespiteJitter) {
    FramePacer pacer(60);
    EXPECT_TRUE(pacer.DueAtRefresh(5.0)) << "the first frame is always due";
    pacer.BeginFrame(5.0);
    pacer.EndFrame(true, false);
    struct Case {
        double after;  // seconds since the frame began
        bool due;
    };
    // A refresh that comes a little early still runs the frame; one half a refresh early
    // or more waits (a 120 Hz display's every other callback).
    for (Case c :
         {Case{0.2 * kRefresh, false}, Case{0.45 * kRefresh, false}, Case{0.55 * kRefresh, true},
          Case{0.95 * kRefresh, true}, Case{3 * kRefresh, true}})
        EXPECT_EQ(pacer.DueAtRefresh(5.0 + c.after), c.due) << c.after / kRefresh << " refreshes";
}

TEST(FramePacerTest, StillFramesSkipRefreshesUntilInputComes) {
    FramePacer pacer(60);
    double now = 0;
    for (int frame = 0; frame < 40; ++frame) {  // nothing changes on screen
        while (!pacer.DueAtRefresh(now)) now += kRefresh;
        pacer.BeginFrame(now);
        pacer.EndFrame(false, false);
    }
    const double started = now;
    EXPECT_FALSE(pacer.DueAtRefresh(started + kRefresh)) << "idle: every other refresh";
    EXPECT_TRUE(pacer.DueAtRefresh(started + 2 * kRefresh));
    pacer.InputArrived();
    EXPECT_TRUE(pacer.DueAtRefresh(started + kRefresh)) << "input brings the display's rate back";
}


// Frames run back to back, each when the previous one said, from the start (a host clock far
// from zero) until `seconds` have passed; returns how many refreshes the last one waited.
int RefreshesAfter(FramePacer& pacer, double seconds, bool changed) {
    const double start = 1000;
    double now = start;
    pacer.BeginFrame(now);
    double due = pacer.EndFrame(changed, false);
    int refreshes = 1;
    while (due < start + seconds) {
        now = due;
        pacer.BeginFrame(now);
        due = pacer.EndFrame(changed, false);
        refreshes = int((due - now) / pacer.interval() + 0.5);
    }
    return refreshes;
}

// Left alone with nothing due, a frame every kWatchedLongest (for the scenery's steps).
const int kWatchedRefreshes = int(FramePacer::kWatchedLongest / kRefresh + 0.5);

TEST(FramePacerTest, PlayedAtFullRateWatchedSparselyStillSlowsDown) {
    struct Case {
        const char* what;
        bool changed;
        double secondsWithoutInput;
        int refreshes;
    };
    const Case cases[] = {
        {"changing, just played", true, 0.5, 1},
        {"still for a second", false, 1.0, 2},
        {"changing, left alone", true, 3.0, kWatchedRefreshes},
        {"still, left alone", false, 3.0, kWatchedRefreshes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60);
        EXPECT_EQ(RefreshesAfter(pacer, c.secondsWithoutInput, c.changed), c.refreshes);
    }
}

// Watched, the next frame comes just after the next idle look is due (a loop's picture, the
// clock's second), so that its step reaches it; never sooner than a refresh nor later than
// kWatchedLongest. Played, or while something lively moves, the display's rate holds.
TEST(FramePacerTest, WatchedFramesComeWhenTheNextLookIsDue) {
    const double margin = FramePacer::kDueMargin * kRefresh;
    struct Case {
        const char* what;
        bool lively;
        double dueIn;
        double wait;
    };
    const Case cases[] = {
        {"the mascot's next picture", false, 1.0 / 6, 1.0 / 6 + margin},
        {"the clock's second, soon", false, 0.05, 0.05 + margin},
        {"due already", false, -0.05, kRefresh},
        {"nothing due for long", false, 3.0, FramePacer::kWatchedLongest},
        {"lively", true, 1.0 / 6, kRefresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60);
        ASSERT_EQ(RefreshesAfter(pacer, 5, true), kWatchedRefreshes);
        const double now = pacer.EndFrame(true, false);
        pacer.BeginFrame(now);
        EXPECT_NEAR(pacer.EndFrame(true, false, c.lively, c.dueIn) - now, c.wait, 1e-9);
    }
    FramePacer played(60);
    played.BeginFrame(0);
    EXPECT_NEAR(played.EndFrame(true, false, false, 1.0 / 6), kRefresh, 1e-9) << "played";
}

// A watched frame planned further off than the longest engine step gets its whole time, in
// short steps; a stall is cut to the wait planned and a refresh (a played frame's to kMaxStep).
TEST(FramePacerTest, AWatchedFramesTimeIsSteppedInShortStepsAStallIsCut) {
    FramePacer pacer(60);
    ASSERT_EQ(RefreshesAfter(pacer, 5, true), kWatchedRefreshes);
    double now = pacer.EndFrame(true, false);
    pacer.BeginFrame(now);
    const double due = pacer.EndFrame(true, false, false, 1.0 / 6);
    const float step = pacer.BeginFrame(due + 0.001);
    EXPECT_NEAR(step, due + 0.001 - now, 1e-5);
    EXPECT_EQ(FramePacer::Steps(step), 2);
    EXPECT_LE(step / FramePacer::Steps(step), FramePacer::kMaxStep);
    now = due + 0.001;
    const double later = pacer.EndFrame(true, false, false, 1.0 / 6);
    EXPECT_NEAR(pacer.BeginFrame(later + 5), later - now + kRefresh, 1e-5) << "a stall";
    struct Case {
        float step;
        int steps;
    };
    for (Case c : {Case{0.f, 1}, Case{0.05f, 1}, Case{FramePacer::kMaxStep, 1}, Case{0.101f, 2},
                   Case{2 * FramePacer::kMaxStep, 2}, Case{0.2000018f, 3}, Case{0.21f, 3}}) {
        EXPECT_EQ(FramePacer::Steps(c.step), c.steps) << c.step;
        EXPECT_LE(c.step / float(FramePacer::Steps(c.step)), FramePacer::kMaxStep) << c.step;
    }
    FramePacer played(60);
    played.BeginFrame(0);
    played.EndFrame(true, true);
    EXPECT_FLOAT_EQ(played.BeginFrame(5), FramePacer::kMaxStep) << "a played frame's stall";
}

// Watched: something besides the scenery and the idle loops moving runs at the display's
// rate until it has been still for the lively window; a lone change (the clock's next second)
// gets one frame at that rate, then the sparse frames come back.
TEST(FramePacerTest, WatchedMotionRunsAtFullRateALoneChangeCostsOneFrame) {
    FramePacer pacer(60);
    ASSERT_EQ(RefreshesAfter(pacer, 5, true), kWatchedRefreshes);
    ASSERT_TRUE(pacer.watched());
    double now = pacer.EndFrame(true, false);  // the next frame, at the watched rate
    auto frame = [&](bool lively) {
        pacer.BeginFrame(now);
        const double due = pacer.EndFrame(true, false, lively);
        const int refreshes = int((due - now) / pacer.interval() + 0.5);
        now = due;
        return refreshes;
    };
    EXPECT_EQ(frame(true), 1) << "a lone change is looked at again at once";
    EXPECT_EQ(frame(false), kWatchedRefreshes) << "and was only a step";
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frame(true), 1) << "a flight, frame " << i;
    // Still frames in between (a flip-book's pictures a few refreshes apart) keep the rate
    // for the window.
    int full = 0;
    while (frame(false) == 1) ++full;
    EXPECT_NEAR(full * pacer.interval(), FramePacer::kLivelyWindow, pacer.interval() + 1e-9);
    EXPECT_TRUE(pacer.watched()) << "no input came";
}

TEST(FramePacerTest, InputBringsTheFullRateBackAtOnce) {
    FramePacer pacer(60);
    ASSERT_EQ(RefreshesAfter(pacer, 5, true), kWatchedRefreshes);
    const double start = pacer.InputArrived() - pacer.interval();  // the last frame's start
    pacer.BeginFrame(start + pacer.interval());
    EXPECT_NEAR(pacer.EndFrame(true, true) - start, 2 * pacer.interval(), 1e-9);
}

}  // namespace
}  // namespace quorvell
