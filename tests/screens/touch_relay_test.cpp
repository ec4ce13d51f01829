// The single-finger relay on each card, driven through the engine's input path, and the
// conversion of a screen point into the board's game area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/utils.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "screens/screen_manager.h"
#include "screens/single_finger_input_module.h"

namespace quorvell {
namespace {

// A handler that writes down what reaches it.
class Recorder : public Component, public ISingleFingerHandler {
  public:
    // One entry per call in order of arrival, such as "down 340,960", so a comparison with a whole
    // list also catches extra or swapped calls.
    std::vector<std::string> calls;
    void OnSingleFingerDown(Vec2 p) override { Note("down", p); }
    void OnSingleFingerUp(Vec2 p) override { Note("up", p); }
    void OnSingleFingerDrag(Vec2 p) override { Note("drag", p); }

  private:
    // The casts cut the coordinates to whole pixels, which lets positions be compared as plain
    // text.
    void Note(const char* what, Vec2 p) {
        calls.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)));
    }
};

using Calls = std::vector<std::string>;

// Two cards with a relay each, and one ScreenManager whose finger count the tests read. The relays
// act on that count as well as on their own finger, so most tests check both the count and the
// calls each card received.
class TouchRelayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* main = engine.CreateObject("MainScreen");
        GameObject* managers = engine.CreateObject("Managers");
        screens = &managers->AddComponent<ScreenManager>();
        screens->GameScreens = {main};
        a = MakeCard("A", {-200, 0});
        b = MakeCard("B", {200, 0});
        engine.Step(0.1f);
    }
    // A 100 x 100 card at `position` from the screen centre (540, 960).
    GameObject* MakeCard(const std::string& name, Vec2 position, bool withHandler = true) {
        GameObject* card = engine.CreateObject(name);
        card->rect().anchoredPosition = position;
        card->AddComponent<Image>();
        // The relay looks for its handler when it wakes, at once on a live object.
        if (withHandler) card->AddComponent<Recorder>();
        card->AddComponent<SingleFingerInputModule>();
        return card;
    }
    // Gives each event a frame of its own. The default y is the centre row of both cards.
    void Pointer(PointerPhase phase, int id, float x, float y = 960) {
        engine.QueuePointer({phase, id, {x, y}});
        engine.Step(0.1f);
    }
    static Calls& CallsOf(GameObject* card) { return card->GetComponent<Recorder>()->calls; }
    static SingleFingerInputModule& Relay(GameObject* card) {
        return *card->GetComponent<SingleFingerInputModule>();
    }
    int count() const { return screens->kountFingersDown; }

    // The fixture is built anew for each test, so no finger count or recorded call carries over.
    Engine engine;
    ScreenManager* screens;
    GameObject *a, *b;
};

// 540 - 200 and 540 + 200. At 100 pixels wide, A spans 290 to 390 and B 690 to 790, so the small
// offsets in the tests stay on their card.
constexpr float kAx = 340, kBx = 740;  // the cards' centres on screen

TEST_F(TouchRelayTest, OneFingerPressAndReleaseReachTheHandlerWithTheirPositions) {
    Pointer(PointerPhase::Down, 0, kAx);
    EXPECT_EQ(count(), 1);
    Pointer(PointerPhase::Drag, 0, kAx + 5, 970);
    Pointer(PointerPhase::Up, 0, kAx + 9, 990);
    EXPECT_EQ(CallsOf(a), (Calls{"down 340,960", "drag 345,970", "up 349,990"}));
    EXPECT_EQ(count(), 0);
    // -1 stands for no finger being followed.
    EXPECT_EQ(Relay(a).currentSingleFinger, -1);

    // The relay keeps the pointer's id, not a position in a list, so a gesture may start with id
    // 3.
    Pointer(PointerPhase::Down, 3, kAx);
    EXPECT_EQ(Relay(a).currentSingleFinger, 3) << "the next press starts a gesture again";
}

TEST_F(TouchRelayTest, SecondFingerOnAnotherCardIsIgnoredAndPausesTheDrags) {
    Pointer(PointerPhase::Down, 0, kAx);
    Pointer(PointerPhase::Down, 1, kBx);
    EXPECT_EQ(count(), 2);
    // With two fingers down this drag to 341 is dropped. After finger 1 lifts, the drag to 342
    // gets through, which is why only 342 is in the list below.
    Pointer(PointerPhase::Drag, 0, kAx + 1);
    Pointer(PointerPhase::Drag, 1, kBx + 1);
    Pointer(PointerPhase::Up, 1, kBx);
    Pointer(PointerPhase::Drag, 0, kAx + 2);
    Pointer(PointerPhase::Up, 0, kAx);
    EXPECT_EQ(CallsOf(a), (Calls{"down 340,960", "drag 342,960", "up 340,960"}));
    // B gets no release either, since its relay never took the finger.
    EXPECT_TRUE(CallsOf(b).empty());
    EXPECT_EQ(count(), 0);
}

TEST_F(TouchRelayTest, TwoFingersOnOneCardFollowOnlyTheFirst) {
    // Queued directly instead of through Pointer, so that both presses arrive in the same frame.
    engine.QueuePointer({PointerPhase::Down, 0, {kAx, 960}});
    engine.QueuePointer({PointerPhase::Down, 1, {kAx + 10, 960}});
    engine.Step(0.1f);
    // This release still has to lower the shared count, or the count could not be 0 at the end.
    Pointer(PointerPhase::Up, 1, kAx + 10);
    EXPECT_EQ(CallsOf(a), (Calls{"down 340,960"})) << "the second finger's release is not passed";
    Pointer(PointerPhase::Up, 0, kAx);
    EXPECT_EQ(CallsOf(a).back(), "up 340,960");
    EXPECT_EQ(count(), 0);
}

TEST_F(TouchRelayTest, DisabledRelayGivesItsFingerBack) {
    Pointer(PointerPhase::Down, 0, kAx);
    // No release event comes with this, so the relay itself must take its finger off the count. A
    // count left at 1 would make the next press look like a second finger, and it would be
    // ignored.
    a->SetActive(false);  // e.g. the screen changes during the press
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(Relay(a).currentSingleFinger, -1);

    a->SetActive(true);
    // The late release finds a relay that follows nothing: the count must not drop to -1, and the
    // handler hears no "up".
    Pointer(PointerPhase::Up, 0, kAx);
    EXPECT_EQ(count(), 0) << "the given-back finger is not counted off twice";
    EXPECT_EQ(CallsOf(a), (Calls{"down 340,960"}));

    Pointer(PointerPhase::Down, 1, kBx);
    EXPECT_EQ(CallsOf(b), (Calls{"down 740,960"})) << "a new gesture starts";
}

TEST_F(TouchRelayTest, ObjectWithoutHandlerStillCountsAndFollows) {
    // 300 above the centre puts this card at y = 960 + 300 = 1260 on screen.
    GameObject* bare = MakeCard("Bare", {0, 300}, false);
    engine.Step(0.1f);
    // Without a handler the relay has nobody to call, yet the checks below need it to count and
    // follow as usual.
    EXPECT_EQ(Relay(bare).needsUs, nullptr);
    Pointer(PointerPhase::Down, 0, 540, 1260);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(Relay(bare).currentSingleFinger, 0);
    Pointer(PointerPhase::Down, 1, kAx);
    EXPECT_TRUE(CallsOf(a).empty()) << "the bare card's finger counts";
    Pointer(PointerPhase::Up, 0, 540, 1260);
    Pointer(PointerPhase::Up, 1, kAx);
    EXPECT_EQ(count(), 0);
}

TEST(ClickingPositionTest, ScreenPointBecomesAGameAreaPoint) {
    Engine engine;  // 1080 x 1920
    auto root = engine.CreateDetached("Canvas");
    root->rect().Stretch();
    auto& canvas = root->AddComponent<Canvas>();
    auto& camera = root->AddComponent<Camera>();
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    // Matching the width alone gives a scale of 1080 / 1920 = 0.5625 pixels per canvas unit.
    scaler.SetMatchWidthOrHeight(0);  // scale 1080 / 1920
    canvas.worldCamera = &camera;
    GameObject* area = root->CreateChild("GameArea");
    area->rect().Stretch();
    // Puts the area's origin in its top-left corner, so points below the top edge have a negative
    // y.
    area->rect().pivot = {0, 1};
    engine.AddRoot(std::move(root));
    auto& utils = engine.CreateObject("Utils")->AddComponent<Utils>();
    utils.gameCanvas = &canvas;
    utils.gameArea = area;
    // Runs a frame with the finished tree before any point is converted.
    engine.Step(0.1f);

    // The area's top-left corner is the screen's; canvas units are 1920 / 1080 pixels.
    const float unit = 1080.f / 1920.f;
    Vec3 q = utils.FindClickingPositionToCard({0, 1920, 7});
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 0);
    // 540 pixels right and 270 down from the corner, divided by 0.5625, give 960 and -480.
    q = utils.FindClickingPositionToCard({540, 1920 - 270, 0});
    EXPECT_FLOAT_EQ(q.x, 540 / unit);
    EXPECT_FLOAT_EQ(q.y, -270 / unit);
    EXPECT_EQ(q.z, 0);
}

}  // namespace
}  // namespace quorvell
