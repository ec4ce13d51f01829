// The tutorial panel's text box: its four layouts by orientation and aspect ratio with their
// boundaries, and what each step shows.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tutorial/tutorial_panel_controller.h"

namespace quorvell {
namespace {

// LayoutFor is static and depends only on its arguments, so the thresholds are tested without an
// engine, a camera or a panel.
TEST(TutorialPanelTest, TheBoxTakesTheLayoutOfTheShape) {
    using Layout = TutorialPanelController::BoxLayout;
    struct Case {
        bool portrait;
        float aspect;
        Vec2 sizeDelta, position;
    };
    const float h = 270;  // portrait keeps the height it has
    // Rows sit on both sides of each threshold. Portrait 0.7 itself already takes the lower
    // position, while landscape 1.4 itself still takes the smaller box.
    const Case cases[] = {
        {true, 0.5f, {0, h}, {0, 20}},
        {true, 0.6999f, {0, h}, {0, 20}},
        {true, 0.7f, {0, h}, {0, -200}},
        {true, 0.75f, {0, h}, {0, -200}},
        {false, 1.78f, {-1475, 230}, {-735, -100}},
        {false, 1.4001f, {-1475, 230}, {-735, -100}},
        {false, 1.4f, {-1025, 225}, {-480, -350}},
        {false, 1.33f, {-1025, 225}, {-480, -350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.portrait ? "portrait " : "landscape ") << c.aspect);
        Layout layout = TutorialPanelController::LayoutFor(c.portrait, c.aspect, h);
        EXPECT_EQ(layout.sizeDelta, c.sizeDelta);
        EXPECT_EQ(layout.anchoredPosition, c.position);
    }
}

TEST(TutorialPanelTest, EachStepShowsItsTextAndNextControlAsTheTablesSay) {
    Engine engine;
    auto detached = engine.CreateDetached("Panel");
    GameObject* box = detached->CreateChild("Box");
    GameObject* next = detached->CreateChild("Next");
    // The references are set while the panel is detached, so they are in place when AddRoot
    // attaches it and its OnEnable hides both nodes. tutorialText stays unset, so the steps change
    // visibility without needing a language.
    auto& controller = detached->AddComponent<TutorialPanelController>();
    controller.textImage = box;
    controller.nextButton = next;
    engine.AddRoot(std::move(detached));
    EXPECT_FALSE(box->activeSelf());  // hidden until the first step
    EXPECT_FALSE(next->activeSelf());
    // One controller runs through the steps in order, so hiding is tested too: step 3 shows both
    // nodes and step 4 must turn both off again.
    for (int step = 0; step < 21; ++step) {
        controller.NextTutorial(step);
        const bool text = step == 0 || step == 1 || step == 2 || step == 3 || step == 7 ||
                          step == 8 || step == 17 || step == 19;
        const bool button = text && step != 19;
        EXPECT_EQ(box->activeSelf(), text) << "step " << step;
        EXPECT_EQ(next->activeSelf(), button) << "step " << step;
    }
}

}  // namespace
}  // namespace quorvell
