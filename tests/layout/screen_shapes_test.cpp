// Every screen shape from a tall phone (9:22) to a portrait tablet (3:4), and from a landscape
// tablet (4:3) to a wide phone (22:9), plus a square window: the board, the deck and the
// stash, the undo and pause controls and the HUD lie on screen with a margin and apart from
// each other. The headless host and the window's layout path must give the same layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/desktop_host.h"
#include "platform/sdl/window.h"
#include "screens/screen_manager.h"
#include "sim/host.h"
#include "sim/layout_dump.h"
#include "sim/scenario.h"

namespace quorvell {
namespace {

struct Shape {
    int w, h;
    const char* name;
};

const Shape kShapes[] = {
    {900, 2200, "9:22"},      {1080, 2520, "9:21"},     {1080, 2340, "9:19.5"},
    {1080, 1920, "9:16"},     {540, 960, "9:16 small"}, {1440, 2160, "2:3"},
    {700, 1000, "7:10"},      {1536, 2048, "3:4"},      {800, 800, "square"},
    {2048, 1536, "4:3"},      {1620, 1080, "3:2"},      {960, 540, "16:9 small"},
    {1920, 1080, "16:9"},     {2520, 1080, "21:9"},     {2200, 900, "22:9"},
};

struct Box {
    std::string name;
    double x, y, w, h;
};

Box BoxOf(const std::string& name, const sim::Json& r) {
    return {name, r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

Box Union(const std::string& name, const sim::Json& list) {
    Box u = BoxOf(name, list[0]);
    for (const auto& r : list) {
        Box b = BoxOf(name, r);
        double right = std::max(u.x + u.w, b.x + b.w), bottom = std::max(u.y + u.h, b.y + b.h);
        u.x = std::min(u.x, b.x);
        u.y = std::min(u.y, b.y);
        u.w = right - u.x;
        u.h = bottom - u.y;
    }
    return u;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What must be on screen and apart during a hand; fails the test for anything missing.
std::vector<Box> HandBoxes(const sim::Json& layout) {
    std::vector<Box> boxes;
    const sim::Json& piles = layout["piles"];
    EXPECT_TRUE(piles.is_array() && piles.size() == 7) << "no board";
    if (!piles.is_array()) return boxes;
    for (size_t i = 0; i < piles.size(); ++i) boxes.push_back(Union("pile " + std::to_string(i), piles[i]));
    auto add = [&](const std::string& name, const sim::Json& r) {
        EXPECT_TRUE(r.is_array()) << name << " is not shown";
        if (r.is_array()) boxes.push_back(BoxOf(name, r));
    };
    add("deck", layout["deck"]);
    add("stash", layout["stash"]);
    for (const char* control : {"UndoButton", "PauseButton", "BackButton"})
        add(control, layout["controls"].value(control, sim::Json()));
    for (const char* part : {"score", "timer", "comboMeter", "mascot", "deckCount"})
        add(part, layout["hud"][part]);
    return boxes;
}

void ExpectOnScreenAndApart(const sim::Json& layout) {
    const double w = layout["screen"][0].get<double>(), h = layout["screen"][1].get<double>();
    const double margin = std::max(2.0, 0.01 * std::min(w, h));
    const std::vector<Box> boxes = HandBoxes(layout);
    for (const Box& b : boxes) {
        EXPECT_TRUE(b.x >= margin && b.y >= margin && b.x + b.w <= w - margin &&
                    b.y + b.h <= h - margin)
            << b.name << " [" << b.x << ", " << b.y << ", " << b.w << ", " << b.h
            << "] leaves the screen or its margin of " << margin;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " overlaps " << boxes[j].name;
}

void OpenPracticeHand() {
    ScreenManager* screens = ScreenManager::instance();
    ASSERT_NE(screens, nullptr);
    screens->gameType = Constants::GameType::SinglePlay;
    screens->OpenGameScreen();
}

class ScreenShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapeTest, HeadlessHandLiesOnScreenWithNothingOverlapping) {
    const Shape shape = GetParam();
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left hand" : "right hand");
        sim::Host host;
        host.settings().SetInt("LeftHanded", leftHanded ? 1 : 0);
        host.Launch({shape.w, shape.h, 5, 10, std::nullopt, 1, std::nullopt});
        host.Frames(3);
        OpenPracticeHand();
        host.Advance(3);
        const sim::Json layout = sim::LayoutJson(host.engine());
        ExpectOnScreenAndApart(layout);
        // The left hand's deck row is the right hand's mirrored about the piles' middle: the
        // stash on the deck's side, the undo button beyond it.
        const double deck = layout["deck"][0].get<double>(),
                     stash = layout["stash"][0].get<double>(),
                     undo = layout["controls"]["UndoButton"][0].get<double>();
        EXPECT_EQ(leftHanded, stash < deck);
        EXPECT_EQ(leftHanded, undo < stash);
    }
}

// The window gives the engine its whole drawable area from the first frame, as the desktop
// game does, and the layout that comes out is the headless host's for the same shape: on
// the main screen (upright only by its orientation policy) and in a hand.
TEST_P(ScreenShapeTest, WindowLaysOutAsTheHeadlessHostDoes) {
    const Shape shape = GetParam();
    sim::Json mainInWindow, handInWindow;
    double windowTime = 0;
    {
        DesktopWindow window;
        std::string error;
        ASSERT_TRUE(window.Open({shape.w, shape.h, false, "layout test"}, error)) << error;
        const WindowMetrics metrics = window.Metrics();
        const PixelRect screen = LayoutForWindow(metrics.pixelWidth, metrics.pixelHeight).screen;
        // One game at a time: the shared components are single instances.
        sim::Host windowed;
        windowed.Launch({screen.w, screen.h, 5, 10, std::nullopt, 1, std::nullopt});
        DesktopHost host(window);
        host.Run(windowed.engine(), 3);
        mainInWindow = sim::LayoutJson(windowed.engine());
        OpenPracticeHand();
        host.Run(windowed.engine(), 40);
        handInWindow = sim::LayoutJson(windowed.engine());
        windowTime = windowed.engine().time();
    }
    EXPECT_EQ(mainInWindow["screen"], sim::Json::array({shape.w, shape.h}));

    sim::Host headless;
    headless.Launch({shape.w, shape.h, 5, 10, std::nullopt, 1, std::nullopt});
    headless.Frames(3);
    EXPECT_EQ(mainInWindow["controls"], sim::LayoutJson(headless.engine())["controls"])
        << "main screen";
    OpenPracticeHand();
    // Past the deal's flights in both, whatever steps the window's clock gave.
    headless.Advance(std::max(3.0, windowTime));
    EXPECT_EQ(handInWindow, sim::LayoutJson(headless.engine())) << "hand";
    ExpectOnScreenAndApart(handInWindow);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// A turn while the first stash card still flies in from the deal: the undo button goes to
// the stash row of the new shape, not to the card's place in the old one.
TEST(ScreenTurnTest, UndoButtonFollowsATurnDuringTheDeal) {
    sim::Host host;
    host.Launch({304, 540, 5, 10, std::nullopt, 1, std::nullopt});
    host.Frames(3);
    OpenPracticeHand();
    host.engine().SetScreenSize(960, 540);
    host.Advance(2);
    ExpectOnScreenAndApart(sim::LayoutJson(host.engine()));
}

}  // namespace
}  // namespace quorvell

namespace quorvell {
namespace {

// The tutorial's text box and its next control at every step that shows them, on every shape
// of the table and on the tablets players met it on: fully on screen, and over none of the
// board's cards, the deck and the stash.
class TutorialPanelShapeTest : public ::testing::TestWithParam<Shape> {
  protected:
    void Run(const sim::Json& command) {
        std::ostringstream out;
        sim::RunCommand(host, command.begin().key(), command, {}, out);
    }
    void Check(const std::string& step) {
        const sim::Json layout = sim::LayoutJson(host.engine());
        const double w = layout["screen"][0].get<double>(), h = layout["screen"][1].get<double>();
        std::vector<Box> cards;
        for (const auto& pile : layout["piles"])
            for (const auto& card : pile) cards.push_back(BoxOf("a card", card));
        for (const char* top : {"deck", "stash"})
            if (layout[top].is_array()) cards.push_back(BoxOf(top, layout[top]));
        std::vector<Box> panel;
        if (layout["tutorialPanel"].is_array()) panel.push_back(BoxOf("the text box", layout["tutorialPanel"]));
        if (layout["controls"].contains("TutorialNextButton"))
            panel.push_back(BoxOf("the next control", layout["controls"]["TutorialNextButton"]));
        for (const Box& b : panel) {
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= w && b.y + b.h <= h)
                << step << ": " << b.name << " [" << b.x << ", " << b.y << ", " << b.w << ", "
                << b.h << "] leaves the screen";
            for (const Box& c : cards)
                EXPECT_FALSE(Overlap(b, c)) << step << ": " << b.name << " lies over " << c.name;
        }
        shown += int(panel.size());
    }

    sim::Host host;
    int shown = 0;
};

TEST_P(TutorialPanelShapeTest, ThePanelLiesOnScreenClearOfTheCards) {
    const Shape shape = GetParam();
    host.Launch({shape.w, shape.h, 3, 10, std::nullopt, 1, std::nullopt});
    host.Frames(3);
    Run({{"press", "PlayButton"}});
    host.Frames(40);
    // The script's steps: its next control, or the move it asks for.
    const std::vector<sim::Json> moves = {
        {{"press", "TutorialNextButton"}}, {{"press", "TutorialNextButton"}},
        {{"press", "TutorialNextButton"}}, {{"press", "TutorialNextButton"}},
        {{"tap", {{"pile", 0}}}},           {{"tap", {{"pile", 5}}}},
        {{"tap", {{"pile", 0}}}},           {{"press", "TutorialNextButton"}},
        {{"press", "TutorialNextButton"}}, {{"tap", {{"pile", 3}}}},
        {{"tap", {{"pile", 5}}}},           {{"tap", {{"pile", 0}}}},
        {{"tap", {{"pile", 3}}}},           {{"tap", {{"pile", 1}}}},
        {{"tap", {{"pile", 1}}}},           {{"tap", {{"pile", 1}}}},
        {{"tap", {{"pile", 0}}}},           {{"press", "TutorialNextButton"}},
        {{"tap", "deck"}},                  {{"tap", {{"pile", 0}}}},
    };
    Check("step 0");
    for (size_t i = 0; i < moves.size(); ++i) {
        Run(moves[i]);
        host.Frames(40);
        Check("step " + std::to_string(i + 1));
        if (i == 1) {
            // Turned on the stash card's step, and back: the panel follows the shape.
            host.engine().input().Resize(shape.h, shape.w);
            host.Frames(10);
            Check("step 2 turned");
            host.engine().input().Resize(shape.w, shape.h);
            host.Frames(10);
            Check("step 2 turned back");
        }
    }
    EXPECT_GE(shown, 15) << "the panel showed at the steps with text";
}

std::vector<Shape> TutorialShapes() {
    std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
    for (Shape tablet : {Shape{1344, 1920, "7:10 tablet"}, Shape{1440, 1920, "3:4 tablet"},
                         Shape{1440, 1080, "4:3 tablet"}, Shape{820, 1180, "2:3 tablet"}})
        shapes.push_back(tablet);
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialPanelShapeTest, ::testing::ValuesIn(TutorialShapes()),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace quorvell

namespace quorvell {
namespace {

// Tall phones use their height: the covered cards of a pile show more of their faces than
// on 9:16, the piles stay close under the HUD's combo meter, and the deck and the stash sit
// in the lower third, where a thumb reaches.
TEST(TallPhoneTest, TheBoardUsesTheHeight) {
    struct Measure {
        double step;      // between two cards of a pile, a share of the card's height
        double meterGap;  // from the combo meter to the piles, a share of the screen height
        double deckAt;    // the deck row's middle, a share of the screen height from the top
    };
    auto measure = [](int w, int h) {
        sim::Host host;
        host.Launch({w, h, 5, 10, std::nullopt, 1, std::nullopt});
        host.Frames(3);
        OpenPracticeHand();
        host.Advance(3);
        const sim::Json layout = sim::LayoutJson(host.engine());
        const Box first = BoxOf("card 0", layout["piles"][0][0]);
        const Box second = BoxOf("card 1", layout["piles"][0][1]);
        const Box meter = BoxOf("meter", layout["hud"]["comboMeter"]);
        const Box deck = BoxOf("deck", layout["deck"]);
        return Measure{(second.y - first.y) / first.h, (first.y - (meter.y + meter.h)) / h,
                       (deck.y + deck.h / 2) / h};
    };
    const Measure phone = measure(1080, 1920);
    for (Shape tall : {Shape{1080, 2340, "9:19.5"}, Shape{1080, 2520, "9:21"},
                       Shape{900, 2200, "9:22"}}) {
        SCOPED_TRACE(tall.name);
        const Measure m = measure(tall.w, tall.h);
        EXPECT_GT(m.step, phone.step * 1.25) << "the covered cards' strips";
        EXPECT_LT(m.meterGap, 0.08) << "the piles under the meter";
        EXPECT_GT(m.deckAt, 2.0 / 3) << "the deck row within a thumb's reach";
        EXPECT_GE(m.deckAt, phone.deckAt);
    }
}

}  // namespace
}  // namespace quorvell
