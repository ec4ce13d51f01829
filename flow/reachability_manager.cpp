#include "flow/reachability_manager.h"

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/sdk.h"

namespace quorvell {

Ref<ReachabilityManager> ReachabilityManager::instance_;
Ref<PublisherSdkManager> PublisherSdkManager::instance_;

namespace {
// The first of a kind stays; a later one removes its own object.
template <class T>
bool KeepFirst(Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        self->engine().Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    return true;
}
}  // namespace

void ReachabilityManager::Awake() {
    KeepFirst(instance_, this);
}

bool ReachabilityManager::IsReachable() const {
    return engine().online();
}

void ReachabilityManager::SetIsReachable(bool reachable) {
    if (reachable == isReachable_) return;
    EventManager::TriggerEvent(NotificationType::ReachibilityChanged);
    isReachable_ = reachable;
}

void ReachabilityManager::Start() {
    if (instance_.get() != this) return;
    SetIsReachable(IsReachable());
    StartRoutine(Watch());
    gameObject().DontDestroyOnLoad();
}

Routine ReachabilityManager::Watch() {
    for (;;) {
        SetIsReachable(IsReachable());
        co_await WaitSeconds{1};
    }
}

void PublisherSdkManager::Awake() {
    KeepFirst(instance_, this);
}

void PublisherSdkManager::Start() {
    if (instance_.get() != this) return;
    gameObject().DontDestroyOnLoad();
    engine().sdks().publisher->Begin();
}

}  // namespace quorvell
