#pragma once
// The engine's current frame drawn without a window: the window's own renderer code, with our
// compositor (or, for comparison, SDL's software renderer) on a surface of the engine's screen
// size. Needs no SDL_Init and no display. Each object on one thread; engines drawn on threads
// of their own share nothing here.

#include <memory>
#include <string>

#include <SDL.h>

namespace quorvell {

class DrawTarget;
class Engine;
class UiRenderer;

// A draw target on a surface, kept between frames so that its caches carry over.
class OffscreenRenderer {
  public:
    enum class Backend { Compositor, SdlSoftware };
    OffscreenRenderer(int width, int height, Backend backend = Backend::Compositor);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Whether the surface and target could be made.
    bool ok() const { return ui_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the engine's current frame (centred when the engine's screen differs in size);
    // the surface (ARGB8888) stays owned here and valid until the next call.
    SDL_Surface* Render(const Engine& engine);
    UiRenderer& ui() { return *ui_; }

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // SdlSoftware only
    std::unique_ptr<DrawTarget> target_;
    std::unique_ptr<UiRenderer> ui_;
};

// Draws the engine's current frame and writes it as a PNG to `path`; false with the reason
// in `error` when that fails. Reuses one offscreen renderer (one per thread) while the screen
// size stays.
bool SaveScreenshot(Engine& engine, const std::string& path, std::string& error);

}  // namespace quorvell
