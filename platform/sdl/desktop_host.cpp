/*
 * Runs the engine in an SDL window, drawing a frame only when its draw list differs from the last
 * one drawn or a redraw is forced. Begin must come first, because it makes the renderer and draw
 * list that RunFrame uses unchecked. Run then loops and sleeps in WaitUntil, while Tick does one
 * round without waiting for a caller that owns the loop. In both, Handle leaves what events mean
 * in members such as quit_, metrics_ and mustDraw_, and RunFrame leaves changed_ and lively_ for
 * the pacer's EndFrame.
 */
#include "platform/sdl/desktop_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "platform/engine.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/renderer.h"

namespace quorvell {

double HostSeconds() {
    // The counter's rate is fixed while the system runs, so it is asked for once. Only differences
    // between two results mean anything.
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / frequency;
}

double MillisecondsSinceProcessStart() {
#if defined(__linux__)
    // Field 22 of /proc/self/stat: the start time in clock ticks since boot.
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    const char* p = std::strrchr(buffer, ')');  // the name may hold spaces
    if (!p) return -1;
    unsigned long long start = 0;
    // The process number and the name are fields 1 and 2, so the first token after the bracket is
    // counted as 3.
    int field = 2;
    for (const char* token = std::strtok(const_cast<char*>(p + 1), " "); token;
         token = std::strtok(nullptr, " ")) {
        if (++field == 22) {
            start = std::strtoull(token, nullptr, 10);
            break;
        }
    }
    timespec now{};
    // This clock also counts time spent suspended, as the start time does. With 100 ticks a
    // second, a start of 50000 is 500 s after boot; at 500.25 s the result is 250 ms.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + now.tv_nsec * 1e-9 - double(start) / ticks) * 1000.0;
#else
    return -1;
#endif
}

DesktopHost::DesktopHost(DesktopWindow& window) : window_(window) {}

DesktopHost::~DesktopHost() = default;

ScreenLayout DesktopHost::TargetLayout() const {
    return LayoutForWindow(metrics_.pixelWidth, metrics_.pixelHeight);
}

void DesktopHost::ApplyScreenSize(Engine& engine) const {
    const PixelRect target = TargetLayout().screen;
    const Vec2 now = engine.nextScreenSize();
    if (int(now.x) != target.w || int(now.y) != target.h) engine.input().Resize(target.w, target.h);
}

bool DesktopHost::Handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            window_.Track(event.window);
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    metrics_ = window_.Metrics();
                    mustDraw_ = true;
                    // A resize counts as input, so WaitUntil asks the pacer for a new due time
                    // instead of sleeping out the old one.
                    return true;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    // Clearing away_ also lets the next loss of the window be told to the engine.
                    away_ = false;
                    mustDraw_ = true;
                    return false;
                case SDL_WINDOWEVENT_EXPOSED:
                    mustDraw_ = true;
                    return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    away_ = false;
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pointers_.Reset();
                    return GoneAway(engine);
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return GoneAway(engine);
                default:
                    return false;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            return GoneAway(engine);
        case SDL_APP_DIDENTERFOREGROUND:
            away_ = false;
            return false;
        case SDL_KEYDOWN:
            // F11, as desktop programs do: full screen and back. The size change that follows
            // reaches the game as any resize does.
#if !defined(__EMSCRIPTEN__)  // a browser has its own full screen on F11
            if (!event.key.repeat && event.key.keysym.sym == SDLK_F11) {
                window_.ToggleFullscreen();
                return false;
            }
#endif
            // Escape, and Android's back button (which SDL reports as AC Back).
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE ||
                                      event.key.keysym.sym == SDLK_AC_BACK)) {
                engine.input().Key("Escape");
                return true;
            }
            return false;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            mustDraw_ = true;
            return false;
        default:
            break;
    }
    if (auto pointer = pointers_.Translate(event, metrics_, TargetLayout())) {
        engine.input().Feed(*pointer);
        return true;
    }
    return false;
}

bool DesktopHost::GoneAway(Engine& engine) {
    // Focus lost, then minimised: the game hears of it once until the player is back.
    if (away_) return false;
    away_ = true;
    engine.input().Feed(WentAway{});
    return true;
}

bool DesktopHost::WaitUntil(Engine& engine, FramePacer& pacer, double due) {
    bool input = false;
    SDL_Event event;
    while (!quit_) {
        const double left = due - HostSeconds();
        // Below a millisecond the timeout would round down to 0 and the loop would spin. With 16.5
        // ms left it sleeps up to 16 ms, then ends here. A due time already past comes here too,
        // so waiting events are handled even when frames run late.
        if (left < 0.001) {
            while (SDL_PollEvent(&event)) input |= Handle(engine, event);
            break;
        }
        if (!SDL_WaitEventTimeout(&event, int(left * 1000))) continue;
        if (Handle(engine, event)) {
            input = true;
            due = pacer.InputArrived();
        }
    }
    return input;
}

void DesktopHost::Begin(Engine& engine, const std::function<void(Engine&)>& afterStep) {
    const char* timing = std::getenv("QUORVELL_TIMING");
    reportTiming_ = timing && std::strcmp(timing, "1") == 0;
    pacer_ = FramePacer(window_.refreshRate());
    renderer_ = std::make_unique<UiRenderer>(window_.BeginFrame());
    if (artCache_) renderer_->UseArtCache(artCache_);
    // On a window surface a frame repaints and shows only what changed: a hand left alone
    // redraws the mascot and the clock, not the screen.
    renderer_->SetPartialRedraw(window_.keepsPixels());
    list_ = std::make_unique<DrawList>();
    afterStep_ = afterStep;
    // Read before the events below, since Handle places pointers by these metrics.
    metrics_ = window_.Metrics();
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_ |= Handle(engine, event);
}

void DesktopHost::RunFrame(Engine& engine) {
    const float step = pacer_.BeginFrame(HostSeconds());
    // Goes before the step, so that the engine has the window's new size when it runs.
    ApplyScreenSize(engine);
    engine.input().Frame(step);
    ++frames_;
    if (afterStep_) afterStep_(engine);

    // Read after the step: the picture is centred by the size the engine really has, not by the
    // window's.
    const Vec2 screen = engine.screenSize();
    DrawList& list = *list_;
    BuildDrawList(
        engine,
        CentredLayout(metrics_.pixelWidth, metrics_.pixelHeight, int(screen.x), int(screen.y)),
        list);
    ambient_.Apply(list, pacer_.watched(), renderer_->paintedBounds());
    // Work under way counts as motion: frames keep the display's rate while it lasts.
    lively_ = list.livelyHash != livelyHash_ || engine.frameRateKept();
    // Kept on every frame, drawn or not, so lively_ compares neighbouring frames, while shownHash_
    // moves only with a drawn one.
    livelyHash_ = list.livelyHash;
    changed_ = mustDraw_ || list.hash != shownHash_;
    if (!changed_) return;
    window_.BeginFrame();
    if (mustDraw_) renderer_->Invalidate();
    // A change hidden under what did not change paints nothing, and nothing is shown.
    if (const auto& areas = renderer_->Draw(list); !areas.empty()) window_.Present(areas);
    // Recorded even when Draw had nothing to paint, so an unchanged list is not tried again next
    // frame.
    shownHash_ = list.hash;
    mustDraw_ = false;
    // The increment stands first in the condition so that frames are counted with timing off too.
    if (++presented_ == 1 && reportTiming_)
        std::fprintf(stderr, "first-frame-ms %.1f\n", MillisecondsSinceProcessStart());
    if (!list.items.empty() && !shownPicture_ && reportTiming_)
        std::fprintf(stderr, "first-picture-ms %.1f\n", MillisecondsSinceProcessStart());
    // Set after the check above, which therefore prints once.
    shownPicture_ |= !list.items.empty();
}

void DesktopHost::Run(Engine& engine, int maxFrames,
                      const std::function<void(Engine&)>& afterStep) {
    Begin(engine, afterStep);
    while (!quit_ && !engine.quitRequested() && (maxFrames < 0 || frames_ < maxFrames)) {
        RunFrame(engine);
        // Leaves before the wait, so the last frame allowed returns at once. With maxFrames 0,
        // Begin runs but no frame does.
        if (maxFrames >= 0 && frames_ >= maxFrames) break;
        // EndFrame takes the input that came before this frame; the result then replaces it with
        // what came during the wait.
        input_ = WaitUntil(engine, pacer_, pacer_.EndFrame(changed_, input_, lively_));
    }
}

bool DesktopHost::Tick(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (Handle(engine, event)) {
            input_ = true;
            // The due time returned is not needed here, as DueAtRefresh decides below.
            pacer_.InputArrived();
        }
    }
    if (quit_ || engine.quitRequested()) return false;
    if (!pacer_.DueAtRefresh(HostSeconds())) return true;
    RunFrame(engine);
    pacer_.EndFrame(changed_, input_, lively_);
    // Cleared only once a frame has run, so input seen at a refresh that was skipped still reaches
    // EndFrame.
    input_ = false;
    return true;
}

Vec2 DesktopHost::WorldToWindowPoints(Engine& engine, Vec2 world) const {
    const Vec2 screen = engine.screenSize();
    const ScreenLayout layout =
        CentredLayout(metrics_.pixelWidth, metrics_.pixelHeight, int(screen.x), int(screen.y));
    const float pixelX = float(layout.screen.x) + world.x;
    // World y grows upwards from the screen's bottom edge, window y downwards. With a 1600 x 1200
    // screen at the origin of a window of 800 x 600 points, world (400, 300) is pixel (400, 900)
    // and point (200, 450).
    const float pixelY = float(layout.screen.y + layout.screen.h) - world.y;
    // The lower bound of 1 keeps a window with no drawable pixels from dividing by zero.
    const float sx = float(metrics_.pointWidth) / float(std::max(1, metrics_.pixelWidth));
    const float sy = float(metrics_.pointHeight) / float(std::max(1, metrics_.pixelHeight));
    return {pixelX * sx, pixelY * sy};
}

}  // namespace quorvell
