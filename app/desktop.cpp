#include "app/desktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scenes.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/system_locale.h"
#include "platform/settings_store_open.h"
#include "screens/screen_manager.h"
#include "sim/recorder.h"

namespace quorvell {

namespace {

int ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return int((micros ^ (micros >> 31)) & 0x7fffffff);
}

// --practice: once the main screen is up, a local hand opens in its place.
class PracticeStart {
  public:
    void operator()(Engine& engine) {
        if (done_) return;
        ScreenManager* screens = ScreenManager::instance();
        if (!screens || screens->LastScreenName != "MainScreen") return;
        done_ = true;
        engine.Guard("--practice", [screens] {
            screens->gameType = Constants::GameType::SinglePlay;
            screens->OpenGameScreen();
        });
    }

  private:
    bool done_ = false;
};

}  // namespace

std::string DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/quorvell";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quorvell";
    return "";
}

int RunDesktop(const DesktopOptions& options) {
    std::string error;
    DesktopWindow window;
    if (!window.Open({options.width, options.height, options.fullscreen}, error)) {
        std::fprintf(stderr, "quorvell: %s\n", error.c_str());
        return 1;
    }

    auto log = std::make_shared<Log>();
    log->AddSink(std::make_shared<StderrLogSink>(LogLevel::Warning));
    // The game starts whatever state the store is in; OpenSettingsStore says what it did
    // about a file it could not use, on standard error through the log.
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDirectory() : options.dataDir;
    std::shared_ptr<SettingsStore> settings;
    if (dataDir.empty()) {
        log->Warning(
            "no data directory (set HOME or pass --data-dir DIR); playing with the "
            "settings in memory, changes will not be kept");
        settings = std::make_shared<MemorySettingsStore>();
    } else {
        settings = OpenSettingsStore(dataDir + "/settings.db", log).store;
    }

    DesktopHost host(window);
    EngineOptions engineOptions;
    engineOptions.settings = std::move(settings);
    // The sound device opens once the first picture is on screen: finding out that there is
    // none can take a tenth of a second. Until then, and without one, the game plays silently.
    auto audio = std::make_shared<MixerAudioBackend>();
    engineOptions.audio = audio;
    engineOptions.seed = options.seed ? *options.seed : ClockSeed();
    const WindowMetrics metrics = window.Metrics();
    const PixelRect screen = LayoutForWindow(metrics.pixelWidth, metrics.pixelHeight, true).screen;
    engineOptions.screenWidth = screen.w;
    engineOptions.screenHeight = screen.h;
    engineOptions.systemLanguage =
        options.language ? EngineLanguageFromCode(options.language->c_str()) : SystemLanguage();
    engineOptions.clock = LocalClock::System();
    engineOptions.log = log;

    // A recording starts with the settings and the launch as they are now; the engine then
    // runs on the clock the recorded date reads back to.
    std::ofstream recordFile;
    std::optional<sim::Recorder> recorder;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::out | std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "quorvell: cannot write the recording %s\n",
                         options.record.c_str());
            return 1;
        }
        const sim::RecordedDate date = sim::RecordableDate(engineOptions.clock);
        engineOptions.clock = date.clock;
        sim::LaunchOptions launch;
        launch.width = engineOptions.screenWidth;
        launch.height = engineOptions.screenHeight;
        launch.seed = engineOptions.seed;
        launch.language = engineOptions.systemLanguage;
        launch.scene = 1;
        recorder.emplace(recordFile);
        recorder->Begin(*engineOptions.settings, launch, date.text);
    }

    auto engine = std::make_unique<Engine>(std::move(engineOptions));
    if (recorder) recorder->Attach(*engine);
    content::RegisterResources(*engine);
    content::RegisterScenes(*engine);
    // Straight into the game scene: the start-up scene holds no more than a hand-over yet.
    engine->scenes().LoadScene(1);

    PracticeStart practice;
    bool audioTried = false;
    host.Run(*engine, options.frames, [&](Engine& e) {
        if (!audioTried && host.shownPicture()) {
            audioTried = true;
            std::string why;
            if (!audio->OpenDevice(why))
                std::fprintf(stderr, "quorvell: no sound device (%s); playing without sound\n",
                             why.c_str());
        }
        if (options.practice) practice(e);
    });
    if (recorder) recorder->Finish();
    engine->Quit();
    // The engine goes first, so the settings store closes and the sources let go of the
    // audio device before it is closed.
    engine.reset();
    return 0;
}

}  // namespace quorvell
