// UI rectangles: sizes from the parent, anchored and local positions, world positions through
// the canvas scale, and screen points converted back.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/graphics.h"

namespace quorvell {
namespace {

struct RectTest : ::testing::Test {
    RectTest() : engine(Options()) {}
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 1080;
        o.screenHeight = 1920;
        return o;
    }
    Engine engine;
};

TEST_F(RectTest, StretchedChildTakesParentSizeAndTopLeftAnchorMeasuresFromCorner) {
    GameObject* canvas = engine.CreateObject("canvas");
    canvas->rect().Stretch();
    EXPECT_EQ(canvas->rect().Size(), (Vec2{1080, 1920}));

    GameObject* area = canvas->CreateChild("area");
    area->rect().AnchorAndPivot({0, 1});
    area->rect().sizeDelta = {500, 400};
    GameObject* card = area->CreateChild("card");
    card->rect().AnchorAndPivot({0, 1});
    card->rect().sizeDelta = {130, 162};
    card->rect().anchoredPosition = {10, -20};
    // With a top-left pivot and anchor, the local position is the anchored position.
    EXPECT_EQ(card->rect().LocalPosition().xy(), (Vec2{10, -20}));
    // World: the area's corner is the screen's top-left corner.
    EXPECT_EQ(card->rect().WorldPosition().xy(), (Vec2{10, 1900}));
    Vec2 local = ScreenPointToLocalPointInRectangle(area->rect(), {75, 1819}, nullptr);
    EXPECT_EQ(local, (Vec2{75, -101}));
}

TEST_F(RectTest, CanvasScaleFollowsTheMatchFactor) {
    GameObject* canvas = engine.CreateObject("canvas");
    auto& scaler = canvas->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(engine.canvasScale(), 1.0f, 1e-5);  // 1080x1920 portrait at half match
    scaler.SetMatchWidthOrHeight(0);
    EXPECT_NEAR(engine.canvasScale(), 1080.f / 1920.f, 1e-5);
    EXPECT_NEAR(engine.canvasSize().x, 1920, 1e-2);
}

TEST_F(RectTest, SetLocalPositionRoundTripsThroughAnchors) {
    GameObject* parent = engine.CreateObject("p");
    parent->rect().sizeDelta = {400, 300};
    GameObject* child = parent->CreateChild("c");
    child->rect().SetAnchors({0.25f, 0}, {0.75f, 1});
    child->rect().pivot = {0, 0};
    child->rect().SetLocalPosition({12, 34, 0});
    EXPECT_EQ(child->rect().LocalPosition().xy(), (Vec2{12, 34}));
    EXPECT_EQ(child->rect().Size(), (Vec2{200 + 100, 300 + 100}));
}

}  // namespace
}  // namespace quorvell
