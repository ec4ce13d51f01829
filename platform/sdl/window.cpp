#include "platform/sdl/window.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dirent.h>
#endif

namespace quorvell {

namespace {

// The remembered place, when it still lies on one of the displays.
bool OnADisplay(const WindowGeometry& g) {
    const SDL_Point centre{g.x + g.width / 2, g.y + g.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds))
            return true;
    }
    return false;
}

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
    // The name the desktop knows the game by (its launcher's StartupWMClass and app id).
    setenv("SDL_VIDEO_X11_WMCLASS", "quorvell", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "quorvell", 0);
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
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = options.width, height = options.height;
    if (options.remembered && OnADisplay(*options.remembered)) {
        const WindowGeometry& g = *options.remembered;
        x = g.x, y = g.y, width = g.width, height = g.height;
        if (g.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!CreateRenderer()) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    geometry_ = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y, width,
                 height, (flags & SDL_WINDOW_MAXIMIZED) != 0};
    ReadGeometry();
    return true;
}

void DesktopWindow::SetIcon(const std::vector<uint8_t>& rgba, int width, int height) {
    if (!window_ || width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

bool DesktopWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopWindow::ToggleFullscreen() {
    if (!window_) return;
    if (!fullscreen()) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Back to the window it was: not every desktop (or none at all) puts it back by itself.
    const WindowGeometry windowed = geometry_;
    SDL_SetWindowFullscreen(window_, 0);
    if (windowed.maximised) {
        SDL_MaximizeWindow(window_);
        return;
    }
    SDL_SetWindowSize(window_, windowed.width, windowed.height);
    SDL_SetWindowPosition(window_, windowed.x, windowed.y);
    geometry_ = windowed;
}

void DesktopWindow::ReadGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    geometry_.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // A maximised window keeps the place and size it goes back to.
    if (geometry_.maximised) return;
    SDL_GetWindowPosition(window_, &geometry_.x, &geometry_.y);
    SDL_GetWindowSize(window_, &geometry_.width, &geometry_.height);
}

void DesktopWindow::Track(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            if (window_) ReadGeometry();
            break;
        default:
            break;
    }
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
