// The frame pacer as a browser's once-per-refresh callback uses it: which refreshes run a
// frame, with the jitter of real refreshes, the idle slowing and input bringing frames back.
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

}  // namespace
}  // namespace quorvell
