#pragma once
// The engine: the running scene's objects, the frame clock and the services every component
// reaches through it (log, random generator, settings store, resources, tweens, audio, clock).
//
// One frame step (Step) runs these phases, in this order:
//   1. time:      engine time += the step; frame count + 1
//   2. screen:    a pending screen size is applied; the canvas scale is recomputed
//   3. input:     what came in through the input seam (pointer events, keys, the services'
//                 callbacks), in the order it came
//   4. scenes:    background scene loading advances; a loaded scene whose activation is
//                 allowed replaces the current one
//   5. start:     Start of every component enabled since the last start phase
//   6. update:    Update of every enabled component, in hierarchy order
//   7. routines:  waiting routines whose wait is over resume
//   8. tweens:    running tweens advance; completions run in the order the tweens started
//   9. skeletons: skeletal-animation displays advance and raise their events
//  10. layout:    components watching their rectangle hear of size changes (repeated until
//                 the sizes settle, since a listener may change the canvas scaling); last
//                 before drawing, so a frame is drawn with the sizes its listeners settled
//  11. audio:     the audio back end advances (sources stop when their clip ends)
//  12. destroy:   objects destroyed during the step are disabled, destroyed and freed
//  13. settings:  the settings store retries changes it could not save yet
// Every component callback runs under Guard: an exception is logged as an error with the
// object's name and the callback is abandoned; the game goes on.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/input_seam.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/settings_store.h"

namespace quorvell {

class AudioBackend;
class CanvasScaler;
class Resources;
class RoutineScheduler;
class SceneManager;
class SkeletonAnimation;
class TweenManager;
class Sdks;
class RecordFile;

// Which device orientations the current screen allows, and whether the device auto-rotates.
// The front end honours it; the engine only keeps it.
struct OrientationPolicy {
    bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
    bool autoRotation = true;
    bool AllowsLandscape() const { return landscapeLeft || landscapeRight; }
};

struct EngineOptions {
    std::shared_ptr<SettingsStore> settings;  // default: in memory
    std::shared_ptr<AudioBackend> audio;      // default: silent
    std::shared_ptr<Log> log;                 // default: a log with a memory sink
    int seed = 1;
    int screenWidth = 1080, screenHeight = 1920;
    int systemLanguage = 10;  // the device's language, engine numbering (10 English)
    bool systemReducedMotion = false;  // the device asks for less motion
    LocalClock clock;         // the local clock at start-up
    // The services' stand-ins: where their files go (empty: nowhere) and a fixed random
    // value for every match (none: a fresh one per match).
    std::string dataDirectory;
    std::optional<float> matchRandom;
    bool hostCanQuit = true;  // false where quitting means nothing (a browser tab)
    // A page leaves instead: back in the browser's history, past the game (the host acts on
    // the request and goes on running if the browser keeps the page).
    bool hostCanLeave = false;
    // Runs after a record reached a file of the data folder (a browser page saves it then).
    std::function<void()> dataWritten;
    // Hands a line of text to the player to pass on (the clipboard; a phone's share sheet);
    // true when it went onto the clipboard. None: the text is only kept (headless).
    std::function<bool(const std::string&)> shareText;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose game runs on this thread now: the one stepping a frame, or in a Scope;
    // else the newest engine made on this thread and not yet destroyed (none when there is
    // none). Code that reaches a game's single components by class (SingleInstance) or the
    // bus finds its engine here; a component at hand has its own in engine(). Engines on
    // other threads are never current here.
    static Engine* Current();
    // Makes an engine the current one on this thread while it lives: a host calling into its
    // game between frames (two games side by side on one thread) holds one.
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine& engine_;
    };

    // The one component of a kind that this game has (see single_instance.h): none until one
    // claims it, and none again once it is destroyed.
    Component* Single(std::type_index kind) const;
    void SetSingle(std::type_index kind, Component* component);

    // Services.
    Log& log() { return *log_; }
    Random& random() { return random_; }
    SettingsStore& settings() { return *settings_; }
    Resources& resources() { return *resources_; }
    TweenManager& tweens() { return *tweens_; }
    RoutineScheduler& routines() { return *routines_; }
    SceneManager& scenes() { return *scenes_; }
    AudioBackend& audio() { return *audio_; }
    bool hasAudio() const;
    Sdks& sdks() { return *sdks_; }
    // The record file `name` of the data folder (in memory without one), one per engine.
    RecordFile& records(const std::string& name);
    OrientationPolicy& orientationPolicy() { return orientationPolicy_; }
    // The memory sink every engine log has (for dumps and tests).
    MemoryLogSink& memoryLog() { return *memoryLog_; }
    // The game's controls under a finger, and when one was last let go (Selectable).
    struct PressedControls {
        int held = 0;
        double lastRelease = -1;
    };
    PressedControls& pressedControls() { return pressedControls_; }
    const PressedControls& pressedControls() const { return pressedControls_; }

    // Time.
    double time() const { return time_; }
    int frame() const { return frame_; }
    float deltaTime() const { return deltaTime_; }
    LocalDateTime Now() const { return clock_.At(time_); }
    // Work spread over frames (a search, a slice a frame) asks for the display's frame rate
    // during the frame being stepped: a host slows its frames while the picture stands still,
    // and the work would slow with them. Cleared as each frame begins.
    void KeepFrameRate() { keepFrameRate_ = true; }
    bool frameRateKept() const { return keepFrameRate_; }

    // The device.
    int systemLanguage() const { return systemLanguage_; }
    bool systemReducedMotion() const { return systemReducedMotion_; }
    bool online() const { return online_; }
    // Whether the host can end the program: a window can close, a browser tab cannot; and
    // whether it can leave the game instead (a page goes back past it).
    bool hostCanQuit() const { return hostCanQuit_; }
    bool hostCanLeave() const { return hostCanLeave_; }
    void SetOnline(bool online) { online_ = online; }
    // A line of text for the player to pass on, through the host (EngineOptions::shareText):
    // true when it is on the clipboard now. The last one is kept for tests.
    bool ShareText(const std::string& text);
    const std::string& lastShared() const { return lastShared_; }

    // Leaving the game: the request the front end acts on after the current frame (nothing
    // where the host can neither quit nor leave). A host that leaves without ending the
    // program marks the request handled, so that the player may ask again.
    void RequestQuit() {
        if (hostCanQuit_ || hostCanLeave_) quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }
    void QuitHandled() { quitRequested_ = false; }

    // Screen and canvas. A new screen size takes effect at the next step.
    Vec2 screenSize() const { return {float(screenWidth_), float(screenHeight_)}; }
    // The size the next step will have (a pending change, or the current size).
    Vec2 nextScreenSize() const;
    // Hosts change the size through input().Resize, so that a recording sees it.
    void SetScreenSize(int width, int height);
    float canvasScale() const { return canvasScale_; }
    Vec2 canvasSize() const;
    void RefreshCanvasScale();
    void SetCanvasScaler(CanvasScaler* scaler);
    void ReleaseCanvasScaler(CanvasScaler* scaler);

    // Objects. CreateObject makes a top-level object of the running scene; CreateDetached a
    // tree to fill before AddRoot or AdoptChild puts it into the scene (how templates and
    // scenes are built, so that their components wake with every reference set).
    GameObject* CreateObject(const std::string& name);
    std::unique_ptr<GameObject> CreateDetached(const std::string& name);
    GameObject* AddRoot(std::unique_ptr<GameObject> root, int index = -1);
    void Destroy(GameObject* object);
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t index) const { return roots_.at(index).get(); }
    // The first active object of that name, depth first over the top-level objects.
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* found = r->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Calls f for every object in hierarchy (drawing) order, skipping inactive subtrees.
    void ForEachActive(const std::function<void(GameObject&)>& f) const;

    // Everything that comes in (see input_seam.h); hosts feed it and step frames through it.
    InputSeam& input() { return *input_; }
    // A pointer event in engine space (y up), through the input seam: for tests of the engine.
    void QueuePointer(const PointerEvent& event);
    EventSystem& events() { return events_; }

    // One frame.
    void Step(float deltaTime);
    // The application quits: every component hears OnApplicationQuit.
    void Quit();

    // Runs f; an exception is logged as an error naming `who` (the component's object and
    // type, or the object) and swallowed. The name is made only when something goes wrong.
    template <class F>
    void Guard(const Component& who, F&& f) {
        try {
            f();
        } catch (...) {
            LogFault(who.DebugName());
        }
    }
    template <class F>
    void Guard(const GameObject* who, F&& f) {
        try {
            f();
        } catch (...) {
            LogFault(who ? who->name() : std::string("(destroyed object)"));
        }
    }
    void Guard(const std::string& who, const std::function<void()>& f);
    // Logs the exception being handled as an error of `who`.
    void LogFault(const std::string& who);

    // Skeleton displays register while enabled so that the skeleton phase can advance them.
    void RegisterSkeleton(SkeletonAnimation* display);
    void UnregisterSkeleton(SkeletonAnimation* display);

    // Called by the scene manager: removes every top-level object of the current scene that
    // is not kept across scenes, at once.
    void UnloadSceneObjects();

  private:
    friend class GameObject;
    friend class Component;
    void Enable(GameObject& object);
    void EnableComponent(Component& component);
    void MarkTree(GameObject& object, bool inWorld, int sceneIndex);
    void Disable(GameObject& object);
    void DestroyNow(GameObject& object);
    void QueueStart(Component& component);
    void RunStarts();
    // The objects, their order or which components update changed: the update order is
    // collected again before the next update phase.
    void UpdateOrderChanged() { updateOrderStale_ = true; }
    void CollectUpdateOrder();
    void RunUpdates();
    void RunLayout();
    void FlushDestroyed();
    void AdvanceSkeletons(float deltaTime);
    void WatchRectSize(Component& component);
    void SetUpServices(const EngineOptions& options);

    std::shared_ptr<Log> log_;
    std::shared_ptr<MemoryLogSink> memoryLog_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<AudioBackend> audio_;
    Random random_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Sdks> sdks_;
    std::unique_ptr<InputSeam> input_;
    std::string dataDirectory_;
    std::function<void()> dataWritten_;
    std::function<bool(const std::string&)> shareText_;
    std::string lastShared_;
    std::map<std::string, std::unique_ptr<RecordFile>> records_;
    OrientationPolicy orientationPolicy_;
    EventSystem events_{*this};
    LocalClock clock_;

    double time_ = 0;
    int frame_ = 0;
    float deltaTime_ = 0;
    bool keepFrameRate_ = false;
    int systemLanguage_ = 10;
    bool systemReducedMotion_ = false;
    bool online_ = true;
    bool hostCanQuit_ = true, hostCanLeave_ = false, quitRequested_ = false;
    int screenWidth_, screenHeight_;
    int pendingWidth_ = 0, pendingHeight_ = 0;
    float canvasScale_ = 1;
    Ref<CanvasScaler> canvasScaler_;

    std::map<std::type_index, Ref<Component>> singles_;
    PressedControls pressedControls_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> startQueue_;
    // Every enabled, started component with an update, in hierarchy order: walking the whole
    // tree for it every frame cost more than the updates themselves.
    std::vector<Component*> updateList_;
    bool updateOrderStale_ = true;
    struct SizeWatch {
        Ref<Component> component;
        Vec2 lastSize;
        bool measured = false;
    };
    std::vector<SizeWatch> sizeWatches_;
    std::vector<SkeletonAnimation*> skeletons_;
    std::vector<SkeletonAnimation*> advancing_;  // the skeleton phase's snapshot, reused
    bool tearingDown_ = false;
};

}  // namespace quorvell
