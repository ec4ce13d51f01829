/*
 * Owns the engine's lifetime and drives it through its input seam. The constructor picks the
 * settings store, Launch builds an engine around that store and the log, and the frame and pointer
 * methods then feed it. Those methods use engine_ unchecked, so Launch must come before them.
 */
#include "sim/host.h"

#include <cmath>

#include "content/content.h"
#include "platform/settings_store_open.h"

namespace quorvell::sim {

Host::Host(const std::string& dataDir) : dataDir_(dataDir), log_(std::make_shared<Log>()) {
    if (dataDir.empty()) {
        settings_ = std::make_shared<MemorySettingsStore>();
        return;
    }
    OpenedSettingsStore opened = OpenSettingsStore(dataDir + "/settings.db", log_);
    settings_ = std::move(opened.store);
    storeNotice_ = std::move(opened.notice);
}

Host::~Host() {
    // Quit needs the engine still alive, and settings_ and log_ are still held while it runs.
    if (engine_) engine_->Quit();
    engine_.reset();
}

void Host::Launch(const LaunchOptions& options, const std::function<void(Engine&)>& beforeScenes) {
    EngineOptions engineOptions;
    engineOptions.settings = settings_;
    engineOptions.log = log_;
    engineOptions.seed = options.seed;
    engineOptions.screenWidth = options.width;
    engineOptions.screenHeight = options.height;
    engineOptions.systemLanguage = options.language;
    engineOptions.systemReducedMotion = options.reducedMotion;
    engineOptions.clock = options.date ? *options.date : LocalClock::System();
    engineOptions.dataDirectory = dataDir_;
    engineOptions.matchRandom = options.matchRandom;
    engine_ = std::make_unique<Engine>(engineOptions);
    // Applied before beforeScenes and the scene load, so both already run with the right replay
    // state.
    engine_->input().SetReplaying(replaying_);
    if (beforeScenes) beforeScenes(*engine_);
    content::Launch(*engine_, options.scene);
}

void Host::SetReplaying(bool replaying) {
    // Kept as well as passed on, so that a later Launch can give it to its new engine.
    replaying_ = replaying;
    if (engine_) engine_->input().SetReplaying(replaying);
}

void Host::Frames(int count, std::optional<float> dt) {
    for (int i = 0; i < count; ++i) engine_->input().Frame(dt ? *dt : dt_);
}

void Host::Advance(double seconds) {
    // The 1e-9 of slack keeps a tiny rounding shortfall in the clock from costing an extra frame.
    const double end = engine_->time() + seconds - 1e-9;
    const double most = FramesToAdvance(seconds, dt_) + 1;
    for (double frames = 0; engine_->time() < end && frames < most; ++frames)
        engine_->input().Frame(dt_);
}

double Host::FramesToAdvance(double seconds, float dt) {
    // The same slack as in Advance: 0.1 seconds at a step of 1/60 gives 6. A step of zero or less
    // gives infinity, as no number of such frames covers the time.
    if (seconds <= 1e-9) return 0;
    return dt > 0 ? std::ceil((seconds - 1e-9) / dt) : HUGE_VAL;
}

void Host::Pointer(PointerPhase phase, int id, float x, float y) {
    engine_->input().Pointer(phase, id, x, y);
}

void Host::Tap(float x, float y) {
    Pointer(PointerPhase::Down, 0, x, y);
    Pointer(PointerPhase::Up, 0, x, y);
    engine_->input().Frame(dt_);
}

void Host::TapWorld(Vec2 p) {
    const Vec2 host = engine_->input().HostPoint(p);
    Tap(host.x, host.y);
}

}  // namespace quorvell::sim
