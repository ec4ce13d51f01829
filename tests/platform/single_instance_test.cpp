// Every game has its own current engine and its own single components: which engine is
// current on a thread as engines are made, stepped, scoped and destroyed, and one component of
// a kind per engine.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/engine.h"
#include "platform/single_instance.h"

namespace quorvell {
namespace {

// A component there is one of per game; a later one destroys its own object.
struct Navigator : Component, SingleInstance<Navigator> {
    bool claimed = false;
    void Awake() override { claimed = ClaimSingle(*this); }
    void OnDestroy() override { ReleaseSingle(*this); }
};
// One whose later copies stay in the scene, unused.
struct Measurer : Component, SingleInstance<Measurer> {
    void Awake() override { ClaimSingle(*this, Duplicates::Stay); }
};
// Records which engine a class-wide lookup finds from inside a frame.
struct Asker : Component {
    Navigator* found = nullptr;
    void Update(float) override { found = Navigator::instance(); }
};

TEST(CurrentEngine, TheNewestLiveEngineOfTheThreadOrTheOneSteppingOrScoped) {
    EXPECT_EQ(Engine::Current(), nullptr);
    std::optional<Engine> a(std::in_place);
    EXPECT_EQ(Engine::Current(), &*a);
    {
        Engine b;
        EXPECT_EQ(Engine::Current(), &b);
        {
            Engine::Scope scope(*a);
            EXPECT_EQ(Engine::Current(), &*a);
        }
        EXPECT_EQ(Engine::Current(), &b);
        // Another thread has none of this thread's engines.
        Engine* there = &b;
        std::thread([&there] { there = Engine::Current(); }).join();
        EXPECT_EQ(there, nullptr);
    }
    // A destroyed engine is never current again: the one before it is.
    EXPECT_EQ(Engine::Current(), &*a);
    a.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(CurrentEngine, DestroyingAnEngineInsideAnothersScopeLeavesThatScopeCurrent) {
    Engine a;
    auto b = std::make_unique<Engine>();
    Engine::Scope scope(a);
    b.reset();
    EXPECT_EQ(Engine::Current(), &a);
}

TEST(SingleInstance, EachEngineHasItsOwnAndALaterOneInTheSameGameGoes) {
    Engine a, b;
    auto& first = a.CreateObject("navigator")->AddComponent<Navigator>();
    auto& other = b.CreateObject("navigator")->AddComponent<Navigator>();
    GameObject* second = a.CreateObject("second navigator");
    auto& duplicate = second->AddComponent<Navigator>();
    EXPECT_TRUE(first.claimed);
    EXPECT_TRUE(other.claimed) << "the other game's is its own, not a duplicate";
    EXPECT_FALSE(duplicate.claimed);
    EXPECT_EQ(Navigator::instance(a), &first);
    EXPECT_EQ(Navigator::instance(b), &other);
    a.Step(0.016f);
    EXPECT_EQ(a.Find("second navigator"), nullptr) << "the duplicate destroyed its own object";

    // A frame of either game finds that game's one by class.
    auto& askA = a.CreateObject("asker")->AddComponent<Asker>();
    auto& askB = b.CreateObject("asker")->AddComponent<Asker>();
    a.Step(0.016f);
    b.Step(0.016f);
    a.Step(0.016f);
    EXPECT_EQ(askA.found, &first);
    EXPECT_EQ(askB.found, &other);

    // Gone: none until another claims it.
    a.Destroy(&first.gameObject());
    a.Step(0.016f);
    EXPECT_EQ(Navigator::instance(a), nullptr);
    auto& next = a.CreateObject("next navigator")->AddComponent<Navigator>();
    EXPECT_TRUE(next.claimed);
    EXPECT_EQ(Navigator::instance(a), &next);
    EXPECT_EQ(Navigator::instance(b), &other);
}

TEST(SingleInstance, ALaterOneThatStaysIsNotTheOne) {
    Engine engine;
    auto& first = engine.CreateObject("measurer")->AddComponent<Measurer>();
    engine.CreateObject("later measurer")->AddComponent<Measurer>();
    engine.Step(0.016f);
    EXPECT_NE(engine.Find("later measurer"), nullptr);
    EXPECT_EQ(Measurer::instance(engine), &first);
}

}  // namespace
}  // namespace quorvell
