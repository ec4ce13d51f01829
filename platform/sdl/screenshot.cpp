/*
 * Draws an engine's frame into a memory surface by building a draw list and playing it through a
 * UiRenderer, then optionally writes the pixels as a PNG. Each construction stage needs the one
 * before it, so a non-null ui_ means that all of them succeeded.
 */
#include "platform/sdl/screenshot.h"

#include "platform/engine.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/surface_target.h"

namespace quorvell {

OffscreenRenderer::OffscreenRenderer(int width, int height, Backend backend)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    if (backend == Backend::Compositor) {
        target_ = std::make_unique<SurfaceTarget>(surface_);
    } else if ((renderer_ = SDL_CreateSoftwareRenderer(surface_))) {
        target_ = std::make_unique<RendererTarget>(renderer_);
    }
    if (target_) ui_ = std::make_unique<UiRenderer>(*target_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Members would otherwise be destroyed after this body, when the surface and renderer beneath
    // them are already freed, so the users go first.
    ui_.reset();
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* OffscreenRenderer::Render(const Engine& engine) {
    if (!ui_) return nullptr;
    const Vec2 screen = engine.screenSize();
    DrawList list;
    // The list is laid out for this surface's size, not the engine's, so a differing screen is
    // centred or cut off at the edges.
    BuildDrawList(engine, CentredLayout(width_, height_, int(screen.x), int(screen.y)), list);
    ui_->Draw(list);
    if (renderer_) SDL_RenderPresent(renderer_);
    return surface_;
}

bool SaveScreenshot(Engine& engine, const std::string& path, std::string& error) {
    // One per thread: engines screenshotted on threads of their own never share it.
    thread_local std::unique_ptr<OffscreenRenderer> offscreen;
    const Vec2 screen = engine.screenSize();
    const int w = int(screen.x), h = int(screen.y);
    // A new size means a new renderer, which starts without the old one's caches.
    if (!offscreen || offscreen->width() != w || offscreen->height() != h)
        offscreen = std::make_unique<OffscreenRenderer>(w, h);
    if (!offscreen->ok()) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return false;
    }
    return SavePng(offscreen->Render(engine), path, error);
}

}  // namespace quorvell
