#include "app/desktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "app/browser_page.h"
#include "app/desktop_icon.h"
#include "platform/sdl/window_memory.h"
#include "content/content.h"
#include "platform/audio.h"
#include "platform/clip_cache.h"
#include "platform/connectivity.h"
#include "platform/input_seam.h"
#include "platform/engine.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/clipboard.h"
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

// The device's connectivity, looked at once a second of engine time; a change comes in
// through the input seam, like the services' callbacks. The interfaces are listed only when
// the system has told of a change since the last look (a listing opens a routing socket and
// reads every interface and address), so a change is seen at the same look as before.
class ConnectivityWatch {
  public:
    void operator()(Engine& engine) {
        if (engine.time() < nextCheck_) return;
        nextCheck_ = engine.time() + 1.0;
        if (!changes_.MayHaveChanged()) return;
        const bool online = DeviceOnline();
        if (online == engine.online()) return;
        engine.input().Feed(Connectivity{online});
    }

  private:
    double nextCheck_ = 0;
    InterfaceChanges changes_;
};

}  // namespace

std::string DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/quorvell";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quorvell";
    return "";
}

namespace {

// Everything a running game holds. It lives on the heap: in a browser the loop goes on after
// main has returned. Members go in reverse order: the engine first, so the settings store
// closes and the sources let go of the audio device before it is closed, the window last.
struct DesktopGame {
    DesktopWindow window;
    std::shared_ptr<MixerAudioBackend> audio;
    std::ofstream recordFile;
    std::optional<sim::Recorder> recorder;  // with --record
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<Engine> engine;
    PracticeStart practice;
    ConnectivityWatch connectivity;
    std::string dataDir;
    bool practiceAtStart = false;
    bool audioTried = false;

    ~DesktopGame() {
        if (recorder) recorder->Finish();
        if (engine) engine->Quit();
        engine.reset();
    }

    // Runs after every engine step.
    static constexpr int kIconSize = 128;

    void AfterStep(Engine& e) {
        if (!audioTried && host->shownPicture()) {
            audioTried = true;
            std::string why;
            if (!audio->OpenDevice(why))
                std::fprintf(stderr, "quorvell: no sound device (%s); playing without sound\n",
                             why.c_str());
            browser::FirstPictureShown();
            // Drawn once the first picture is up, like the sound device: not worth a delay.
            if (!browser::InBrowser()) window.SetIcon(AppIconPixels(kIconSize), kIconSize, kIconSize);
        }
        connectivity(e);
        if (practiceAtStart) practice(e);
    }
};

// Opens the window and the settings store and starts the engine on the game scene; null,
// with a one-line message on standard error, when there is no window to be had.
std::unique_ptr<DesktopGame> StartGame(const DesktopOptions& options) {
    auto game = std::make_unique<DesktopGame>();
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDirectory() : options.dataDir;
    game->dataDir = dataDir;
    WindowOptions window{options.width, options.height, options.fullscreen};
    if (!options.sizeGiven && !browser::InBrowser()) window.remembered = LoadWindowGeometry(dataDir);
    std::string error;
    if (!game->window.Open(window, error)) {
        std::fprintf(stderr, "quorvell: %s\n", error.c_str());
        return nullptr;
    }

    auto log = std::make_shared<Log>();
    log->AddSink(std::make_shared<StderrLogSink>(LogLevel::Warning));
    // The game starts whatever state the store is in; OpenSettingsStore says what it did
    // about a file it could not use, on standard error through the log.
    std::shared_ptr<SettingsStore> settings;
    if (dataDir.empty()) {
        log->Warning(
            "no data directory (set HOME or pass --data-dir DIR); playing with the "
            "settings in memory, changes will not be kept");
        settings = std::make_shared<MemorySettingsStore>();
    } else {
        settings = OpenSettingsStore(dataDir + "/settings.db", log).store;
    }

    game->host = std::make_unique<DesktopHost>(game->window);
    EngineOptions engineOptions;
    engineOptions.settings = browser::SavedAfterEachWrite(std::move(settings));
    engineOptions.hostCanQuit = !browser::InBrowser();
    engineOptions.hostCanLeave = browser::InBrowser();
    // The sound device opens once the first picture is on screen: finding out that there is
    // none can take a tenth of a second. Until then, and without one, the game plays silently.
    game->audio = std::make_shared<MixerAudioBackend>();
    // The music is made once per build and kept with the settings, not made at every start.
    const std::string stamp = browser::InBrowser() ? std::string() : ProgramBuildStamp();
    if (!dataDir.empty() && !stamp.empty())
        game->audio->UseClipCache(std::make_shared<ClipCache>(dataDir + "/sound-cache", stamp));
    // So are the pictures the first screens show, rasterized once per build instead of at
    // every start.
    if (!dataDir.empty() && !stamp.empty())
        game->host->UseArtCache(
            std::make_shared<ArtCache>(dataDir + "/art-cache", ArtBuildStamp(stamp)));
    engineOptions.audio = game->audio;
    engineOptions.seed = options.seed ? *options.seed : ClockSeed();
    const WindowMetrics metrics = game->window.Metrics();
    const PixelRect screen = LayoutForWindow(metrics.pixelWidth, metrics.pixelHeight).screen;
    engineOptions.screenWidth = screen.w;
    engineOptions.screenHeight = screen.h;
    engineOptions.systemLanguage =
        options.language ? EngineLanguageFromCode(options.language->c_str()) : SystemLanguage();
    engineOptions.systemReducedMotion = browser::PrefersReducedMotion();
    engineOptions.clock = LocalClock::System();
    engineOptions.log = log;

    // A recording starts with the settings and the launch as they are now; the engine then
    // runs on the clock the recorded date reads back to.
    if (!options.record.empty()) {
        game->recordFile.open(options.record, std::ios::out | std::ios::trunc);
        if (!game->recordFile) {
            std::fprintf(stderr, "quorvell: cannot write the recording %s\n",
                         options.record.c_str());
            return nullptr;
        }
        const sim::RecordedDate date = sim::RecordableDate(engineOptions.clock);
        engineOptions.clock = date.clock;
        sim::LaunchOptions launch;
        launch.width = engineOptions.screenWidth;
        launch.height = engineOptions.screenHeight;
        launch.seed = engineOptions.seed;
        launch.language = engineOptions.systemLanguage;
        launch.reducedMotion = engineOptions.systemReducedMotion;
        launch.scene = 0;
        game->recorder.emplace(game->recordFile);
        game->recorder->Begin(*engineOptions.settings, launch, date.text);
    }

    engineOptions.dataDirectory = dataDir;
    engineOptions.dataWritten = browser::SaveDataSoon;
    engineOptions.shareText = browser::InBrowser() ? browser::ShareText : CopyToClipboard;
    engineOptions.matchRandom = options.matchRandom;
    game->engine = std::make_unique<Engine>(std::move(engineOptions));
    if (game->recorder) game->recorder->Attach(*game->engine);
    // The loading scene is built here, so the first frame shows the loader.
    content::Launch(*game->engine, 0);
    game->practiceAtStart = options.practice;
    return game;
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
    std::unique_ptr<DesktopGame> game = StartGame(options);
    if (!game) return 1;
    DesktopGame& g = *game;
    auto afterStep = [&g](Engine& e) { g.AfterStep(e); };
    if (browser::InBrowser()) {
        // The browser owns the loop: it calls back once per display refresh, for as long as
        // the page is open, so the game is never freed.
        g.host->Begin(*g.engine, afterStep);
        game.release();
        browser::RunFrames(*g.engine, *g.host);
        return 0;
    }
    g.host->Run(*g.engine, options.frames, afterStep);
    std::string error;
    if (!SaveWindowGeometry(g.dataDir, g.window.geometry(), error))
        std::fprintf(stderr, "quorvell: the window's place is not kept: %s\n", error.c_str());
    return 0;
}

}  // namespace quorvell
