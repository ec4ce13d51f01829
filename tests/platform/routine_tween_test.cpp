// Timed routines and tweens on the frame clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace quorvell {
namespace {

// Carries nothing of its own: routines and owner-bound tweens need a component to belong to, and
// an empty one will do.
struct Owner : Component {};

struct ClockTest : ::testing::Test {
    ClockTest() {
        object = engine.CreateObject("owner");
        owner = &object->AddComponent<Owner>();
    }
    // Time passes in these tests only through here, so frame counts turn straight into seconds: at
    // the default step Run(3) is 0.3 s.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    Engine engine;
    GameObject* object;
    Owner* owner;
    std::vector<std::string> log;
};

// Each entry marks a point the body has reached, so the log's length tells how far it got. The log
// is held by reference across the waits and must outlive the routine; the wait is copied into it.
Routine Steps(std::vector<std::string>& log, double wait) {
    log.push_back("begin");
    co_await WaitSeconds{wait};
    log.push_back("after wait");
    co_await WaitFrame{};
    log.push_back("after frame");
}

// A wait of 0 still gives up the current frame, so the body needs two frames to end: one for
// WaitSeconds and one for WaitFrame.
TEST_F(ClockTest, RoutineRunsToFirstWaitAtOnceAndZeroWaitResumesNextFrame) {
    owner->StartRoutine(Steps(log, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Run(1);
    EXPECT_EQ(log.back(), "after wait");
    Run(1);
    EXPECT_EQ(log.back(), "after frame");
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(ClockTest, WaitSecondsResumesOnTheFrameThatReachesTheTime) {
    owner->StartRoutine(Steps(log, 3.3));
    Run(32);  // 3.2 s
    EXPECT_EQ(log.size(), 1u);
    Run(1);  // 3.3 s, in float steps of 0.1
    EXPECT_EQ(log.back(), "after wait");
}

TEST_F(ClockTest, DisablingTheOwnerStopsItsRoutinesForGood) {
    owner->StartRoutine(Steps(log, 0.5));
    // Switching the object back on must not revive the routine; the 2 s run afterwards are well
    // past its 0.5 s wait.
    object->SetActive(false);
    object->SetActive(true);
    Run(20);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(engine.routines().running(), 0u);
}

// Both tweens end at 0.5 s: a runs from 0, b from 0.2 for 0.3 s. Their completions therefore fall
// in one frame, and a comes first because it was started first.
TEST_F(ClockTest, TweenTakesItsStartValueAfterTheDelayAndCompletesInStartOrder) {
    GameObject* a = object->CreateChild("a");
    GameObject* b = object->CreateChild("b");
    std::vector<std::string> done;
    engine.tweens().MoveAnchored(*a, {10, 0}, 0.5f).OnComplete([&] { done.push_back("a"); });
    engine.tweens().MoveAnchored(*b, {0, 10}, 0.3f).SetDelay(0.2f).OnComplete([&] {
        done.push_back("b");
    });
    b->rect().anchoredPosition = {0, 4};  // moved before the delay is over: the tween starts here
    Run(2);
    EXPECT_NEAR(a->rect().anchoredPosition.x, 4, 1e-4);
    EXPECT_NEAR(b->rect().anchoredPosition.y, 4, 1e-4);
    // One frame into b's move: 4 + (10 - 4) * 0.1 / 0.3 = 6. Had the start been taken as 0 when
    // the tween was made, this would be 3.33.
    Run(1);
    EXPECT_NEAR(b->rect().anchoredPosition.y, 6, 1e-4);
    Run(2);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->rect().anchoredPosition, (Vec2{10, 0}));
}

TEST_F(ClockTest, ZeroDurationTweenAppliesAtTheNextUpdateNotAtOnce) {
    GameObject* a = object->CreateChild("a");
    engine.tweens().Scale(*a, {0.2f, 0.2f, 1}, 0);
    EXPECT_EQ(a->rect().localScale, (Vec3{1, 1, 1}));
    Run(1);
    EXPECT_EQ(a->rect().localScale, (Vec3{0.2f, 0.2f, 1}));
}

TEST_F(ClockTest, CancelledAndOrphanedTweensStopSilently) {
    GameObject* a = object->CreateChild("a");
    GameObject* b = object->CreateChild("b");
    bool completed = false;
    int id =
        engine.tweens().MoveAnchored(*a, {10, 0}, 1).OnComplete([&] { completed = true; }).id();
    engine.tweens().MoveAnchored(*b, {10, 0}, 1).OnComplete([&] { completed = true; });
    Run(2);
    engine.tweens().Cancel(id);
    engine.Destroy(b);
    // Twice the tweens' full duration, so one that had survived would have completed by now.
    Run(20);
    EXPECT_FALSE(completed);
    // Cancelling leaves the target where it was, 10 * 0.2 / 1 = 2, neither rewound nor moved to
    // the end.
    EXPECT_NEAR(a->rect().anchoredPosition.x, 2, 1e-4);
    EXPECT_EQ(engine.tweens().running(), 0u);
}

TEST_F(ClockTest, OwnerBoundCompletionIsDroppedOnceTheOwnerIsGone) {
    GameObject* target = engine.CreateObject("target");
    GameObject* other = engine.CreateObject("other");
    Owner& second = other->AddComponent<Owner>();
    engine.tweens().MoveAnchored(*target, {10, 0}, 0.2f).OnComplete(*owner, [this](Owner& o) {
        log.push_back(o.gameObject().name());
    });
    engine.tweens().MoveAnchored(*target, {20, 0}, 0.2f).OnComplete(second, [this](Owner&) {
        log.push_back("second");
    });
    // Destroyed before the first frame, so the second tween never moves the shared target: it ends
    // at 10, not 20.
    engine.Destroy(other);
    Run(5);
    EXPECT_EQ(log, (std::vector<std::string>{"owner"}));
    EXPECT_EQ(target->rect().anchoredPosition, (Vec2{10, 0})) << "the orphan stopped moving";
}

TEST_F(ClockTest, CancelOwnedByStopsAnOwnersTweensEvenWhenTheyEndThisFrame) {
    GameObject* target = engine.CreateObject("target");
    Owner& canceller = engine.CreateObject("canceller")->AddComponent<Owner>();
    // Both end in the same frame; the first completion cancels the owner's work, so the
    // second completion, already due, must not run.
    engine.tweens().Value(*target, 0, 1, 0.1f).OnComplete(canceller, [this](Owner& c) {
        log.push_back("first");
        c.engine().tweens().CancelOwnedBy(*owner);
    });
    engine.tweens().Value(*target, 0, 1, 0.1f).OnComplete(*owner, [this](Owner&) {
        log.push_back("second");
    });
    // Long enough to be still running after two frames if the cancel had missed it. It has no
    // completion, so only the running count can show it.
    engine.tweens().Value(*target, 0, 1, 5).OwnedBy(*owner);
    EXPECT_EQ(engine.tweens().RunningOwnedBy(*owner), 2u);
    Run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(engine.tweens().RunningOwnedBy(*owner), 0u);
}

TEST_F(ClockTest, ARoutineStopsByItsIdAlone) {
    std::vector<std::string> other;
    int first = owner->StartRoutine(Steps(log, 1));
    int second = owner->StartRoutine(Steps(other, 1));
    EXPECT_NE(first, second);
    EXPECT_TRUE(owner->RoutineRunning(first));
    owner->StopRoutine(first);
    EXPECT_FALSE(owner->RoutineRunning(first));
    // The 1 s wait takes ten frames and WaitFrame one more, which leaves a frame to spare for
    // rounding.
    Run(12);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(other.back(), "after frame");
    EXPECT_FALSE(owner->RoutineRunning(second)) << "ended";
    // With nothing left to stop or ask about, a routine that ends inside StartRoutine gets 0
    // instead of an id.
    EXPECT_EQ(owner->StartRoutine([]() -> Routine { co_return; }()), 0) << "never waited";
}

TEST_F(ClockTest, ValueTweenWithEaseInCircReportsTheCurve) {
    std::vector<float> values;
    engine.tweens().Value(*object, 100, 150, 0.6f).SetEase(Ease::InCirc).OnUpdate([&](float v) {
        values.push_back(v);
    });
    Run(3);  // t = 0.5 after 0.3 s
    ASSERT_EQ(values.size(), 3u);
    // InCirc is 1 - sqrt(1 - t * t): at t = 0.5 that is 0.134, so the value is about 106.7, where
    // a linear tween would be at 125.
    EXPECT_NEAR(values[2], 100 + 50 * (1 - std::sqrt(1 - 0.25f)), 1e-3);
    Run(4);
    EXPECT_FLOAT_EQ(values.back(), 150);
}

TEST_F(ClockTest, LoopingTweenRestartsFromItsStart) {
    GameObject* a = object->CreateChild("a");
    engine.tweens().MoveAnchoredX(*a, -100, 1).SetLoop();
    Run(15);  // 1.5 s: half way through the second pass
    EXPECT_NEAR(a->rect().anchoredPosition.x, -50, 1e-2);
}

}  // namespace
}  // namespace quorvell
