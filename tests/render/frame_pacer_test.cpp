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

TEST(FramePacerTest, PlayedAtFullRateWatchedAtAFifthStillSlowsDown) {
    struct Case {
        const char* what;
        bool changed;
        double secondsWithoutInput;
        int refreshes;
    };
    const Case cases[] = {
        {"changing, just played", true, 0.5, 1},
        {"still for a second", false, 1.0, 2},
        {"changing, left alone", true, 3.0, FramePacer::kWatchedRefreshes},
        {"still, left alone", false, 3.0, FramePacer::kWatchedRefreshes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60);
        EXPECT_EQ(RefreshesAfter(pacer, c.secondsWithoutInput, c.changed), c.refreshes);
    }
}

// Watched: something besides the scenery and the idle loops moving runs at the display's
// rate until it has been still for the lively window; a lone change (the clock's next second)
// gets one frame at that rate, then the fifth comes back.
TEST(FramePacerTest, WatchedMotionRunsAtFullRateALoneChangeCostsOneFrame) {
    FramePacer pacer(60);
    ASSERT_EQ(RefreshesAfter(pacer, 5, true), FramePacer::kWatchedRefreshes);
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
    EXPECT_EQ(frame(false), FramePacer::kWatchedRefreshes) << "and was only a step";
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
    ASSERT_EQ(RefreshesAfter(pacer, 5, true), FramePacer::kWatchedRefreshes);
    const double start = pacer.InputArrived() - pacer.interval();  // the last frame's start
    pacer.BeginFrame(start + pacer.interval());
    EXPECT_NEAR(pacer.EndFrame(true, true) - start, 2 * pacer.interval(), 1e-9);
}

}  // namespace
}  // namespace quorvell
