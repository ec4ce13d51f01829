#include "bus/event_manager.h"

#include "platform/engine.h"

namespace quorvell {

void ThisEvent::RemoveListener(const Handler& handler) {
    std::erase_if(handlers_,
                  [&](const std::shared_ptr<const Handler>& h) { return h->SameAs(handler); });
}

void ThisEvent::Invoke(const Payload& payload) const {
    // The list as it stood when the delivery began; handlers removed meanwhile still run,
    // as the contract says, unless their target is gone.
    auto snapshot = handlers_;
    for (auto& h : snapshot) {
        if (!h->TargetAlive()) continue;
        (*h)(payload);
    }
}

EventManager* EventManager::instance() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (EventManager* found = SingleInstance::instance(*engine)) return found;
    std::vector<EventManager*> found = engine->FindComponents<EventManager>();
    if (found.empty()) {
        engine->log().Error(
            "There needs to be one active EventManager script on a GameObject in your scene.");
        return nullptr;
    }
    ClaimSingle(*found.front(), Duplicates::Stay);
    found.front()->Init();
    return found.front();
}

void EventManager::Init() {
    if (!eventDictionary_)
        eventDictionary_ = std::make_unique<std::map<NotificationType, ThisEvent>>();
}

void EventManager::Start() {
    gameObject().DontDestroyOnLoad();
}

void EventManager::OnApplicationQuit() {
    if (eventDictionary_) eventDictionary_->clear();
}

size_t EventManager::HandlerCount(NotificationType type) const {
    if (!eventDictionary_) return 0;
    auto it = eventDictionary_->find(type);
    return it == eventDictionary_->end() ? 0 : it->second.count();
}

void EventManager::StartListening(NotificationType eventName, const Handler& listener) {
    EventManager* bus = instance();
    if (!bus) return;
    (*bus->eventDictionary_)[eventName].AddListener(listener);
}

void EventManager::StopListening(NotificationType eventName, const Handler& listener) {
    // While the application shuts down the bus may be gone already: do not search for one.
    EventManager* bus = SingleInstance::instance();
    if (!bus || !bus->eventDictionary_) return;
    auto it = bus->eventDictionary_->find(eventName);
    if (it != bus->eventDictionary_->end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(NotificationType eventName, const Payload& payload) {
    EventManager* bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary_->find(eventName);
    if (it == bus->eventDictionary_->end()) return;
    // Invoke walks its own snapshot of the handlers, so even the quit clearing during a
    // delivery cannot pull the list from under it.
    it->second.Invoke(payload);
}

}  // namespace quorvell
