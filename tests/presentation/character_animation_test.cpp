// The mascot's one-shot priorities, the queued idle loop and transitions; the logo.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/logo.h"
#include "platform/engine.h"
#include "platform/skeleton.h"
#include "presentation/dude_animation_controller.h"
#include "presentation/logo_animation_controller.h"

namespace quorvell {
namespace {

using Dude = DudeStates;
// These strings are keys: the skeleton data, the state mapping and the expected results all have
// to spell them alike, "laughting" included.
const std::string kIdle = "smelling_coffee", kDrink = "drinking_coffee", kLaugh = "laughting",
                  kSpit = "spitting_coffee";

// The lengths matter to the waits in the tests, each a little longer than its clip: 1.3 s for the
// drink of 1.2, 1.5 s for the spit of 1.4 and 0.4 s for the "sip_end" of 0.3.
SkeletonDataPtr MascotData() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "mascot";
    // Only the first element spells out its type. The list's type is deduced from it, and the
    // other braces are converted to it.
    for (auto [name, duration] : {std::pair<std::string, float>{kIdle, 2.0f},
                                  {kDrink, 1.2f},
                                  {kLaugh, 1.2f},
                                  {kSpit, 1.4f},
                                  {"sip_end", 0.3f}})
        data->animations[name] = SkeletonAnimationData{name, duration, {}};
    return data;
}

// One mascot with a display and a controller, already idling when a test begins. The engine owns
// both components, and the pointers here merely refer to them.
class MascotTest : public ::testing::Test {
  protected:
    MascotTest() {
        GameObject* mascot = engine.CreateObject("Mascot");
        display = &mascot->AddComponent<SkeletonAnimation>();
        display->skeletonData = MascotData();
        display->SetAnimation(0, kIdle, true);
        dude = &mascot->AddComponent<DudeAnimationController>();
        dude->skeletonAnimation = display;
        // The order counts as well: a later test remaps the idle state through index 0.
        dude->statesAndAnimations = {
            {"smelling", kIdle}, {"drinking", kDrink}, {"laughting", kLaugh}, {"spitting", kSpit}};
        engine.Step(kFrame);
    }
    // Puts `animation` on track 0 as if it had been playing for a moment.
    void Playing(const std::string& animation) {
        // Setting the display directly goes round the controller's priorities, so any clip can be
        // the starting point. Only idle loops, as in the game's own use.
        display->SetAnimation(0, animation, animation == kIdle);
        Advance(0.1);
    }
    void Advance(double seconds) {
        // Sums of sixtieths are not exact. The small slack keeps a clock that falls a hair short
        // from costing one more frame, so 0.1 s takes 6 frames.
        const double until = engine.time() + seconds - 1e-9;
        while (engine.time() < until) engine.Step(kFrame);
    }
    const TrackEntry& Current() { return *display->GetCurrent(0); }

    static constexpr float kFrame = 1.0f / 60;
    Engine engine;
    SkeletonAnimation* display = nullptr;
    DudeAnimationController* dude = nullptr;
};

TEST_F(MascotTest, OneShotPriorities) {
    struct Case {
        std::string playing;
        Dude request;
        std::string after;  // what plays on track 0 right after the request
        bool replaced;
    };
    // The ranks are idle, drink, laugh, spit. A request replaces a clip of lower rank, and one of
    // equal or lower rank is dropped: a laugh cuts off a drink, but neither a laugh nor a spit.
    const Case cases[] = {
        {kIdle, Dude::Drink, kDrink, true},   {kIdle, Dude::Laught, kLaugh, true},
        {kIdle, Dude::Spit, kSpit, true},     {kDrink, Dude::Drink, kDrink, false},
        {kDrink, Dude::Laught, kLaugh, true}, {kDrink, Dude::Spit, kSpit, true},
        {kLaugh, Dude::Drink, kLaugh, false}, {kLaugh, Dude::Laught, kLaugh, false},
        {kLaugh, Dude::Spit, kSpit, true},    {kSpit, Dude::Drink, kSpit, false},
        {kSpit, Dude::Laught, kSpit, false},  {kSpit, Dude::Spit, kSpit, false},
    };
    for (const Case& c : cases) {
        Playing(c.playing);
        dude->HandleStateChanged(c.request);
        EXPECT_EQ(Current().animation, c.after) << c.playing << " then " << int(c.request);
        // The name alone cannot tell a restarted drink from one that went on. Playing left the
        // track at about 0.1 s, so a time of 0 means a new entry.
        EXPECT_EQ(Current().trackTime == 0, c.replaced) << c.playing << " then " << int(c.request);
        EXPECT_FALSE(Current().loop);
        // Idle is the target even after a dropped request, because it is what follows the
        // one-shot.
        EXPECT_EQ(dude->TargetAnimation(), kIdle);
    }
}

TEST_F(MascotTest, TheIdleLoopFollowsEveryOneShot) {
    dude->HandleStateChanged(Dude::Drink);
    dude->HandleStateChanged(Dude::Drink);  // dropped, idle queued once more
    Advance(1.3);
    EXPECT_EQ(Current().animation, kIdle);
    EXPECT_TRUE(Current().loop);

    dude->HandleStateChanged(Dude::Laught);
    // No step lies between the two requests, so the laugh is replaced before it has played at all.
    dude->HandleStateChanged(Dude::Spit);  // the same frame: the spit wins at once
    EXPECT_EQ(Current().animation, kSpit);
    Advance(1.5);
    EXPECT_EQ(Current().animation, kIdle);
}

TEST_F(MascotTest, ATransitionIntoIdleReplacesTheOneShotJustSet) {
    // The drink is set and idle is queued behind it in the same call. The transition from drink to
    // idle then takes the drink's place at once, so "sip_end" is current before any frame runs.
    dude->transitions = {{kDrink, kIdle, "sip_end"}};
    dude->HandleStateChanged(Dude::Drink);
    EXPECT_EQ(Current().animation, "sip_end");
    Advance(0.4);
    EXPECT_EQ(Current().animation, kIdle);
}

TEST_F(MascotTest, UnknownOrOddMappingsDoNothingHarmful) {
    dude->PlayAnimationForState("dancing", 0);
    EXPECT_EQ(Current().animation, kIdle);
    // An unknown state gives an empty name, and playing it leaves the current clip alone.
    EXPECT_EQ(dude->GetAnimationForState("dancing"), "");
    EXPECT_EQ(dude->GetAnimationForState("laughting"), kLaugh);

    // An idle state mapped to a one-shot must not recurse.
    dude->statesAndAnimations[0].animation = kDrink;
    // Idle is put on the display without the changed mapping, so a drink seen afterwards can only
    // come from the request.
    Playing(kIdle);
    dude->HandleStateChanged(Dude::Smell);
    EXPECT_EQ(Current().animation, kDrink);
}

TEST(LogoTest, StartsOneFrameAfterPlayAndRestsFrozenOnItsFirstPose) {
    Engine engine;
    GameObject* screen = engine.CreateObject("MainScreen");
    LogoAnimationController& logo = content::BuildLogo(engine, *screen);
    SkeletonAnimation& display = *logo.skeletonAnimation;
    engine.Step(0.1f);
    EXPECT_TRUE(display.freeze);
    EXPECT_EQ(display.GetCurrent(0)->trackTime, 0);

    logo.PlayAnimation();
    // PlayAnimation does not unfreeze the display itself; that happens in the next step.
    EXPECT_TRUE(display.freeze);
    engine.Step(0.1f);
    EXPECT_FALSE(display.freeze);
    EXPECT_EQ(display.GetCurrent(0)->animation, "animation");
    EXPECT_FALSE(display.GetCurrent(0)->loop);
    engine.Step(0.5f);
    EXPECT_GT(display.GetCurrent(0)->trackTime, 0);

    // Stopping works at once, without a step. The half second that follows shows that the frozen
    // pose stays at time 0.
    logo.StopAnimation();
    EXPECT_TRUE(display.freeze);
    EXPECT_EQ(display.GetCurrent(0)->trackTime, 0);
    engine.Step(0.5f);
    EXPECT_EQ(display.GetCurrent(0)->trackTime, 0);
    EXPECT_TRUE(engine.memoryLog().Contains("ANIMATION PROBLEM 2 Logo"));
}

}  // namespace
}  // namespace quorvell
