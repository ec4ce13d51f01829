#include "platform/sdl/desktop_host.h"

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
    int field = 2;
    for (const char* token = std::strtok(const_cast<char*>(p + 1), " "); token;
         token = std::strtok(nullptr, " ")) {
        if (++field == 22) {
            start = std::strtoull(token, nullptr, 10);
            break;
        }
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + now.tv_nsec * 1e-9 - double(start) / ticks) * 1000.0;
#else
    return -1;
#endif
}

ScreenLayout DesktopHost::TargetLayout(Engine& engine) const {
    return LayoutForWindow(metrics_.pixelWidth, metrics_.pixelHeight,
                           engine.orientationPolicy().AllowsLandscape());
}

void DesktopHost::ApplyScreenSize(Engine& engine) const {
    const PixelRect target = TargetLayout(engine).screen;
    const Vec2 now = engine.nextScreenSize();
    if (int(now.x) != target.w || int(now.y) != target.h) engine.input().Resize(target.w, target.h);
}

bool DesktopHost::Handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    metrics_ = window_.Metrics();
                    mustDraw_ = true;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    mustDraw_ = true;
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pointers_.Reset();
                    return false;
                default:
                    return false;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            mustDraw_ = true;
            return false;
        default:
            break;
    }
    if (auto pointer = pointers_.Translate(event, metrics_, TargetLayout(engine))) {
        engine.input().Feed(*pointer);
        return true;
    }
    return false;
}

bool DesktopHost::WaitUntil(Engine& engine, FramePacer& pacer, double due) {
    bool input = false;
    SDL_Event event;
    while (!quit_) {
        const double left = due - HostSeconds();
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

void DesktopHost::Run(Engine& engine, int maxFrames,
                      const std::function<void(Engine&)>& afterStep) {
    const char* timing = std::getenv("QUORVELL_TIMING");
    const bool reportTiming = timing && std::strcmp(timing, "1") == 0;
    FramePacer pacer(window_.refreshRate());
    UiRenderer renderer(window_.BeginFrame());
    DrawList list;
    uint64_t shown = 0;
    metrics_ = window_.Metrics();
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input |= Handle(engine, event);

    while (!quit_ && !engine.quitRequested() && (maxFrames < 0 || frames_ < maxFrames)) {
        const float step = pacer.BeginFrame(HostSeconds());
        ApplyScreenSize(engine);
        engine.input().Frame(step);
        ++frames_;
        if (afterStep) afterStep(engine);

        const Vec2 screen = engine.screenSize();
        BuildDrawList(
            engine,
            CentredLayout(metrics_.pixelWidth, metrics_.pixelHeight, int(screen.x), int(screen.y)),
            list);
        const bool changed = mustDraw_ || list.hash != shown;
        if (changed) {
            window_.BeginFrame();
            renderer.Draw(list);
            window_.Present();
            shown = list.hash;
            mustDraw_ = false;
            if (++presented_ == 1 && reportTiming)
                std::fprintf(stderr, "first-frame-ms %.1f\n", MillisecondsSinceProcessStart());
            if (!list.items.empty() && !shownPicture_ && reportTiming)
                std::fprintf(stderr, "first-picture-ms %.1f\n", MillisecondsSinceProcessStart());
            shownPicture_ |= !list.items.empty();
        }
        if (maxFrames >= 0 && frames_ >= maxFrames) break;
        input = WaitUntil(engine, pacer, pacer.EndFrame(changed, input));
    }
}

}  // namespace quorvell
