#pragma once
// The notification bus: one publish/subscribe channel per game, keyed by NotificationType.
//
// Delivery contract (tests/bus/event_manager_test):
//   - handlers are (target, method) pairs; the same pair may be registered more than once and
//     then runs once per registration; StopListening removes every registration of the pair;
//   - TriggerEvent delivers synchronously, in registration order, before it returns; it walks
//     the handler list as it stood when the delivery began, so subscriptions and removals made
//     during a delivery take effect from the next delivery of that type (re-entrant: a handler
//     may raise further notifications, which are delivered completely first);
//   - a type gets its entry on its first subscription and keeps it for good (only emptied);
//     raising a type nobody ever subscribed to does nothing and creates no entry;
//   - a handler whose target has been destroyed is skipped;
//   - when the application quits, every entry is dropped.
// The bus object lives in the scene data and survives scene loads. The static calls reach the
// bus of the game running on this thread now (Engine::Current); each engine has its own.
// Without one, `instance` logs an error and subscribing and raising do nothing.

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bus/notification_type.h"
#include "bus/payload.h"
#include "platform/object.h"
#include "platform/single_instance.h"

namespace quorvell {

// One subscribed handler: a target object and one of its methods.
class Handler {
  public:
    template <class T>
    Handler(T* target, void (T::*method)(const Payload&))
        : target_(target), call_([target, method](const Payload& p) { (target->*method)(p); }) {
        static_assert(sizeof(method) <= sizeof(methodKey_));
        std::memcpy(methodKey_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Lifetime, T>)
            life_ = static_cast<const Lifetime*>(target)->LifeToken(), hasLife_ = true;
    }

    bool SameAs(const Handler& other) const {
        return target_ == other.target_ && methodKey_ == other.methodKey_;
    }
    bool TargetAlive() const { return !hasLife_ || !life_.expired(); }
    void operator()(const Payload& payload) const { call_(payload); }
    const void* target() const { return target_; }

  private:
    const void* target_;
    std::array<char, 2 * sizeof(void*)> methodKey_{};
    std::function<void(const Payload&)> call_;
    std::weak_ptr<char> life_;
    bool hasLife_ = false;
};

// The handlers of one notification type.
class ThisEvent {
  public:
    void AddListener(const Handler& handler) {
        handlers_.push_back(std::make_shared<Handler>(handler));
    }
    void RemoveListener(const Handler& handler);
    void Invoke(const Payload& payload) const;
    size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<std::shared_ptr<const Handler>> handlers_;
};

class EventManager : public Component, public SingleInstance<EventManager> {
  public:
    // The game's one bus: the one found before, or the first active bus in its scene.
    static EventManager* instance();

    static void StartListening(NotificationType eventName, const Handler& listener);
    static void StopListening(NotificationType eventName, const Handler& listener);
    static void TriggerEvent(NotificationType eventName, const Payload& payload = {});

    void Init();
    void Start() override;
    // The application is quitting: every entry is dropped.
    void OnApplicationQuit() override;

    // For tests and dumps: whether a type has an entry and how many handlers it holds.
    bool HasEntry(NotificationType type) const {
        return eventDictionary_ && eventDictionary_->count(type);
    }
    size_t HandlerCount(NotificationType type) const;

  private:
    std::unique_ptr<std::map<NotificationType, ThisEvent>> eventDictionary_;
};

}  // namespace quorvell
