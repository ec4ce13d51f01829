// When the desktop loop runs frames: at the display's rate while played, fewer when nothing
// changes, and a quarter of the rate once only the game itself moves.

#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.h"

namespace quorvell {
namespace {

// Frames run back to back, each when the previous one said, from an input at time 0 until
// `seconds` have passed; returns how many refreshes the last one waited.
int RefreshesAfter(FramePacer& pacer, double seconds, bool changed) {
    double now = 0;
    pacer.BeginFrame(now);
    double due = pacer.EndFrame(true, true);
    int refreshes = 1;
    while (due < seconds) {
        now = due;
        pacer.BeginFrame(now);
        due = pacer.EndFrame(changed, false);
        refreshes = int((due - now) / pacer.interval() + 0.5);
    }
    return refreshes;
}

TEST(FramePacerTest, PlayedAtFullRateWatchedAtAQuarterStillSlowsDown) {
    struct Case {
        const char* what;
        bool changed;
        double secondsWithoutInput;
        int refreshes;
    };
    const Case cases[] = {
        {"changing, just played", true, 0.5, 1},
        {"still for a second", false, 1.0, 2},
        {"changing, left alone", true, 3.0, 4},
        {"still, left alone", false, 3.0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60);
        EXPECT_EQ(RefreshesAfter(pacer, c.secondsWithoutInput, c.changed), c.refreshes);
    }
}

TEST(FramePacerTest, InputBringsTheFullRateBackAtOnce) {
    FramePacer pacer(60);
    ASSERT_EQ(RefreshesAfter(pacer, 5, true), 4);
    const double start = pacer.InputArrived() - pacer.interval();  // the last frame's start
    pacer.BeginFrame(start + pacer.interval());
    EXPECT_NEAR(pacer.EndFrame(true, true) - start, 2 * pacer.interval(), 1e-9);
}

}  // namespace
}  // namespace quorvell
