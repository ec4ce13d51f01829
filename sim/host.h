#pragma once
// The headless host: runs the game's scenes on the frame clock without a window, with the
// silent audio back end and a settings store in memory (or in a data directory).
//
// A host is set up before launch (settings can be written), then Launch makes the engine and
// loads a scene. Every input and every frame goes through the engine's input seam.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/settings_store.h"

namespace quorvell::sim {

struct LaunchOptions {
    int width = 1080, height = 1920;
    int seed = 1;
    int language = 10;
    std::optional<LocalClock> date;  // default: the real clock
    int scene = 0;
    std::optional<float> matchRandom;  // every match's random value (none: fresh ones)
    bool reducedMotion = false;        // the device asks for less motion
};

class Host {
  public:
    // An empty dataDir keeps the settings in memory. A data directory whose store cannot be
    // used as it is still gives a host (see OpenSettingsStore); storeNotice says what was done.
    explicit Host(const std::string& dataDir = "");
    const std::string& dataDirectory() const { return dataDir_; }
    ~Host();

    SettingsStore& settings() { return *settings_; }
    const std::string& storeNotice() const { return storeNotice_; }
    bool launched() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }
    // `beforeScenes`, when set, sees the engine before any scene is loaded (a recorder
    // attaches there, so that it hears everything the launch raises).
    void Launch(const LaunchOptions& options,
                const std::function<void(Engine&)>& beforeScenes = {});
    // A recording replays: the service stand-ins' own callbacks give way to the recorded ones
    // (see InputSeam::Raise). Set before or after the launch.
    void SetReplaying(bool replaying);

    // Frames with the current time step (or `dt` for these frames only).
    void Frames(int count, std::optional<float> dt = std::nullopt);
    void SetTimeStep(float dt) { dt_ = dt; }
    float timeStep() const { return dt_; }
    // Frames of the current step until at least `seconds` of engine time have passed; never
    // more than FramesToAdvance frames, even where the clock is too far on for the step to
    // move it.
    void Advance(double seconds);
    // How many frames of step dt Advance runs for `seconds`.
    static double FramesToAdvance(double seconds, float dt);
    // A screen point in pixels with the origin at the top-left corner, y down.
    void Pointer(PointerPhase phase, int id, float x, float y);
    // One finger down and up at the point, then one frame.
    void Tap(float x, float y);
    void TapWorld(Vec2 worldPoint);

  private:
    std::string dataDir_;
    std::shared_ptr<Log> log_;
    std::shared_ptr<SettingsStore> settings_;
    std::string storeNotice_;
    std::unique_ptr<Engine> engine_;
    float dt_ = 1.0f / 60.0f;
    bool replaying_ = false;
};

}  // namespace quorvell::sim
