// The start-up: the loader's bar and text, the privacy gate of the publisher SDK's stand-in,
// the switch to the game scene and the connectivity watch.
#include <gtest/gtest.h>

#include "bus/event_manager.h"
#include "flow/loader_manager.h"
#include "flow/reachability_manager.h"
#include "flow_fixture.h"
#include "platform/scenes.h"

namespace quorvell {
namespace {

// Drives the start-up from the scene the host launches by default: a test stores its settings,
// calls LaunchLoader and then steps frames. The loader leaves with its scene, so Loader() looks it
// up anew on each call, and Bar() and Text(), which go through that pointer unchecked, are valid
// just while the loader scene is active.
class LoaderTest : public FlowTest {
  protected:
    LoaderManager* Loader() { return engine().FindComponent<LoaderManager>(); }
    float Bar() { return Loader()->loadingBar->value(); }
    std::string Text() { return Loader()->loadingText->text; }
    void LaunchLoader(int seed = 1) {
        sim::LaunchOptions o;
        o.seed = seed;
        // Fixes the start of the clock unless the options already carry a date, so the day of the
        // run cannot change a result.
        if (!o.date) o.date = LocalClock::Parse("2026-12-29T10:15:00+01:00");
        host.Launch(o);
    }
};

TEST_F(LoaderTest, FirstFrameShowsTheBarAtFiveAndTheTrueValue) {
    for (int seed : {1, 2, 3, 4}) {
        // Each seed gets a host of its own, so nothing stored or loaded for one seed reaches the
        // next.
        sim::Host fresh;
        sim::LaunchOptions o;
        o.seed = seed;
        fresh.Launch(o);
        fresh.Frames(1);
        auto* loader = fresh.engine().FindComponent<LoaderManager>();
        ASSERT_NE(loader, nullptr);
        // The bar and the text part here: the bar shows 5 whatever the seed, while the text gives
        // the lower figure reached so far, from 0 to 2.
        EXPECT_EQ(loader->loadingBar->value(), 5) << "seed " << seed;
        const std::string text = loader->loadingText->text;
        EXPECT_TRUE(text == "0%" || text == "1%" || text == "2%") << text;
    }
}

TEST_F(LoaderTest, WithoutThePrivacyReportTheBarStopsAtFifty) {
    LaunchLoader();
    // With a stored choice the main screen is up within about 300 frames, so a bar still at 50
    // after 400 is held back by the gate and not merely slow.
    host.Frames(400);
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(Bar(), 50);
    EXPECT_EQ(Text(), "50%");
    EXPECT_FALSE(Loader()->loading());
    EXPECT_TRUE(publisher().consentShowing());
    EXPECT_EQ(engine().scenes().activeScene(), 0);

    // The consent screen's choice: reported in the next step, the load starts, the game
    // scene comes at 100 %.
    Press("ConsentAcceptButton");
    host.Frames(1);
    EXPECT_TRUE(Loader()->loading());
    EXPECT_EQ(publisher().storedChoice(), std::optional<bool>(true));
    float last = Bar();
    // The bar is read before each step, because the step that changes the scene takes the loader
    // away; last therefore ends as the value of the loader's final frame. The frame limit turns a
    // load that hangs into a failed check instead of an endless loop.
    while (engine().scenes().activeScene() == 0 && engine().frame() < 1000) {
        EXPECT_GE(Bar(), last);
        last = Bar();
        host.Frames(1);
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(engine().scenes().activeScene(), 1);
    host.Frames(2);
    EXPECT_EQ(Screen(), "MainScreen");
    EXPECT_EQ(Loader(), nullptr);  // gone with its scene
    EXPECT_EQ(publisher().reportsThisLaunch(), 1);
}

TEST_F(LoaderTest, AStoredChoiceIsReportedAtOnceWithoutTheConsentScreen) {
    // A stored 0 is a choice too: the gate waits for a report, not for consent, so a refusal lets
    // the load start just as a 1 would.
    host.settings().SetInt(LocalPublisherSdk::kConsentKey, 0);  // declined before: goes on
    LaunchLoader();
    host.Frames(2);  // raised when the SDK starts, delivered in the next step
    EXPECT_FALSE(publisher().consentShowing());
    EXPECT_FALSE(Shown("PrivacyConsent"));
    EXPECT_TRUE(Loader()->loading());
    EXPECT_EQ(publisher().reportsThisLaunch(), 1);
    host.Frames(300);
    EXPECT_EQ(Screen(), "MainScreen");
}

TEST_F(LoaderTest, PercentTextRoundsHalvesToEven) {
    // Every half here is exact in a float, so these are true ties and go to the even neighbour:
    // 2.5 gives 2 but 3.5 gives 4, and both 97.5 and 98.5 give 98.
    const std::pair<float, const char*> cases[] = {
        {0, "0%"},      {2.5f, "2%"},   {3.5f, "4%"},    {50, "50%"},
        {97.5f, "98%"}, {98.5f, "98%"}, {99.5f, "100%"}, {100, "100%"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(LoaderManager::PercentText(value), text) << value;
}

TEST_F(LoaderTest, PrivacySettingsShowAndChangeTheChoiceWithoutASecondReport) {
    host.settings().SetInt(LocalPublisherSdk::kConsentKey, 1);
    // Without the finished tutorial the main screen does not offer the practice control pressed
    // below.
    host.settings().SetInt("tutorial", 1);
    LaunchLoader();
    host.Frames(300);
    // From a hand's pause popup, over everything.
    Press("PracticeButton");
    host.Advance(0.5);
    Press("PauseButton");
    Press("PrivacyButton");
    ASSERT_TRUE(Shown("PrivacySettings"));
    // The type needs its namespace here, since the fixture's own Text() hides the name inside its
    // tests.
    EXPECT_EQ(engine().Find("PrivacyState")->GetComponent<quorvell::Text>()->text, "Allowed");
    Press("PrivacyConsentToggle");
    // The toggle stores the new choice at once; closing the popup is not what saves it.
    EXPECT_EQ(publisher().storedChoice(), std::optional<bool>(false));
    Press("PrivacySettingsCloseButton");
    EXPECT_FALSE(Shown("PrivacySettings"));
    // The one report is the launch's own, made from the stored 1.
    EXPECT_EQ(publisher().reportsThisLaunch(), 1);
}

// Counts ReachibilityChanged on the bus.
class ReachabilityProbe : public Component {
  public:
    int heard = 0;
    // Engine time in seconds of each announcement, in the order heard, to be set against the
    // moment the connection was changed.
    std::vector<double> times;
    void OnEnable() override {
        EventManager::StartListening(NotificationType::ReachibilityChanged,
                                     {this, &ReachabilityProbe::Heard});
    }
    void Heard(const Payload&) {
        ++heard;
        times.push_back(engine().time());
    }
};

TEST_F(LoaderTest, GoingOfflineAndBackIsAnnouncedWithinASecondEach) {
    host.settings().SetInt(LocalPublisherSdk::kConsentKey, 1);
    LaunchLoader();
    host.Frames(300);
    ASSERT_EQ(Screen(), "MainScreen");
    ASSERT_NE(ReachabilityManager::instance(), nullptr);  // kept across the scene change
    // The probe is made after the start-up, so announcements made before that are not in its
    // count.
    auto& probe = engine().CreateObject("Probe")->AddComponent<ReachabilityProbe>();
    host.Frames(1);

    const double off = engine().time();
    Feed(Connectivity{false});
    host.Advance(1.5);
    const double on = engine().time();
    Feed(Connectivity{true});
    host.Advance(1.5);
    // Both entries of times are read next, so the test has to stop here if either is lacking.
    ASSERT_EQ(probe.heard, 2);
    // One second for the watch to notice, plus 0.05 s, which is three frames at 60 a second.
    EXPECT_LE(probe.times[0] - off, 1.05);
    EXPECT_LE(probe.times[1] - on, 1.05);
    host.Advance(3);
    EXPECT_EQ(probe.heard, 2);  // no change, no announcement
}

TEST_F(LoaderTest, ASecondWatcherOrSdkHolderRemovesItself) {
    host.settings().SetInt(LocalPublisherSdk::kConsentKey, 1);
    LaunchLoader();
    host.Frames(300);
    ReachabilityManager* first = ReachabilityManager::instance();
    PublisherSdkManager* firstSdk = PublisherSdkManager::instance();
    GameObject* later = engine().CreateObject("LaterScene");
    later->AddComponent<ReachabilityManager>();
    GameObject* laterSdk = engine().CreateObject("LaterSdk");
    laterSdk->AddComponent<PublisherSdkManager>();
    // The removal is complete once a frame has run: the objects themselves are gone, not just the
    // added components, and both instances still point at the first ones.
    host.Frames(1);
    EXPECT_EQ(ReachabilityManager::instance(), first);
    EXPECT_EQ(PublisherSdkManager::instance(), firstSdk);
    EXPECT_EQ(engine().Find("LaterScene"), nullptr);
    EXPECT_EQ(engine().Find("LaterSdk"), nullptr);
    // The second holder must not set off the privacy report again before it goes.
    EXPECT_EQ(publisher().reportsThisLaunch(), 1);
}

}  // namespace
}  // namespace quorvell
