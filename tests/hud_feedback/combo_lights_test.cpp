// The combo meters: lighting, putting out, the orientation's meter, a combo past the last
// light, the combo sounds, and the tutorial pointers.
#include <gtest/gtest.h>

#include <algorithm>

#include "hud/combo_lights.h"
#include "hud_fixture.h"

namespace quorvell::testing {
namespace {

// A light is lit when its track 0 has an entry that is neither stopped by a zero time scale nor
// frozen. Track time is not looked at, so a glow that has played to its end still counts.
bool Lit(const Ref<SkeletonAnimation>& light) {
    const TrackEntry* entry = light->GetCurrent(0);
    return entry && entry->timeScale != 0 && !light->freeze;
}
// The light must already have an entry on track 0, as the result is used without a check.
std::string Glow(const Ref<SkeletonAnimation>& light) {
    return light->GetCurrent(0)->animation;
}

class ComboLightsTest : public HudFixture {
  protected:
    // `refs` belongs to the base fixture and is ready here because base constructors run first.
    explicit ComboLightsTest(int width = 1080, int height = 1920) : HudFixture(width, height) {
        combo = refs.comboLights.get();
    }
    ComboLights* combo = nullptr;
};

class LandscapeComboLightsTest : public ComboLightsTest {
  protected:
    // gtest needs a constructor without arguments, so the swapped screen size is passed on from
    // here.
    LandscapeComboLightsTest() : ComboLightsTest(1920, 1080) {}
};

TEST_F(ComboLightsTest, EachCombineLightsOneMoreAndADeckCardPutsThemOut) {
    ASSERT_GE(combo->comboLightsPortrait.size(), 27u);
    ASSERT_EQ(combo->comboLightsPortrait.size(), combo->comboLightsLandscape.size());
    // Combo c lights index c - 1, so combo 3 reaches meter[2], the first star.
    for (int c = 1; c <= 3; ++c) combo->SetCombo(c);
    auto& meter = combo->comboLightsPortrait;
    EXPECT_TRUE(Lit(meter[0]) && Lit(meter[1]) && Lit(meter[2]));
    EXPECT_EQ(Glow(meter[0]), "circle_glow");
    EXPECT_EQ(Glow(meter[1]), "circle_glow");
    EXPECT_EQ(Glow(meter[2]), "star_glow");
    EXPECT_FALSE(Lit(meter[3]));
    EXPECT_FALSE(Lit(combo->comboLightsLandscape[0])) << "only the current orientation's meter";

    Advance(0.5);  // the glows end lit
    EXPECT_GE(meter[2]->GetCurrent(0)->trackTime, meter[2]->GetCurrent(0)->duration);

    // Zero puts out both meters, not just the visible one. Each light keeps its own glow on the
    // track, rewound to time 0, so the star or circle pose stays right while it is dark.
    combo->SetCombo(0);
    for (auto* lights : {&combo->comboLightsPortrait, &combo->comboLightsLandscape}) {
        for (size_t j = 0; j < lights->size(); ++j) {
            // `multipliers` holds light indexes counted from 0, not combo counts.
            const bool star = std::count(combo->multipliers.begin(), combo->multipliers.end(),
                                         static_cast<int>(j)) > 0;
            EXPECT_FALSE(Lit((*lights)[j])) << j;
            EXPECT_EQ(Glow((*lights)[j]), star ? "star_glow" : "circle_glow") << j;
            EXPECT_EQ((*lights)[j]->GetCurrent(0)->trackTime, 0) << j;
        }
    }
    EXPECT_FALSE(AnyError());
}

TEST_F(ComboLightsTest, AShorterComboAfterALongerOneRelightsItsLastLight) {
    for (int c = 1; c <= 5; ++c) combo->SetCombo(c);
    // The glows have to move past time 0 first; only then does a zero track time on meter[1] prove
    // that it started again.
    Advance(0.5);
    combo->SetCombo(2);
    auto& meter = combo->comboLightsPortrait;
    EXPECT_TRUE(Lit(meter[0]));
    EXPECT_GT(meter[0]->GetCurrent(0)->trackTime, 0) << "left as it was";
    EXPECT_TRUE(Lit(meter[1]));
    EXPECT_EQ(meter[1]->GetCurrent(0)->trackTime, 0) << "glows again";
    for (size_t j = 2; j < meter.size(); ++j) EXPECT_FALSE(Lit(meter[j])) << j;
}

TEST_F(ComboLightsTest, ACombinePastTheLastLightLightsNothingAndNeverFaults) {
    const size_t lights = combo->comboLightsPortrait.size();
    for (int c = 1; c <= static_cast<int>(lights); ++c) combo->SetCombo(c);
    // Played() hands over the clips since its last call and forgets them, so this drops the sounds
    // of the combos that had lights.
    Played();
    for (int c = static_cast<int>(lights) + 1; c <= 56; ++c) combo->SetCombo(c);
    Advance(0.5);
    EXPECT_FALSE(AnyError());
    for (auto& light : combo->comboLightsPortrait) EXPECT_TRUE(Lit(light));
    auto played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "combo 56"), 1);
}

// Combo 3 lands on a star and adds the multiplier clip after its own; combo 2 lands on a circle
// and plays one clip. Going back to zero is silent.
TEST_F(ComboLightsTest, EachCombinePlaysItsComboClipAndStarsTheMultiplier) {
    Played();
    combo->SetCombo(2);
    EXPECT_EQ(Played(), (std::vector<std::string>{"combo 2"}));
    combo->SetCombo(3);
    EXPECT_EQ(Played(), (std::vector<std::string>{"combo 3", "multiplier"}));
    combo->SetCombo(0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(ComboLightsTest, AfterATurnTheOtherMeterShowsTheRunningCombo) {
    for (int c = 1; c <= 3; ++c) combo->SetCombo(c);
    Played();
    // The orientation is written before the event goes out, so that a listener asking the manager
    // finds the new value.
    OrientationManager::instance()->orientation = OrientationManager::LandscapeLeft;
    EventManager::TriggerEvent(NotificationType::OrientationChanged, 0);
    auto& meter = combo->comboLightsLandscape;
    EXPECT_TRUE(Lit(meter[0]) && Lit(meter[1]) && Lit(meter[2]));
    EXPECT_FALSE(Lit(meter[3]));
    EXPECT_TRUE(Played().empty()) << "a turn plays no combo sound";
    combo->SetCombo(4);
    EXPECT_TRUE(Lit(meter[3]));
    // The portrait meter was lit before the turn. Ending the combo in landscape has to clear it as
    // well, or the old lights would be back after turning to portrait.
    combo->SetCombo(0);
    OrientationManager::instance()->orientation = OrientationManager::Portrait;
    EventManager::TriggerEvent(NotificationType::OrientationChanged, 0);
    for (auto& light : combo->comboLightsPortrait) EXPECT_FALSE(Lit(light));
}

TEST_F(LandscapeComboLightsTest, LandscapeLightsItsOwnMeter) {
    combo->SetCombo(1);
    EXPECT_TRUE(Lit(combo->comboLightsLandscape[0]));
    EXPECT_FALSE(Lit(combo->comboLightsPortrait[0]));
}

TEST_F(ComboLightsTest, TutorialLightsShowInTheCurrentOrientationAndHideInBoth) {
    for (auto& light : combo->tutorialLightsPortrait)
        EXPECT_FALSE(light->gameObject().activeSelf());
    combo->ShowTutorialLights();
    // The pointers follow the meter's first three lights, two circles and a star, but loop until
    // hidden instead of glowing once.
    const char* expected[3] = {"circle", "circle", "star"};
    for (int i = 0; i < 3; ++i) {
        auto& light = combo->tutorialLightsPortrait.at(i);
        EXPECT_TRUE(light->gameObject().activeSelf());
        EXPECT_FALSE(light->freeze);
        EXPECT_EQ(Glow(light), expected[i]);
        EXPECT_TRUE(light->GetCurrent(0)->loop);
        EXPECT_FALSE(combo->tutorialLightsLandscape.at(i)->gameObject().activeSelf());
    }
    combo->HideTutorialLights();
    for (auto* lights : {&combo->tutorialLightsPortrait, &combo->tutorialLightsLandscape}) {
        for (auto& light : *lights) {
            EXPECT_FALSE(light->gameObject().activeSelf());
            EXPECT_TRUE(light->freeze);
        }
    }
}

// SetCombo(0) visits both meters, so a portrait list cut to three lights is met even though no
// combo was running. The fault has to end up in the log.
TEST_F(ComboLightsTest, AMeterListTooShortIsALoggedErrorNotACrash) {
    combo->comboLightsPortrait.resize(3);
    combo->SetCombo(0);
    EXPECT_TRUE(AnyError());
    // With the landscape list empty, hiding still has to return normally and leave the portrait
    // pointers inactive.
    combo->tutorialLightsLandscape.clear();
    combo->HideTutorialLights();
    EXPECT_FALSE(combo->tutorialLightsPortrait.at(0)->gameObject().activeSelf());
}

}  // namespace
}  // namespace quorvell::testing
