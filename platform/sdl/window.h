#pragma once
// The desktop window and its renderer.
//
// - SDL video start-up; a resizable, high-DPI aware window (or desktop full screen).
// - A hardware renderer with vsync where the machine has a GPU; otherwise (and where the
//   hardware one cannot be made) our compositor on the window's surface, or SDL's software
//   renderer for a surface format the compositor does not take. On Linux a machine with no
//   DRI device has no GPU: there a GL renderer would be a CPU rasterizer too, only slower to
//   start and far larger. SDL_RENDER_DRIVER still chooses, when set.
// - "No display" is reported, not papered over: SDL falls back to its offscreen or dummy
//   video driver when it finds no display, and those count only when asked for by
//   SDL_VIDEODRIVER (tests run that way).
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/draw_target.h"
#include "platform/sdl/input.h"
#include "platform/sdl/surface_target.h"

namespace quorvell {

struct WindowOptions {
    int width = 540, height = 960;  // points
    bool fullscreen = false;
    std::string title = "Quorvell Solitaire";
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

  private:
    bool CreateRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;              // GPU or SDL software
    std::unique_ptr<DrawTarget> rendererTarget_;    // on renderer_
    std::unique_ptr<SurfaceTarget> surfaceTarget_;  // on the window surface, without renderer_
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace quorvell
