#include "platform/sdl/window.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dirent.h>
#endif

namespace quorvell {

namespace {

bool Asked(const char* variable, const char* driver) {
    const char* value = std::getenv(variable);
    return value && SDL_strcasecmp(value, driver) == 0;
}

// Whether this machine can have a GPU renderer at all.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    DIR* dir = opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0 ||
            std::strncmp(entry->d_name, "card", 4) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
#else
    return true;
#endif
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// libdbus, which SDL's X11 driver opens, keeps one buffer it never frees; not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

DesktopWindow::~DesktopWindow() {
    rendererTarget_.reset();
    surfaceTarget_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user to go takes SDL's shared state with it (its D-Bus connection too).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    // Touch and mouse stay apart: no mouse copies of touches are needed (they are dropped
    // anyway) and no touch copies of the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // The game takes no typed text, so Xlib's input method need not parse the locale's
    // compose table (half a megabyte, a good part of start-up) when SDL opens it.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            std::string("no display: set DISPLAY or run the headless host, quorvell sim FILE (") +
            SDL_GetError() + ")";
        return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver &&
        (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0) &&
        !Asked("SDL_VIDEODRIVER", driver)) {
        error = "no display: set DISPLAY or run the headless host, quorvell sim FILE";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!CreateRenderer()) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool DesktopWindow::CreateRenderer() {
    const bool chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
    if (chosen || MayHaveGpu()) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_ && chosen) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) {
        // SDL would otherwise present the window surface through a GL texture, which without
        // a GPU means loading a CPU rasterizer for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface && SurfaceTarget::Supports(surface)) {
            surfaceTarget_ = std::make_unique<SurfaceTarget>(surface);
            return true;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return false;
    SDL_RendererInfo info;
    vsync_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    rendererTarget_ = std::make_unique<RendererTarget>(renderer_);
    return true;
}

DrawTarget& DesktopWindow::BeginFrame() {
    if (!surfaceTarget_) return *rendererTarget_;
    // The surface is replaced when the window changes size.
    surfaceTarget_->SetTarget(SDL_GetWindowSurface(window_));
    return *surfaceTarget_;
}

void DesktopWindow::Present() {
    if (surfaceTarget_) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

void DesktopWindow::Present(const std::vector<PixelRect>& areas) {
    if (!surfaceTarget_ || areas.empty()) return Present();
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& a : areas) rects.push_back({a.x, a.y, a.w, a.h});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

int DesktopWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

WindowMetrics DesktopWindow::Metrics() const {
    WindowMetrics m;
    SDL_GetWindowSize(window_, &m.pointWidth, &m.pointHeight);
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &m.pixelWidth, &m.pixelHeight) == 0)
        return m;
    SDL_GetWindowSizeInPixels(window_, &m.pixelWidth, &m.pixelHeight);
    return m;
}

}  // namespace quorvell
