/*
 * Takes the host's inputs and hands them to the engine in its next step. Feed tells the observers,
 * then queues the input, or passes a resize straight to the engine; Frame runs the step, and
 * DeliverQueued empties the queue through Deliver. There each kind takes its own path: pointers to
 * the event system, keys and going away to listeners, service callbacks to the SDKs under the
 * engine's Guard.
 */
#include "platform/input_seam.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/sdk.h"

namespace quorvell {

bool IsServiceCallback(const Input& input) {
    return std::holds_alternative<PrivacyStatus>(input) ||
           std::holds_alternative<MatchWillBegin>(input) ||
           std::holds_alternative<ServiceWillExit>(input) ||
           std::holds_alternative<Connectivity>(input);
}

void InputSeam::Feed(const Input& input) {
    // An observer must not add or remove observers from OnInput: this loop walks the live list,
    // and a change could invalidate its iterators.
    for (InputObserver* o : observers_) o->OnInput(input);
    if (auto* resize = std::get_if<ScreenResize>(&input)) {
        // Applied in the screen phase of the next step, before anything queued is delivered.
        engine_.SetScreenSize(resize->width, resize->height);
        // A resize overtakes taps queued before it. A tap at y 100 fed on a 600-pixel screen, then
        // a resize to 800, is delivered at 800 - 100 = 700, not 500.
        return;
    }
    queue_.push_back(input);
}

void InputSeam::Raise(const Input& input) {
    // Dropped before Feed, so the observers do not hear it either.
    if (replaying_) return;
    Feed(input);
}

void InputSeam::Frame(float deltaTime) {
    for (InputObserver* o : observers_) o->OnFrame(deltaTime);
    engine_.Step(deltaTime);
    // A snapshot: an observer may stop observing here.
    std::vector<InputObserver*> observers = observers_;
    for (InputObserver* o : observers) o->AfterFrame();
}

void InputSeam::AddObserver(InputObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void InputSeam::RemoveObserver(InputObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void InputSeam::ListenForKeys(Component& owner,
                              std::function<void(const std::string& key)> listener) {
    // Nothing unregisters a listener: its entry goes at the first delivery after its owner is
    // destroyed.
    keyListeners_.push_back({Ref<Component>(&owner), std::move(listener)});
}

void InputSeam::ListenForAway(Component& owner, std::function<void()> listener) {
    awayListeners_.push_back(
        {Ref<Component>(&owner), [listener = std::move(listener)](const std::string&) { listener(); }});
}

void InputSeam::DeliverQueued() {
    // What a delivery feeds or raises waits for the next step.
    std::vector<Input> inputs;
    // Swapped out first, because a push into the vector being walked could invalidate the loop.
    inputs.swap(queue_);
    for (const Input& input : inputs) Deliver(input);
}

Vec2 InputSeam::HostPoint(Vec2 enginePoint) const {
    // Uses the next step's height, since that step will convert the point back: on a 600-pixel
    // screen engine y 150 gives 450, and 600 - 450 is 150 again.
    return {enginePoint.x, engine_.nextScreenSize().y - enginePoint.y};
}

void InputSeam::Deliver(const Input& input) {
    Sdks& sdks = engine_.sdks();
    if (auto* p = std::get_if<ScreenPointer>(&input)) {
        // The one conversion from the host's y-down pixels into the engine's y-up space.
        const float height = engine_.screenSize().y;
        engine_.events().Deliver({p->phase, p->id, {p->x, height - p->y}});
    } else if (auto* k = std::get_if<KeyPress>(&input)) {
        DeliverTo(keyListeners_, k->key);
    } else if (std::holds_alternative<WentAway>(input)) {
        DeliverTo(awayListeners_, "");
    } else if (auto* privacy = std::get_if<PrivacyStatus>(&input)) {
        engine_.Guard("privacy status", [&] { sdks.DeliverPrivacyStatus(privacy->accepted); });
    } else if (auto* match = std::get_if<MatchWillBegin>(&input)) {
        engine_.Guard("match will begin", [&] {
            std::string whyNot;
            if (!sdks.DeliverMatch({match->random, {match->isCash, match->entryCash},
                                    match->player},
                                   &whyNot))
                engine_.log().Warning("match will begin: " + whyNot);
        });
    } else if (std::holds_alternative<ServiceWillExit>(input)) {
        engine_.Guard("service exit", [&] {
            std::string whyNot;
            if (!sdks.DeliverServiceExit(&whyNot)) engine_.log().Warning("service exit: " + whyNot);
        });
    } else if (auto* online = std::get_if<Connectivity>(&input)) {
        engine_.SetOnline(online->online);
    }
}

void InputSeam::DeliverTo(std::vector<Listener>& all, const std::string& key) {
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const Listener& l) { return !l.owner.alive(); }),
              all.end());
    // A snapshot: a listener may add another, which hears the next key.
    std::vector<Listener> listeners = all;
    for (auto& l : listeners) {
        // Looked up again for each listener: an earlier one in this pass may have destroyed or
        // disabled this owner.
        Component* owner = l.owner.get();
        if (!owner || !owner->isActiveAndEnabled()) continue;
        engine_.Guard(*owner, [&] { l.listener(key); });
    }
}

}  // namespace quorvell
