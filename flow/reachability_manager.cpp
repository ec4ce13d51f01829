/*
 * Polls the engine's online state to announce changes, and starts the publisher SDK. Both
 * components claim their single place in Awake and check it in Start, so a duplicate starts
 * neither the watch nor the SDK.
 */
#include "flow/reachability_manager.h"

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/sdk.h"

namespace quorvell {

void ReachabilityManager::Awake() {
    ClaimSingle(*this);
}

bool ReachabilityManager::IsReachable() const {
    return engine().online();
}

void ReachabilityManager::SetIsReachable(bool reachable) {
    if (reachable == isReachable_) return;
    // Raised before the field changes: during this call announcedReachable() still gives the old
    // state, while IsReachable() asks the engine afresh.
    EventManager::TriggerEvent(NotificationType::ReachibilityChanged);
    isReachable_ = reachable;
}

void ReachabilityManager::Start() {
    if (!IsSingle(*this)) return;
    // The announced state begins as true, so a start online raises no event and a start offline
    // raises one.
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
    ClaimSingle(*this);
}

void PublisherSdkManager::Start() {
    if (!IsSingle(*this)) return;
    gameObject().DontDestroyOnLoad();
    engine().sdks().publisher->Begin();
}

}  // namespace quorvell
