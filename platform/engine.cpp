/*
 * Runs the game world: owns the object tree and the services, carries components through their
 * lifecycle, and advances it all one frame at a time in Step. Objects enter through AddRoot, which
 * enables them; enabling queues a Start, and started components join the update list. Destroy only
 * marks and queues, and the memory goes at the end of the frame, which lets the phases before it
 * hold plain pointers. Component callbacks run here go through Guard, so an exception is logged
 * and the frame goes on. The EventSystem methods route pointer events to components by searching
 * the same tree.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/local_services.h"
#include "platform/record_file.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scenes.h"
#include "platform/sdk.h"
#include "platform/skeleton.h"
#include "platform/tween.h"

namespace quorvell {

namespace {
// The engines current on this thread, the innermost last: each engine from its making to its
// destruction, and again for each Scope (a frame step, a host's call).
thread_local std::vector<Engine*> tCurrent;

// Takes out the innermost entry only: leaving A in [A, B, A] gives [A, B]. If the engine was
// destroyed inside its own Scope, its entries are already gone and nothing happens.
void Leave(Engine* engine) {
    for (auto it = tCurrent.rbegin(); it != tCurrent.rend(); ++it) {
        if (*it == engine) {
            tCurrent.erase(std::next(it).base());
            return;
        }
    }
}
}  // namespace

Engine* Engine::Current() {
    return tCurrent.empty() ? nullptr : tCurrent.back();
}

Engine::Scope::Scope(Engine& engine) : engine_(engine) {
    tCurrent.push_back(&engine);
}

Engine::Scope::~Scope() {
    Leave(&engine_);
}

// Null both when the kind was never set and when its Ref no longer gives a component.
Component* Engine::Single(std::type_index kind) const {
    auto it = singles_.find(kind);
    return it == singles_.end() ? nullptr : it->second.get();
}

void Engine::SetSingle(std::type_index kind, Component* component) {
    singles_[kind] = Ref<Component>(component);
}

Engine::Engine(EngineOptions options)
    : log_(options.log ? options.log : std::make_shared<Log>()),
      memoryLog_(std::make_shared<MemoryLogSink>()),
      settings_(options.settings ? options.settings : std::make_shared<MemorySettingsStore>()),
      audio_(options.audio ? options.audio : std::make_shared<SilentAudioBackend>()),
      random_(options.seed),
      resources_(std::make_unique<Resources>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      sdks_(std::make_unique<Sdks>()),
      input_(std::make_unique<InputSeam>(*this)),
      clock_(options.clock),
      systemLanguage_(options.systemLanguage),
      systemReducedMotion_(options.systemReducedMotion),
      hostCanQuit_(options.hostCanQuit),
      hostCanLeave_(options.hostCanLeave),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight) {
    log_->AddSink(memoryLog_);
    // Undone in the destructor and not by a Scope. The list belongs to the thread, so an engine
    // has to be destroyed on the thread that made it. Services set up next can already find the
    // engine through Current.
    tCurrent.push_back(this);
    SetUpServices(options);
}

// The text is remembered whether or not the host takes it; with no host function, sharing counts
// as done.
bool Engine::ShareText(const std::string& text) {
    lastShared_ = text;
    return shareText_ ? shareText_(text) : true;
}

// Made on first use and then kept, so each name has one RecordFile and the reference outlasts
// later additions to the map.
RecordFile& Engine::records(const std::string& name) {
    std::unique_ptr<RecordFile>& file = records_[name];
    if (!file)
        file = std::make_unique<RecordFile>(
            dataDirectory_, name, dataWritten_,
            [this, name](const std::string& problem) { log_->Warning(name + ": " + problem); });
    return *file;
}

void Engine::SetUpServices(const EngineOptions& options) {
    dataDirectory_ = options.dataDirectory;
    dataWritten_ = options.dataWritten;
    shareText_ = options.shareText;
    LocalServicesSetup setup;
    setup.settings = settings_;
    setup.dataDirectory = options.dataDirectory;
    // The callbacks hold this engine's pointer and read the clock and log when called, not now.
    setup.now = [this] { return Now().RoundTrip(); };
    setup.warn = [this](const std::string& text) { log_->Warning(text); };
    setup.matchRandom = options.matchRandom;
    // Apart from the game's generator, so that drawing match values deals no other cards.
    setup.randomSeed = static_cast<unsigned>(options.seed) ^ 0x5eed5eedu;
    auto raise = [this](const Input& input) { input_->Raise(input); };
    if (LocalPublisherSdk* p = sdks_->localPublisher()) p->Setup(setup, raise);
    if (LocalTournamentService* t = sdks_->localTournament()) t->Setup(setup, raise);
}

Engine::~Engine() {
    // A score report the ledger could not take yet gets its last try, or is said lost.
    if (LocalTournamentService* t = sdks_->localTournament()) t->Close();
    // Nothing runs while the world is taken apart: no callbacks, no routines, no tweens.
    tearingDown_ = true;
    // Nothing of this game is current any more, on this thread: what runs next reaches the
    // engine that was current before it (or none), never this one.
    std::erase(tCurrent, this);
    // Routines and tweens go before the objects they may act on. Clearing roots_ does not pass
    // through DestroyNow, so this path sends no OnDisable or OnDestroy.
    routines_->Clear();
    tweens_->Clear();
    skeletons_.clear();
    roots_.clear();
}

bool Engine::hasAudio() const {
    return audio_ != nullptr;
}

// ---- screen and canvas ----

void Engine::SetScreenSize(int width, int height) {
    // A positive pending width is the sign that a size is waiting, hence the minimum of 1. Step
    // takes the size on at its start, so the screen keeps one size through a frame.
    pendingWidth_ = std::max(1, width);
    pendingHeight_ = std::max(1, height);
}

Vec2 Engine::nextScreenSize() const {
    if (pendingWidth_ > 0) return {float(pendingWidth_), float(pendingHeight_)};
    return screenSize();
}

void Engine::QueuePointer(const PointerEvent& event) {
    const Vec2 host = input_->HostPoint(event.position);
    input_->Feed(ScreenPointer{event.phase, event.pointerId, host.x, host.y});
}

// Screen size in canvas units: 1920 by 1080 at scale 1.5 is 1280 by 720. A scale of zero or less
// counts as 1, avoiding a division by zero.
Vec2 Engine::canvasSize() const {
    float s = canvasScale_ > 0 ? canvasScale_ : 1;
    return {screenWidth_ / s, screenHeight_ / s};
}

void Engine::RefreshCanvasScale() {
    CanvasScaler* scaler = canvasScaler_.get();
    canvasScale_ = scaler ? scaler->ScaleFor(screenSize()) : 1.f;
}

void Engine::SetCanvasScaler(CanvasScaler* scaler) {
    canvasScaler_ = Ref<CanvasScaler>(scaler);
    RefreshCanvasScale();
}

// Does nothing when another scaler has taken over, so an old one leaving late cannot remove its
// successor.
void Engine::ReleaseCanvasScaler(CanvasScaler* scaler) {
    if (canvasScaler_.get() == scaler) SetCanvasScaler(nullptr);
}

// ---- objects ----

GameObject* Engine::CreateObject(const std::string& name) {
    return AddRoot(std::make_unique<GameObject>(*this, name));
}

std::unique_ptr<GameObject> Engine::CreateDetached(const std::string& name) {
    return std::make_unique<GameObject>(*this, name);
}

// Takes ownership. A negative index appends, and one past the end is brought back to the end.
GameObject* Engine::AddRoot(std::unique_ptr<GameObject> root, int index) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    size_t at = index < 0 ? roots_.size() : std::min(roots_.size(), static_cast<size_t>(index));
    roots_.insert(roots_.begin() + static_cast<long>(at), std::move(root));
    UpdateOrderChanged();
    // The whole tree is marked before Enable, because Awake and OnEnable may look at the marks.
    MarkTree(*raw, true, scenes_->activeScene());
    if (raw->activeInHierarchy()) Enable(*raw);
    return raw;
}

void Engine::MarkTree(GameObject& object, bool inWorld, int sceneIndex) {
    UpdateOrderChanged();
    object.inWorld_ = inWorld;
    object.sceneIndex_ = sceneIndex;
    for (auto& c : object.children_) MarkTree(*c, inWorld, sceneIndex);
}

// Marks the whole subtree but queues only its top. From here on its components are not enabled,
// started or updated, though they stay in memory until FlushDestroyed. Something already marked,
// such as a child of a destroyed parent, is not queued again.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    struct Mark {
        static void Down(GameObject& o) {
            o.destroyPending_ = true;
            for (auto& c : o.children_) Down(*c);
        }
    };
    Mark::Down(*object);
    destroyQueue_.push_back(Ref<GameObject>(object));
}

namespace {
// Depth first below `o`, active objects only.
GameObject* FindActiveBelow(const GameObject& o, const std::string& name) {
    // An inactive child hides its whole branch. A child is compared before its own descendants,
    // and those before its next sibling.
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        if (!c->activeSelf()) continue;
        if (c->name() == name) return c;
        if (auto* found = FindActiveBelow(*c, name)) return found;
    }
    return nullptr;
}

template <class F>
void WalkActive(GameObject& o, F& f) {
    // Because the walk comes down from a root, checking activeSelf at each level is enough to skip
    // what an inactive ancestor hides.
    if (!o.activeSelf()) return;
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) WalkActive(*o.child(i), f);
}
}  // namespace

// With duplicate names the first in depth-first order wins: a match below the first root comes
// before a second root of that name.
GameObject* Engine::Find(const std::string& name) const {
    for (auto& r : roots_) {
        if (!r->activeInHierarchy()) continue;
        if (r->name() == name) return r.get();
        if (auto* found = FindActiveBelow(*r, name)) return found;
    }
    return nullptr;
}

// `f` must not add or remove roots, since that would invalidate the iteration over roots_.
void Engine::ForEachActive(const std::function<void(GameObject&)>& f) const {
    for (auto& r : roots_) WalkActive(*r, f);
}

// ---- lifecycle ----

void Engine::EnableComponent(Component& c) {
    GameObject& object = c.gameObject();
    if (c.destroyed_ || c.enabled_ || object.destroyPending_) return;
    if (!c.awoken_) {
        // Set before the call, so Awake runs once even if it throws or enables the component
        // again.
        c.awoken_ = true;
        Guard(c, [&] { c.Awake(); });
        // Awake may have deactivated the object, destroyed it, or already enabled this component
        // through a nested call; going on would send a wrong or second OnEnable.
        if (!object.activeInHierarchy() || c.enabled_ || object.destroyPending_) return;
    }
    c.enabled_ = true;
    UpdateOrderChanged();
    Guard(c, [&] { c.OnEnable(); });
    // Queued even if OnEnable has just disabled the component; RunStarts checks again before
    // calling Start.
    if (!c.started_) QueueStart(c);
}

void Engine::Enable(GameObject& object) {
    if (tearingDown_) return;
    // Counted by index with the size read afresh, because a callback may add components and move
    // the vector's storage.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy()) return;
        EnableComponent(*object.components_[i]);
    }
    // Callbacks may add, move or free children, so the walk uses a copy of Refs and each child is
    // checked to be still there and still under this parent.
    std::vector<Ref<GameObject>> children;
    children.reserve(object.children_.size());
    for (auto& c : object.children_) children.emplace_back(c.get());
    for (auto& child : children) {
        if (!object.activeInHierarchy()) return;
        GameObject* c = child.get();
        if (c && c->parent_ == &object && c->activeSelf_) Enable(*c);
    }
}

void Engine::Disable(GameObject& object) {
    if (tearingDown_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.enabled_) continue;
        // Cleared before the callback, so OnDisable already sees the component as disabled, with
        // its routines stopped.
        c.enabled_ = false;
        UpdateOrderChanged();
        routines_->StopOwnedBy(c);
        Guard(c, [&] { c.OnDisable(); });
    }
    std::vector<Ref<GameObject>> children;
    children.reserve(object.children_.size());
    for (auto& c : object.children_) children.emplace_back(c.get());
    for (auto& child : children) {
        GameObject* c = child.get();
        if (c && c->parent_ == &object) Disable(*c);
    }
}

void Engine::QueueStart(Component& component) {
    // Disabling and enabling again before the next start phase must not queue a second entry.
    if (component.startQueued_) return;
    component.startQueued_ = true;
    startQueue_.emplace_back(&component);
}

void Engine::RunStarts() {
    // Components enabled by a Start start in this same phase.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped here for being disabled can queue
        // again when it is next enabled.
        c->startQueued_ = false;
        if (!c->enabled_ || c->started_ || c->gameObject().destroyPending_) continue;
        // Set before the call, so a Start that throws is not repeated.
        c->started_ = true;
        UpdateOrderChanged();
        Guard(*c, [c] { c->Start(); });
    }
    startQueue_.clear();
}

// Parents come before children and roots go in order, which fixes the update order. Only started
// components qualify, so Start always comes before the first Update.
void Engine::CollectUpdateOrder() {
    updateList_.clear();
    auto collect = [this](GameObject& o) {
        for (auto& c : o.components_)
            if (c->enabled_ && c->started_ && c->updating_ && !c->updateIsEmpty_)
                updateList_.push_back(c.get());
    };
    for (auto& r : roots_) WalkActive(*r, collect);
    updateOrderStale_ = false;
}

void Engine::RunUpdates() {
    // The order is the one collected at the start of the phase: what an update changes takes
    // effect in the next frame. Objects are freed only at the destruction point (which marks
    // the order stale), so these pointers stay valid here.
    if (updateOrderStale_) CollectUpdateOrder();
    const float dt = deltaTime_;
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        // An earlier update in this phase may have disabled or destroyed this one since the list
        // was made.
        if (!c->enabled_ || c->updateIsEmpty_ || c->gameObject().destroyPending_) continue;
        Guard(*c, [c, dt] { c->Update(dt); });
    }
}

// A second request for the same component is ignored. The new entry is unmeasured, so the first
// layout pass that finds it enabled reports its size even if nothing changed.
void Engine::WatchRectSize(Component& component) {
    for (auto& w : sizeWatches_)
        if (w.component.get() == &component) return;
    sizeWatches_.push_back({Ref<Component>(&component), {}, false});
}

void Engine::RunLayout() {
    // A listener may change the canvas scaling, which changes other sizes: repeat until the
    // sizes settle (a few passes at most).
    for (int pass = 0; pass < 4; ++pass) {
        std::erase_if(sizeWatches_, [](const SizeWatch& w) { return !w.component; });
        bool changed = false;
        // By index, since a listener may add watches. If a listener in pass 1 changes the scale,
        // the components resized by it are told in pass 1 or 2, and the first pass without a
        // change ends the phase.
        for (size_t i = 0; i < sizeWatches_.size(); ++i) {
            Component* c = sizeWatches_[i].component.get();
            if (!c || !c->enabled_) continue;
            Vec2 size = c->rect().Size();
            if (sizeWatches_[i].measured && size == sizeWatches_[i].lastSize) continue;
            sizeWatches_[i].measured = true;
            // Stored before the callback, so a change made by the listener itself shows as a
            // difference in the next pass.
            sizeWatches_[i].lastSize = size;
            changed = true;
            Guard(*c, [c] { c->OnRectSizeChanged(); });
        }
        if (!changed) return;
    }
}

// Frees an object and its subtree at once: OnDisable first, then OnDestroy from parent to
// children, and the memory last, so that callbacks still find the whole tree. `object` must not be
// used afterwards.
void Engine::DestroyNow(GameObject& object) {
    // The update list holds plain pointers into this subtree and has to be collected anew.
    UpdateOrderChanged();
    if (object.activeInHierarchy()) Disable(object);
    std::function<void(GameObject&)> notify = [&](GameObject& o) {
        for (auto& c : o.components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            // Disable stops routines only for components that were enabled; this catches the
            // others, and any begun since.
            routines_->StopOwnedBy(*c);
            // A component that never had its Awake gets no OnDestroy.
            if (c->awoken_) Guard(*c, [&] { c->OnDestroy(); });
        }
        for (auto& child : o.children_) notify(*child);
    };
    notify(object);
    tweens_->CancelAll(object);
    if (GameObject* parent = object.parent_) {
        // Release hands back ownership from the parent, and the reset frees the object.
        auto owned = parent->Release(&object);
        owned.reset();
    } else {
        for (size_t i = 0; i < roots_.size(); ++i) {
            if (roots_[i].get() == &object) {
                roots_.erase(roots_.begin() + static_cast<long>(i));
                break;
            }
        }
    }
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more objects. They land in the fresh queue, not in the batch being
    // walked, and go in the next round. An object already freed with its parent leaves an empty
    // Ref and is skipped.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
}

void Engine::UnloadSceneObjects() {
    // Collected first because DestroyNow erases from roots_. These objects go at once, without
    // waiting for the end of the frame.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->keptAcrossScenes_) doomed.emplace_back(r.get());
    for (auto& ref : doomed)
        if (GameObject* o = ref.get()) DestroyNow(*o);
}

// The list holds plain pointers, so a display must unregister before it is freed. The flag keeps a
// display from being listed twice.
void Engine::RegisterSkeleton(SkeletonAnimation* display) {
    if (display->registered_) return;
    display->registered_ = true;
    skeletons_.push_back(display);
}

void Engine::UnregisterSkeleton(SkeletonAnimation* display) {
    if (!display->registered_) return;
    display->registered_ = false;
    std::erase(skeletons_, display);
}

void Engine::AdvanceSkeletons(float deltaTime) {
    // The displays registered when the phase begins, each while it is still registered.
    advancing_.assign(skeletons_.begin(), skeletons_.end());
    for (SkeletonAnimation* s : advancing_)
        if (s->registered()) s->Advance(deltaTime);
}

// ---- the frame ----

void Engine::Step(float deltaTime) {
    // Callbacks reach this engine through Current for the length of the step, even if another was
    // current.
    Scope scope(*this);
    time_ += deltaTime;
    ++frame_;
    deltaTime_ = deltaTime;
    keepFrameRate_ = false;

    if (pendingWidth_ > 0) {
        screenWidth_ = pendingWidth_;
        screenHeight_ = pendingHeight_;
        pendingWidth_ = pendingHeight_ = 0;
    }
    // Done before input, so pointer handlers see the canvas at this frame's size.
    RefreshCanvasScale();

    input_->DeliverQueued();

    // The order matters: starts come before updates, so a new component can update in the same
    // frame; layout follows everything that moves things; destruction comes after the phases that
    // may still hold pointers.
    scenes_->Update();
    RunStarts();
    RunUpdates();
    routines_->ResumeDue();
    tweens_->Update(deltaTime);
    AdvanceSkeletons(deltaTime);
    RunLayout();
    audio_->Update(deltaTime);
    FlushDestroyed();
    settings_->Flush();
    if (LocalTournamentService* t = sdks_->localTournament()) t->Flush();
}

void Engine::Quit() {
    Scope scope(*this);
    // Gathered before any callback, as a handler may change the tree. Inactive objects and
    // disabled components are told too.
    std::vector<Ref<Component>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (auto& c : o.components_) all.emplace_back(c.get());
        for (auto& child : o.children_) collect(*child);
    };
    for (auto& r : roots_) collect(*r);
    for (auto& ref : all)
        if (Component* c = ref.get()) Guard(*c, [c] { c->OnApplicationQuit(); });
}

void Engine::Guard(const std::string& who, const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        LogFault(who);
    }
}

// Call only from within a catch block: the bare throw raises the current exception again to find
// its type, and with none in flight it ends the program.
void Engine::LogFault(const std::string& who) {
    try {
        throw;
    } catch (const std::exception& e) {
        log_->Error(who + ": " + e.what());
    } catch (...) {
        log_->Error(who + ": unknown error");
    }
}

// ---- input ----

namespace {
// One enabled graphic that takes rays and covers the point is enough.
bool IsRayTargetAt(const GameObject& o, Vec2 screenPoint) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        const Graphic* g = c->AsGraphic();
        if (g && g->raycastTarget && HitRect(*g).Contains(screenPoint)) return true;
    }
    return false;
}

// Drawing order backwards (children last to first, then the object), so that the first ray
// target found is the one drawn last, and nothing beneath it need be looked at.
GameObject* TopmostBelow(GameObject& o, Vec2 screenPoint) {
    if (!o.activeSelf()) return nullptr;
    // Counts down without going below zero: three children give 2, 1, 0, and none gives no pass.
    for (size_t i = o.childCount(); i-- > 0;)
        if (GameObject* hit = TopmostBelow(*o.child(i), screenPoint)) return hit;
    return IsRayTargetAt(o, screenPoint) ? &o : nullptr;
}
}  // namespace

GameObject* EventSystem::TopmostTarget(Vec2 screenPoint) const {
    for (size_t i = engine_.rootCount(); i-- > 0;)
        if (GameObject* hit = TopmostBelow(*engine_.root(i), screenPoint)) return hit;
    return nullptr;
}

// Climbs from the topmost target to the nearest object with a pointer handler, so touching a label
// inside a button finds the button. If no ancestor handles pointers the answer is null, even when
// a handler lies beneath: the target on top blocks it.
GameObject* EventSystem::Raycast(Vec2 screenPoint) const {
    for (GameObject* o = TopmostTarget(screenPoint); o; o = o->parent()) {
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && c->HandlesPointer()) return o;
    }
    return nullptr;
}

namespace {
template <class F>
void ForHandlers(Engine& engine, GameObject& target, F call) {
    // A handler may disable or free the others, so they are held as Refs and checked again just
    // before each call.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target.components())
        if (c->HandlesPointer()) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) engine.Guard(*c, [&] { call(*c); });
    }
}
}  // namespace

// A press binds the pointer to the object found at Down, and its Drag and Up go there wherever the
// pointer moves. Pressing A and letting go over B gives A its Up but no click, and B gets nothing.
void EventSystem::Deliver(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down: {
            GameObject* target = Raycast(event.position);
            // Stored even when null, which replaces any earlier press by the same pointer.
            pressed_[event.pointerId] = Ref<GameObject>(target);
            if (target)
                ForHandlers(engine_, *target, [&](Component& c) { c.OnPointerDown(event); });
            break;
        }
        case PointerPhase::Drag: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) break;
            if (GameObject* target = it->second.get())
                ForHandlers(engine_, *target, [&](Component& c) { c.OnDrag(event); });
            break;
        }
        case PointerPhase::Up: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) break;
            // Copied before the erase, which would invalidate the entry. The press is over before
            // any handler runs.
            Ref<GameObject> pressed = it->second;
            pressed_.erase(it);
            GameObject* target = pressed.get();
            if (!target) break;
            ForHandlers(engine_, *target, [&](Component& c) { c.OnPointerUp(event); });
            // OnPointerUp may have freed the object or changed what lies under the pointer, so
            // both are looked up again.
            if (pressed.get() && Raycast(event.position) == pressed.get())
                ForHandlers(engine_, *pressed.get(),
                            [&](Component& c) { c.OnPointerClick(event); });
            break;
        }
    }
}

}  // namespace quorvell
