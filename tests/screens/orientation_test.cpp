// Orientation and canvas scaling: the shape decided from the full-screen rectangle, the match
// factor chosen for each aspect, and the notifications that carry them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "screens/game_screen_manager.h"
#include "screens/orientation_manager.h"
#include "screens/ui_canvas_resizer.h"

namespace quorvell {
namespace {

// Records the payload of every OrientationChanged.
class OrientationProbe : public Component {
  public:
    // An empty entry is a notification that came without a number, which is kept apart from an
    // orientation of 0.
    std::vector<std::optional<int>> payloads;
    void OnEnable() override {
        EventManager::StartListening(NotificationType::OrientationChanged,
                                     {this, &OrientationProbe::Heard});
    }
    void Heard(const Payload& p) { payloads.push_back(p.AsInt()); }
};

// The game scene's canvas: camera, scaler (1920 x 1080), resizer, and the measured rectangle.
struct CanvasScene {
    // The order of construction matters. The event manager comes first so the probe can subscribe,
    // and the probe comes before the canvas so it hears the start-up notifications. The canvas is
    // built detached and added only once the resizer has its camera and scaler.
    explicit CanvasScene(int width, int height) : engine(Options(width, height)) {
        engine.CreateObject("EventManager")->AddComponent<EventManager>();
        probe = &engine.CreateObject("Probe")->AddComponent<OrientationProbe>();
        auto root = engine.CreateDetached("Canvas");
        root->rect().Stretch();
        auto& camera = root->AddComponent<Camera>();
        scaler = &root->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1920, 1080};
        auto& resizer = root->AddComponent<UICanvasResizer>();
        resizer.cam = &camera;
        resizer.scaler = scaler;
        GameObject* full = root->CreateChild("OrientationManager");
        full->rect().Stretch();
        full->AddComponent<OrientationManager>();
        engine.AddRoot(std::move(root));
        Settle();
    }
    // Static because it runs in the initializer list, before the engine member exists.
    static EngineOptions Options(int width, int height) {
        EngineOptions o;
        o.screenWidth = width, o.screenHeight = height;
        return o;
    }
    // Several frames, so that a new measurement and the notification it causes can both take
    // effect before a test reads the results.
    void Settle() {
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    }
    int orientation() const { return OrientationManager::instance()->orientation; }

    Engine engine;
    OrientationProbe* probe = nullptr;
    CanvasScaler* scaler = nullptr;
};

struct ScreenCase {
    int width, height;
    int orientation;
    float match;
};

TEST(OrientationTest, ShapeAndMatchFollowTheScreenAndItsRotation) {
    // In portrait, 1080 / 1920 = 0.5625 is below 0.7 and gives 0.5, while 1536 / 2048 = 0.75 gives
    // 0.4. In landscape, 2048 / 1536 = 1.33 is below 16:9 and gives 0. For the last row a = 1080 /
    // 2520 = 0.42857, so the factor is log 0.5625 / log 0.24107 = 0.40443.
    const ScreenCase cases[] = {
        {1080, 1920, OrientationManager::Portrait, 0.5f},      // portrait phone
        {1920, 1080, OrientationManager::LandscapeLeft, 1.f},  // landscape phone
        {1536, 2048, OrientationManager::Portrait, 0.4f},      // portrait tablet
        {2048, 1536, OrientationManager::LandscapeLeft, 0.f},  // landscape tablet, 1.33
        {1500, 1000, OrientationManager::LandscapeLeft, 0.f},  // 3:2 fits the width too
        {2520, 1080, OrientationManager::LandscapeLeft, 1.f},  // wider than 16:9
        {1000, 1000, OrientationManager::LandscapeLeft, 0.f},  // a square is landscape
        {700, 1000, OrientationManager::Portrait, 0.4f},       // exactly 0.7f
        // Narrower than 9:16: the canvas stays 1080 wide (log 0.5625 / log(0.5625 a)).
        {1080, 2520, OrientationManager::Portrait, 0.40443f},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        {
            CanvasScene scene(c.width, c.height);
            EXPECT_EQ(scene.orientation(), c.orientation);
            // The tolerance is there for the logarithmic row, whose expected value is rounded to
            // five decimals.
            EXPECT_NEAR(scene.scaler->matchWidthOrHeight(), c.match, 1e-5);
        }
        // Turned into this shape from the other one.
        CanvasScene scene(c.height, c.width);
        // The scene began with width and height exchanged, so this size change has to replace a
        // result already in place. The square row is the exception: its size stays the same.
        scene.engine.SetScreenSize(c.width, c.height);
        scene.Settle();
        EXPECT_EQ(scene.orientation(), c.orientation);
        EXPECT_NEAR(scene.scaler->matchWidthOrHeight(), c.match, 1e-5);
    }
}

TEST(OrientationTest, MatchBoundsAreSinglePrecisionAndStrict) {
    const float seven = 0.7f;
    // The neighbouring floats on either side of 0.7f, so the smallest possible step across the
    // bound is tested.
    const float below = std::nextafter(seven, 0.f), above = std::nextafter(seven, 1.f);
    const int portrait = OrientationManager::Portrait,
              landscape = OrientationManager::LandscapeLeft;
    // Just below the bound gives 0.5; the bound itself already belongs to the 0.4 side.
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(below, true, portrait), 0.5f);
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(seven, true, portrait), 0.4f);
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(above, true, portrait), 0.4f);
    // The same aspect as in the first check gives 0 here: the orientation passed in selects the
    // rule, not the aspect alone.
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(below, true, landscape), 0.f);
    // The aspect of a 700 x 1000 screen is that float, not the double 0.7.
    EXPECT_EQ(700.f / 1000.f, seven);
    // Comparing against a double 0.7 would use a slightly different bound, and a screen of exactly
    // 700 x 1000 could land on the wrong side.
    EXPECT_NE(static_cast<double>(seven), 0.7);

    const float wide = 1.5f;
    const float sixteenNinths = UICanvasResizer::kLandscapeFitHeightAspect;
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(wide, true, landscape), 0.f);
    // The last float below the constant still gives 0, and the constant itself gives 1.
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(std::nextafter(sixteenNinths, 0.f), true, landscape), 0.f);
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(sixteenNinths, true, landscape), 1.f);
    // With the second argument false the bound is 1.5 instead, again with the bound itself on the
    // upper side.
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(wide, false, 0), 1.f);
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(std::nextafter(wide, 0.f), false, 0), 0.f);
    // Before the first measurement (orientation 0) portrait values apply.
    EXPECT_FLOAT_EQ(UICanvasResizer::MatchFor(0.6f, true, 0), 0.5f);
}

TEST(OrientationTest, StartUpRunCarriesNoPayloadAndEverySizeChangeAnnounces) {
    CanvasScene scene(1080, 1920);
    // A reference to the probe's own list, so clearing it below discards the start-up entries and
    // leaves only what the resize sends.
    auto& heard = scene.probe->payloads;
    ASSERT_FALSE(heard.empty());
    int withoutPayload = 0;
    // Adds 1 for each entry without a payload.
    for (auto& p : heard) withoutPayload += !p.has_value();
    EXPECT_EQ(withoutPayload, 1) << "only the resizer's own start-up run has no payload";
    for (auto& p : heard) {
        // The entry without a payload is skipped, since dereferencing an empty optional is
        // undefined.
        if (p) {
            EXPECT_EQ(*p, OrientationManager::Portrait);
        }
    }

    // A resize that keeps the shape still announces it.
    heard.clear();
    // 1000 / 1920 = 0.5208333 is still portrait, so only the size has changed; the logged aspect
    // shows that it was measured anew.
    scene.engine.SetScreenSize(1000, 1920);
    scene.Settle();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), std::optional<int>(OrientationManager::Portrait));
    EXPECT_TRUE(scene.engine.memoryLog().Contains("ASPECT 0.5208333"));
}

TEST(OrientationTest, FirstManagerStaysTheInstanceAndLaterOnesLive) {
    CanvasScene scene(1080, 1920);
    // Remembered before the second manager is added, to compare with afterwards.
    OrientationManager* first = OrientationManager::instance();
    GameObject* second = scene.engine.CreateObject("Second");
    auto& later = second->AddComponent<OrientationManager>();
    scene.Settle();
    EXPECT_EQ(OrientationManager::instance(), first);
    // Unlike a second screen or popup navigator, a later orientation manager does not destroy its
    // object.
    EXPECT_FALSE(second->destroyPending());
    // 0 is the value before the first measurement, so anything else shows that one took place.
    EXPECT_NE(later.orientation, 0) << "a later manager still measures its own rectangle";
}

TEST(GameScreenLayoutTest, ComboLightsFollowTheShapeAndTheBackgroundFollowsThePanel) {
    CanvasScene scene(1080, 1920);
    GameObject* screen = scene.engine.CreateObject("GameScreen");
    auto& layout = screen->AddComponent<GameScreenManager>();
    GameObject* portraitLights = screen->CreateChild("PortraitLights");
    GameObject* landscapeLights = screen->CreateChild("LandscapeLights");
    GameObject* label = screen->CreateChild("ComboLabel");
    GameObject* panel = screen->CreateChild("ScorePanel");
    GameObject* background = screen->CreateChild("ScoreBackground");
    // The references are set after the component is added but before any frame runs, so its first
    // update already finds them.
    layout.portraitComboLights = portraitLights;
    layout.landscapeComboLights = landscapeLights;
    layout.comboLabel = label;
    layout.scorePanel = panel;
    layout.scoreBackground = background;
    panel->rect().anchoredPosition = {10, 20};
    scene.Settle();
    EXPECT_TRUE(layout.isPortrait);
    EXPECT_TRUE(portraitLights->activeSelf());
    EXPECT_FALSE(landscapeLights->activeSelf() || label->activeSelf());
    // The background keeps the panel's x and lies 120 above it: 20 + 120 = 140.
    EXPECT_EQ(background->rect().LocalPosition(), Vec3(10, 140, 0));

    scene.engine.SetScreenSize(1920, 1080);
    scene.Settle();
    EXPECT_FALSE(layout.isPortrait);
    // The turn swaps the two sets of lights, and the label shows in landscape only.
    EXPECT_FALSE(portraitLights->activeSelf());
    EXPECT_TRUE(landscapeLights->activeSelf() && label->activeSelf());

    panel->rect().anchoredPosition = {-30, 5};  // moved by a tween, say
    // A single step without a size change: the background follows the panel frame by frame and
    // does not wait for an orientation notification. Here y becomes 5 + 120 = 125.
    scene.engine.Step(1.0f / 60);
    EXPECT_EQ(background->rect().LocalPosition(), Vec3(-30, 125, 0));
}

}  // namespace
}  // namespace quorvell
