// The engine's lifecycle contract, checked with a probe that records every call.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace quorvell {
namespace {

// One log shared by the probes of a test, because the order of calls between different objects is
// what the tests compare.
std::vector<std::string> gCalls;

// Writes each lifecycle call to the log as its tag, a dot and the method's name, such as
// "a.Awake", so that several probes can be told apart even on one object.
class Probe : public Component {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag_ + ".Start"); }
    void Update(float) override {
        gCalls.push_back(tag_ + ".Update");
        // Runs after the call is logged, so the update shows in the log even when the hook
        // destroys the probe's own object.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }
    std::function<void()> onUpdate;

  private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The log is a global and outlives the engine of each test, so leftovers of an earlier test
    // must not count in this one.
    void SetUp() override { gCalls.clear(); }
    // Hands over the calls since the last Take and empties the log, so each expectation covers
    // just the steps between two takes. A bare Take() throws away calls that a test does not care
    // about.
    std::vector<std::string> Take() {
        auto out = gCalls;
        gCalls.clear();
        return out;
    }
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, BuiltTreeWakesParentsBeforeChildrenAndStartsNextStep) {
    auto root = engine.CreateDetached("root");
    root->AddComponent<Probe>("a");
    GameObject* child = root->CreateChild("child");
    child->AddComponent<Probe>("b");
    // Added after the child and its probe, yet c must wake before b: the order follows the tree,
    // an object's own components first and then its children, and not the order in which they were
    // added.
    root->AddComponent<Probe>("c");
    EXPECT_TRUE(gCalls.empty()) << "a detached template wakes nothing";

    engine.AddRoot(std::move(root));
    EXPECT_EQ(Take(),
              (Calls{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "b.Awake", "b.OnEnable"}));

    // The first step starts all three probes before it updates any of them; the second has only
    // updates, since Start comes once.
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"a.Start", "c.Start", "b.Start", "a.Update", "c.Update", "b.Update"}));
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"a.Update", "c.Update", "b.Update"}));
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotWakeOrStartAgain) {
    GameObject* parent = engine.CreateObject("parent");
    parent->AddComponent<Probe>("p");
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Probe>("c");
    engine.Step(0.1f);
    Take();

    // Only the parent is switched, but the child follows both ways, parent first. Coming back
    // gives OnEnable alone, because Awake and Start were already spent in the first step.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    engine.Step(0.1f);
    EXPECT_TRUE(Take().empty()) << "inactive objects get no updates";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"p.Update", "c.Update"}));
}

TEST_F(LifecycleTest, InactiveChildStaysAsleepUntilActivated) {
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = parent->CreateChild("child");
    // Switched off before the probe is added; on an active object AddComponent would wake it at
    // once.
    child->SetActive(false);
    child->AddComponent<Probe>("c");
    engine.Step(0.1f);
    EXPECT_TRUE(Take().empty());
    child->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update"}));
}

// The object goes off before any step has run, so its Start is still owed. It is paid in the first
// step after the object is active again, before that step's Update.
TEST_F(LifecycleTest, DisabledBeforeStartGetsStartWhenEnabledAgain) {
    GameObject* object = engine.CreateObject("o");
    object->AddComponent<Probe>("o");
    object->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"o.Awake", "o.OnEnable", "o.OnDisable"}));
    object->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"o.OnEnable", "o.Start", "o.Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheStep) {
    GameObject* a = engine.CreateObject("a");
    auto& probe = a->AddComponent<Probe>("a");
    GameObject* b = engine.CreateObject("b");
    b->AddComponent<Probe>("b");
    engine.Step(0.1f);
    Take();

    // A weak handle: once the object is gone, alive() turns false and using it throws
    // MissingReference instead of touching freed memory.
    Ref<GameObject> weak(a);
    probe.onUpdate = [&] { engine.Destroy(a); };  // destroys itself mid-update
    engine.Step(0.1f);
    // b still gets its update after a asked for its own destruction; a's OnDisable and OnDestroy
    // come only when the updates are over.
    EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(weak.alive());
    EXPECT_EQ(engine.rootCount(), 1u);
    EXPECT_THROW(weak->name(), MissingReference);
}

// Awake runs inside AddComponent here, as the object is active. The request to destroy must hold
// back OnEnable at once, although the object itself leaves the roots only in the step.
TEST_F(LifecycleTest, ObjectDestroyedInAwakeNeverEnablesOrStarts) {
    struct SelfDestroying : Component {
        void Awake() override { engine().Destroy(&gameObject()); }
        void OnEnable() override { gCalls.push_back("enabled"); }
        void Start() override { gCalls.push_back("started"); }
    };
    GameObject* o = engine.CreateObject("dup");
    o->AddComponent<SelfDestroying>();
    engine.Step(0.1f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine.rootCount(), 0u);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update(float) override { throw std::out_of_range("index 9 of 3"); }
    };
    // Created before "ok", so its Update throws first; that "ok" is still updated shows the
    // exception did not end the frame.
    GameObject* bad = engine.CreateObject("Broken");
    bad->AddComponent<Faulty>();
    engine.CreateObject("ok")->AddComponent<Probe>("ok");
    // Drops the Awake and OnEnable that "ok" logged when it was added.
    Take();
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"ok.Start", "ok.Update"}));
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_NE(engine.log().errors()[0].find("Broken"), std::string::npos);
    EXPECT_NE(engine.log().errors()[0].find("index 9 of 3"), std::string::npos);
}

// The update order is kept between frames, so every change to the tree must show in the
// next frame's order.
TEST_F(LifecycleTest, UpdateOrderFollowsEveryChangeOfTheTree) {
    GameObject* p = engine.CreateObject("p");
    p->AddComponent<Probe>("p");
    std::map<std::string, GameObject*> o;
    for (const char* name : {"a", "b", "c"}) {
        o[name] = p->CreateChild(name);
        o[name]->AddComponent<Probe>(name);
    }
    // Runs one step and joins the tags of its Update calls, so "pabc" means p, a, b, c. Other
    // calls, such as the Start of a new component or the OnEnable of a reactivated object, are
    // left out.
    auto updates = [&] {
        engine.Step(0.1f);
        std::string order;
        for (auto& call : Take())
            if (call.ends_with(".Update")) order += call.substr(0, call.find('.'));
        return order;
    };
    EXPECT_EQ(updates(), "pabc");
    struct Change {
        const char* what;
        std::function<void()> change;
        const char* order;
    };
    // The changes build on each other: every order holds for the tree the rows above it left, so
    // rows cannot be moved or removed alone. After b moves under a, for example, destroying a
    // takes a, x and b with it and leaves "pc".
    const Change changes[] = {
        {"a sibling moved first", [&] { o["c"]->SetAsFirstSibling(); }, "pcab"},
        {"an object deactivated", [&] { o["b"]->SetActive(false); }, "pca"},
        {"an object moved to the top level", [&] { o["a"]->SetParent(nullptr); }, "pca"},
        {"a top-level object moved last", [&] { p->SetAsLastSibling(); }, "apc"},
        {"a component added", [&] { o["a"]->AddComponent<Probe>("x"); }, "axpc"},
        {"an object reactivated", [&] { o["b"]->SetActive(true); }, "axpcb"},
        {"children brought to front", [&] { p->BringChildrenToFront({o["c"]}); }, "axpbc"},
        {"an object moved under another", [&] { o["b"]->SetParent(o["a"]); }, "axbpc"},
        {"updates turned off", [&] { o["c"]->GetComponent<Probe>()->SetUpdating(false); }, "axbp"},
        {"updates turned on", [&] { o["c"]->GetComponent<Probe>()->SetUpdating(true); }, "axbpc"},
        {"an object destroyed", [&] { engine.Destroy(o["a"]); }, "pc"},
    };
    for (const Change& c : changes) {
        c.change();
        EXPECT_EQ(updates(), c.order) << c.what;
    }
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionAndMovesToEnd) {
    GameObject* a = engine.CreateObject("a");
    a->rect().anchoredPosition = {100, 50};
    GameObject* b = engine.CreateObject("b");
    b->rect().anchoredPosition = {-30, 20};
    GameObject* x = b->CreateChild("x");
    b->CreateChild("y");
    x->rect().anchoredPosition = {5, 5};
    // x goes from a parent at (-30, 20) to one at (100, 50), so its own offset has to be worked
    // out anew for this position to stay; the small tolerance allows for float rounding.
    Vec3 before = x->rect().WorldPosition();
    x->SetParent(a);
    EXPECT_EQ(x->parent(), a);
    EXPECT_EQ(x->SiblingIndex(), 0);
    EXPECT_NEAR(x->rect().WorldPosition().x, before.x, 1e-3);
    EXPECT_NEAR(x->rect().WorldPosition().y, before.y, 1e-3);
    // With x gone, y is b's first child. It joins a behind x, at index 1.
    b->child(0)->SetParent(a);
    EXPECT_EQ(a->child(1)->name(), "y");
}

TEST_F(LifecycleTest, BringingChildrenToFrontMatchesRepeatedLastSibling) {
    GameObject* one = engine.CreateObject("one");
    GameObject* two = engine.CreateObject("two");
    for (const char* name : {"a", "b", "c", "d", "e"}) one->CreateChild(name);
    for (const char* name : {"a", "b", "c", "d", "e"}) two->CreateChild(name);
    auto order = [](GameObject* o) {
        std::string s;
        for (size_t i = 0; i < o->childCount(); ++i) s += o->child(i)->name();
        return s;
    };
    // The d comes twice, and its last mention decides. One at a time, abcde becomes abced, bceda,
    // bcead and at last ceadb.
    std::vector<std::string> raise{"d", "a", "d", "b"};
    std::vector<GameObject*> children;
    for (auto& n : raise) {
        // `one` is raised step by step as the reference, while the same names are collected from
        // `two` for a single call.
        one->FindChild(n)->SetAsLastSibling();
        children.push_back(two->FindChild(n));
    }
    children.push_back(one->child(0));  // not a child of `two`: ignored
    two->BringChildrenToFront(children);
    EXPECT_EQ(order(two), order(one));
    // The fixed string guards against both ways agreeing on a wrong order.
    EXPECT_EQ(order(two), "ceadb");
}

}  // namespace
}  // namespace quorvell
