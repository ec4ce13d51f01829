// The input seam: host coordinates into engine space, what observers see, when things are
// delivered, and the stand-ins' own callbacks during a replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/input_seam.h"
#include "platform/local_services.h"
#include "platform/sdk.h"

namespace quorvell {
namespace {

// Records where presses land, in engine space.
class PressProbe : public Component {
  public:
    // The tests read entries by press count, so a press that reaches no handler shows up as a size
    // that is too small.
    std::vector<Vec2> downs;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { downs.push_back(e.position); }
};

// Turns inputs and steps into one list of lines, so a single comparison checks both their content
// and their order. A pointer keeps only its y, cut to a whole number, and a resize only its
// height; any input without a branch of its own, such as ServiceWillExit, becomes "other".
class Transcript : public InputObserver {
  public:
    std::vector<std::string> lines;
    void OnInput(const Input& input) override {
        if (auto* p = std::get_if<ScreenPointer>(&input))
            lines.push_back("pointer " + std::to_string(int(p->y)));
        else if (auto* r = std::get_if<ScreenResize>(&input))
            lines.push_back("resize " + std::to_string(r->height));
        else if (std::holds_alternative<MatchWillBegin>(input))
            lines.push_back("match");
        else
            lines.push_back("other");
    }
    // std::to_string prints six decimals, so a step of 1/60 s reads "frame 0.016667" in the
    // expected lists.
    void OnFrame(float dt) override { lines.push_back("frame " + std::to_string(dt)); }
};

// A screen of 100 by 200 with one object stretched over it. The Image makes that object a target
// for presses and the probe beside it records them, so a press anywhere on the screen ends up in
// the probe.
struct SeamFixture : ::testing::Test {
    SeamFixture() : engine(Options()) {
        GameObject* area = engine.CreateObject("area");
        area->rect().Stretch();
        area->AddComponent<Image>();
        probe = &area->AddComponent<PressProbe>();
    }
    // Static because the constructor calls it to build the engine, before that member exists.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 100;
        o.screenHeight = 200;
        return o;
    }
    Engine engine;
    PressProbe* probe = nullptr;
};

TEST_F(SeamFixture, HostPointsTurnYUpWithTheHeightOfTheStepThatDeliversThem) {
    // Host y runs down from the top and engine y up from the bottom: on a screen 200 high, 30
    // becomes 200 - 30 = 170, while x stays 10.
    engine.input().Pointer(PointerPhase::Down, 0, 10, 30);
    engine.input().Pointer(PointerPhase::Up, 0, 10, 30);
    engine.input().Frame(1 / 60.f);
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_FLOAT_EQ(probe->downs[0].x, 10);
    EXPECT_FLOAT_EQ(probe->downs[0].y, 170);

    // A resize fed before (or after) the press, in the same frame, is the height that counts.
    engine.input().Resize(100, 400);
    // The same host point now lands at 400 - 30 = 370, because the turn uses the new height.
    engine.input().Pointer(PointerPhase::Down, 0, 10, 30);
    engine.input().Pointer(PointerPhase::Up, 0, 10, 30);
    engine.input().Frame(1 / 60.f);
    ASSERT_EQ(probe->downs.size(), 2u);
    EXPECT_FLOAT_EQ(probe->downs[1].y, 370);
    // HostPoint is the way back, with the current height: 400 - 370 = 30.
    EXPECT_EQ(engine.input().HostPoint({10, 370}).y, 30);
}

TEST_F(SeamFixture, ObserversSeeInputsAsFedAndEachStepBeforeItRuns) {
    Transcript transcript;
    engine.input().AddObserver(&transcript);
    engine.input().Resize(100, 300);
    // The transcript shows y as 7, the host's own value, and not the 293 that the probe would get
    // on a screen 300 high.
    engine.input().Pointer(PointerPhase::Down, 0, 5, 7);
    engine.input().Frame(0.5f);
    // Engine y 293 on a height of 300 reaches the observer as host y 300 - 293 = 7, so both ways
    // of feeding a pointer give the same line.
    engine.QueuePointer({PointerPhase::Up, 0, {5, 293}});  // engine space goes through it too
    engine.input().Frame(0.25f);
    // The step after the removal must leave no line, which is why the expected list ends at the
    // second frame.
    engine.input().RemoveObserver(&transcript);
    engine.input().Frame(0.25f);
    EXPECT_EQ(transcript.lines,
              (std::vector<std::string>{"resize 300", "pointer 7", "frame 0.500000", "pointer 7",
                                        "frame 0.250000"}));
}

// Counts the callbacks, so a test can tell one that was dropped (0), delivered once (1) or
// delivered twice (2).
class CountingDelegate : public MatchDelegate {
  public:
    int begun = 0, exits = 0;
    void OnMatchWillBegin(const MatchInfo&) override { ++begun; }
    void OnServiceWillExit() override { ++exits; }
};

TEST_F(SeamFixture, CallbacksArriveInTheNextStepAndRaisedOnesAreDroppedWhileReplaying) {
    // The cast gives null if the engine's default service is of another kind, and the LaunchLobby
    // call below relies on its not being null.
    auto tournament = std::dynamic_pointer_cast<LocalTournamentService>(engine.sdks().tournament);
    auto delegate = std::make_shared<CountingDelegate>();
    tournament->LaunchLobby(delegate);
    Transcript transcript;
    engine.input().AddObserver(&transcript);

    // The values 0.25 and 42 are read back from the service after the step, which shows that the
    // service itself takes in the callback as well as passing it to the delegate.
    engine.input().Raise(MatchWillBegin{0.25f, true, 1.5f, 42});
    EXPECT_EQ(delegate->begun, 0) << "never inside the call that raised it";
    engine.input().Frame(1 / 60.f);
    EXPECT_EQ(delegate->begun, 1);
    EXPECT_FLOAT_EQ(tournament->SynchronisedRandomValue(), 0.25f);
    EXPECT_EQ(tournament->CurrentPlayerId(), 42u);

    // A replay feeds the recorded callback; the one the replayed taps raise again is dropped.
    tournament->LaunchLobby(delegate);  // the service's screens after the match
    // From here Raise is dropped and Feed still goes through. Both send the same callback, so a
    // count of 1 and a single "other" line prove that just one of them arrived.
    engine.input().SetReplaying(true);
    engine.input().Raise(ServiceWillExit{});
    engine.input().Feed(ServiceWillExit{});
    engine.input().Frame(1 / 60.f);
    EXPECT_EQ(delegate->exits, 1);
    engine.input().RemoveObserver(&transcript);
    EXPECT_EQ(transcript.lines,
              (std::vector<std::string>{"match", "frame 0.016667", "other", "frame 0.016667"}));
}

TEST_F(SeamFixture, KeysReachListenersWhoseOwnerIsActive) {
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    std::vector<std::string> heard;
    engine.input().ListenForKeys(a->AddComponent<PressProbe>(),
                                 [&](const std::string& k) { heard.push_back("a " + k); });
    engine.input().ListenForKeys(b->AddComponent<PressProbe>(),
                                 [&](const std::string& k) { heard.push_back("b " + k); });
    // Whether the owner is active counts at delivery: b is off when the first Escape is delivered,
    // so only a hears it.
    b->SetActive(false);
    engine.input().Key("Escape");
    EXPECT_TRUE(heard.empty()) << "delivered in the step, not when fed";
    engine.input().Frame(1 / 60.f);
    engine.Destroy(a);
    // This step carries out the destruction before the next key is fed. The second Escape then
    // finds a gone and b active, so each listener has heard exactly one key.
    engine.input().Frame(1 / 60.f);
    b->SetActive(true);
    engine.input().Key("Escape");
    engine.input().Frame(1 / 60.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a Escape", "b Escape"}));
}

// A press goes to the ray target drawn last under the point: later siblings over earlier
// ones, children over their parent, later top-level objects over earlier ones; inactive
// objects, graphics that are no ray targets and rectangles beside the point do not count.
TEST_F(SeamFixture, APressFindsTheRayTargetDrawnLast) {
    // Stretches the object over its parent, so that the point lies inside it and only the draw
    // order or the ray target rules can decide the hit.
    auto image = [](GameObject* o) -> Image& {
        o->rect().Stretch();
        return o->AddComponent<Image>();
    };
    GameObject* panel = engine.CreateObject("panel");
    image(panel);
    GameObject* a = panel->CreateChild("a");
    image(a);
    GameObject* a1 = a->CreateChild("a1");
    image(a1);
    // A later sibling of a, so it would win if its rectangle held the point; the anchor at (1, 1)
    // and the size of 10 by 10 keep it in a corner, far from (50, 50).
    GameObject* beside = panel->CreateChild("beside");
    image(beside);
    beside->rect().AnchorAndPivot({1, 1});
    beside->rect().sizeDelta = {10, 10};
    // These last two siblings cover the point and are drawn after everything else in the panel, so
    // either would be the hit if it were not skipped.
    image(panel->CreateChild("seeThrough")).raycastTarget = false;
    image(panel->CreateChild("hidden")).gameObject().SetActive(false);
    engine.Step(0);
    const Vec2 point{50, 50};
    auto hit = [&] {
        GameObject* o = engine.events().TopmostTarget(point);
        return o ? o->name() : std::string("none");
    };
    // From here each hit is switched off in turn, which uncovers the next target down: a1, its
    // parent a, the panel, then the area behind it.
    EXPECT_EQ(hit(), "a1");
    a1->SetActive(false);
    EXPECT_EQ(hit(), "a");
    a->SetActive(false);
    EXPECT_EQ(hit(), "panel");
    panel->SetActive(false);
    EXPECT_EQ(hit(), "area") << "the fixture's first top-level object";
    // With the area off as well, TopmostTarget returns null, which the lambda turns into "none".
    engine.root(0)->SetActive(false);
    EXPECT_EQ(hit(), "none");
}

}  // namespace
}  // namespace quorvell
