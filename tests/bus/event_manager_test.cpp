// The bus's delivery contract.
#include <gtest/gtest.h>

#include <vector>

#include "bus/event_manager.h"
#include "platform/engine.h"

namespace quorvell {
namespace {

using NT = NotificationType;

// A component that writes each delivery it receives to a log shared with other listeners, so one
// vector shows both who was called and in what order. `log` is borrowed and must be set before the
// first delivery, since both handlers dereference it unchecked.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    std::function<void(const Payload&)> extra;
    void Hear(const Payload& p) {
        // The test is whether an int is present, not its value, so tag "a" with payload 7 logs
        // "a:7" and a payload of 0 would still log "a:0".
        log->push_back(tag + (p.AsInt()    ? ":" + std::to_string(*p.AsInt())
                              : p.IsNone() ? ":none"
                                           : ":obj"));
        // Runs after the entry is written, so whatever a nested delivery logs comes after this
        // listener's own line.
        if (extra) extra(p);
    }
    void Other(const Payload&) { log->push_back(tag + ".other"); }
};

// The bus object is created before the listeners, and the engine owns all three; `a` and `b` are
// plain pointers into it.
struct BusTest : ::testing::Test {
    BusTest() {
        engine.CreateObject("EventManager")->AddComponent<EventManager>();
        a = Make("a");
        b = Make("b");
    }
    Listener* Make(const std::string& tag) {
        auto& l = engine.CreateObject(tag)->AddComponent<Listener>();
        l.log = &log;
        l.tag = tag;
        return &l;
    }
    Engine engine;
    std::vector<std::string> log;
    Listener *a, *b;
};

// Handlers run in the order they were added, and a repeated subscription is kept rather than
// merged.
TEST_F(BusTest, DuplicatesRunTwiceAndOneStopRemovesBoth) {
    EventManager::StartListening(NT::CardRelease, {a, &Listener::Hear});
    EventManager::StartListening(NT::CardRelease, {a, &Listener::Hear});
    EventManager::StartListening(NT::CardRelease, {a, &Listener::Other});
    EventManager::TriggerEvent(NT::CardRelease, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "a:7", "a.other"}));
    log.clear();
    // Matching goes by target and method together: this fresh handler removes both `Hear` entries
    // but leaves `Other` on the same target.
    EventManager::StopListening(NT::CardRelease, {a, &Listener::Hear});  // a new handler object
    EventManager::TriggerEvent(NT::CardRelease, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a.other"}));
}

// While `a` is being called it removes `b` and adds `Other`, yet the running delivery still
// reaches `b` and not `Other`.
TEST_F(BusTest, SubscriptionChangesDuringDeliveryApplyFromTheNextDelivery) {
    a->extra = [&](const Payload&) {
        EventManager::StopListening(NT::ScoreUpdate, {b, &Listener::Hear});
        EventManager::StartListening(NT::ScoreUpdate, {a, &Listener::Other});
    };
    EventManager::StartListening(NT::ScoreUpdate, {a, &Listener::Hear});
    EventManager::StartListening(NT::ScoreUpdate, {b, &Listener::Hear});
    EventManager::TriggerEvent(NT::ScoreUpdate);
    EXPECT_EQ(log, (std::vector<std::string>{"a:none", "b:none"}));
    log.clear();
    // Cleared so that the second delivery doesn't subscribe `Other` once more.
    a->extra = nullptr;
    EventManager::TriggerEvent(NT::ScoreUpdate);
    EXPECT_EQ(log, (std::vector<std::string>{"a:none", "a.other"}));
}

// The inner event runs to its end inside `a`'s handler, which puts "b.other" between "a:1" and
// "b:1".
TEST_F(BusTest, DeliveryDuringDeliveryCompletesFirst) {
    a->extra = [&](const Payload& p) {
        if (p.AsInt() == 1) EventManager::TriggerEvent(NT::OrientationChanged, 3);
    };
    EventManager::StartListening(NT::ArrangeScale, {a, &Listener::Hear});
    EventManager::StartListening(NT::ArrangeScale, {b, &Listener::Hear});
    EventManager::StartListening(NT::OrientationChanged, {b, &Listener::Other});
    EventManager::TriggerEvent(NT::ArrangeScale, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b.other", "b:1"}));
}

TEST_F(BusTest, UnknownTypesAndUnknownHandlersDoNothing) {
    EventManager::TriggerEvent(NT::HowToFinished);
    EventManager::StopListening(NT::ReachibilityChanged, {a, &Listener::Hear});
    EventManager::StartListening(NT::CardRelease, {a, &Listener::Hear});
    // Same method but another target, so `a`'s subscription has to survive and the count stays 1.
    EventManager::StopListening(NT::CardRelease, {b, &Listener::Hear});
    EXPECT_FALSE(EventManager::instance()->HasEntry(NT::HowToFinished));
    EXPECT_FALSE(EventManager::instance()->HasEntry(NT::ReachibilityChanged));
    EXPECT_EQ(EventManager::instance()->HandlerCount(NT::CardRelease), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(BusTest, EntriesStayAfterTheLastHandlerLeavesAndQuitClearsThem) {
    EventManager::StartListening(NT::HideLock, {a, &Listener::Hear});
    EventManager::StopListening(NT::HideLock, {a, &Listener::Hear});
    EXPECT_TRUE(EventManager::instance()->HasEntry(NT::HideLock));
    // Subscribed again so that the empty log below proves something: without the quit, the trigger
    // would log "a:none".
    EventManager::StartListening(NT::HideLock, {a, &Listener::Hear});
    engine.Quit();
    EventManager::TriggerEvent(NT::HideLock);
    EXPECT_TRUE(log.empty());
}

TEST_F(BusTest, DestroyedTargetsAreSkippedAndPayloadsKeepTheirKind) {
    EventManager::StartListening(NT::AllKeysFound, {a, &Listener::Hear});
    EventManager::StartListening(NT::AllKeysFound, {b, &Listener::Hear});
    engine.Destroy(&a->gameObject());
    // `a` never unsubscribes; a frame passes after the destroy, and the bus itself must then pass
    // over its handler.
    engine.Step(0.1f);
    EventManager::TriggerEvent(NT::AllKeysFound, Payload(static_cast<Component*>(b)));
    EXPECT_EQ(log, (std::vector<std::string>{"b:obj"}));
}

// Uses no fixture, because `BusTest` would create the bus object.
TEST(BusWithoutObject, LogsTheMissingBusAndDoesNothing) {
    Engine engine;
    std::vector<std::string> log;
    auto& l = engine.CreateObject("x")->AddComponent<Listener>();
    l.log = &log;
    EventManager::StartListening(NT::CardRelease, {&l, &Listener::Hear});
    EventManager::TriggerEvent(NT::CardRelease, 1);
    EventManager::StopListening(NT::CardRelease, {&l, &Listener::Hear});
    EXPECT_TRUE(log.empty());
    // An assertion rather than an expectation, since the next line reads element 0.
    ASSERT_FALSE(engine.log().errors().empty());
    EXPECT_NE(engine.log().errors()[0].find("EventManager"), std::string::npos);
}

}  // namespace
}  // namespace quorvell
