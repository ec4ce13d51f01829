#pragma once
// The desktop window and its renderer.
//
// - SDL video start-up; a resizable, high-DPI aware window (or desktop full screen).
// - A hardware renderer with vsync where the machine has a GPU; otherwise (and where the
//   hardware one cannot be made) our compositor on the window's surface, or SDL's software
//   renderer for a surface format the compositor does not take. On Linux a machine with no
//   DRI device has no GPU: there a GL renderer would be a CPU rasterizer too, only slower to
//   start and far larger. SDL_RENDER_DRIVER still chooses, when set.
// - The window's icon, F11 full screen, and the geometry to open it with next time.
// - "No display" is reported, not papered over: SDL falls back to its offscreen or dummy
//   video driver when it finds no display, and those count only when asked for by
//   SDL_VIDEODRIVER (tests run that way).
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/draw_target.h"
#include "platform/sdl/input.h"
#include "platform/sdl/surface_target.h"

namespace quorvell {

// Where a window stands on the desktop and how large it is, in points, while it is neither
// full screen nor maximised (what is worth opening again next time).
struct WindowGeometry {
    int x = 0, y = 0, width = 540, height = 960;
    bool maximised = false;
};

struct WindowOptions {
    int width = 540, height = 960;  // points
    bool fullscreen = false;
    std::string title = "Quorvell Solitaire";
    // Where the window stood last time: opened there when that place is still on a display
    // (and maximised again when it was); otherwise the window is centred at width x height.
    std::optional<WindowGeometry> remembered = std::nullopt;
};

class DesktopWindow {
  public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Starts SDL video and opens the window; false with a one-line reason in `error`.
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* window() const { return window_; }
    // The target of the coming frame (the same object every frame; after a resize it draws
    // on the new surface), and showing what was drawn on it.
    DrawTarget& BeginFrame();
    void Present();
    // Shows only these areas (window pixels) of what was drawn, where the target keeps its
    // pixels between frames; everything otherwise.
    void Present(const std::vector<PixelRect>& areas);
    // Whether what is drawn stays in the target from one frame to the next (our compositor
    // on the window surface), so that a frame may repaint only what changed.
    bool keepsPixels() const { return surfaceTarget_ != nullptr; }
    // Whether presenting waits for the display's vertical blank.
    bool vsync() const { return vsync_; }
    // The display's refresh rate (60 when the display does not say).
    int refreshRate() const;
    // Point and pixel sizes, read now (after a resize they change).
    WindowMetrics Metrics() const;

    // The window's picture on the desktop (title bar, task bar): straight RGBA pixels, rows
    // top first. Any time after Open.
    void SetIcon(const std::vector<uint8_t>& rgba, int width, int height);
    // Full screen on the window's display and back to the window it was (F11).
    void ToggleFullscreen();
    bool fullscreen() const;
    // Keeps the windowed geometry up to date; the host passes every window event.
    void Track(const SDL_WindowEvent& event);
    // The last geometry the window had while windowed (or maximised), to open it there again.
    const WindowGeometry& geometry() const { return geometry_; }

  private:
    bool CreateRenderer();
    void ReadGeometry();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;              // GPU or SDL software
    std::unique_ptr<DrawTarget> rendererTarget_;    // on renderer_
    std::unique_ptr<SurfaceTarget> surfaceTarget_;  // on the window surface, without renderer_
    bool vsync_ = false;
    bool videoStarted_ = false;
    WindowGeometry geometry_;
};

}  // namespace quorvell
