#pragma once
// The desktop front end: the only code of the game that includes SDL lives in platform/sdl/.
// It implements:
// - window.h:        a resizable, high-DPI aware window (or full screen); a hardware renderer
//                    with vsync where there is a GPU, our compositor on the window surface
//                    otherwise;
// - screen_layout.h: the window's drawable size as the engine's screen (the same shape the
//                    headless host lays out for);
// - draw_list.h, renderer.h: the UI tree drawn every frame in child order (images, raw
//                    images, text, skeletal-animation displays, stand-ins for controls with no
//                    graphics), with cached sprite and text images;
// - draw_target.h, surface_target.h: what the renderer draws on: an SDL_Renderer, or our
//                    CPU compositor on a 32-bit surface;
// - input.h:         mouse and touch as engine pointers, touch copies dropped;
// - mixer_audio.h:   the audio back end on an SDL sound device;
// - frame_pacer.h:   frames at the display's rate with measured steps, fewer when idle;
// - screenshot.h:    the current frame drawn offscreen into a PNG;
// - system_locale.h: the device's language;
// - picture_raster.h, font_cache.h: vector pictures and DejaVu Sans to pixels.
//
// DesktopHost runs an engine in an open window until the window closes (F11 takes the window
// full screen and back, outside a browser): events, the frame's engine step (a watched
// frame that comes later than the longest step runs a few shorter ones), the draw list, render and present only when the picture changed, then a wait without
// spinning until the next frame is due. While the window is only watched, the scenery's slow
// motion shows in steps of a few pixels (ambient_hold.h). A window that loses focus, is
// minimised or hidden (a browser's page hidden) tells the game once, through the input seam
// (WentAway), until it is back. Where the loop belongs to someone
// else (a browser calls back once per display refresh), Begin and then Tick at every callback
// run the same frames without waiting.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sdl/ambient_hold.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/input.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/window.h"

namespace quorvell {

class ArtCache;
struct DrawList;
class Engine;
class UiRenderer;

class DesktopHost {
  public:
    explicit DesktopHost(DesktopWindow& window);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The engine's screen for this window: all of its drawable area.
    ScreenLayout TargetLayout() const;

    // Runs frames until the window is closed or `maxFrames` frames have run (negative: no
    // limit). With QUORVELL_TIMING=1 in the environment, prints "first-frame-ms N" on
    // standard error at the first present and "first-picture-ms N" at the first present that
    // draws anything (milliseconds since the process started).
    // `afterStep`, when set, runs after every engine step.
    void Run(Engine& engine, int maxFrames, const std::function<void(Engine&)>& afterStep = {});

    // Frame by frame, for a loop owned by someone else: Begin once, then Tick at every
    // display refresh. Tick handles the waiting events and runs a frame when one is due;
    // false once the window was closed or the game asked to quit.
    void Begin(Engine& engine, const std::function<void(Engine&)>& afterStep = {});
    bool Tick(Engine& engine);

    // Pictures drawn at rest during start-up are kept in `cache` between runs (before Begin).
    void UseArtCache(std::shared_ptr<ArtCache> cache) { artCache_ = std::move(cache); }

    // A point of the engine's world (screen pixels, y up) in window points (y down), where a
    // pointer must go to touch it.
    Vec2 WorldToWindowPoints(Engine& engine, Vec2 world) const;

    int framesRun() const { return frames_; }
    int framesPresented() const { return presented_; }
    // Whether a frame with something in it has been presented.
    bool shownPicture() const { return shownPicture_; }

  private:
    // One engine step, then the picture drawn and presented if it changed.
    void RunFrame(Engine& engine);
    // Handles one event; returns whether it was input for the engine.
    bool Handle(Engine& engine, const SDL_Event& event);
    // The window lost focus, was minimised or hidden (a browser page hidden): the engine
    // hears WentAway, once until the window is back.
    bool GoneAway(Engine& engine);
    // Handles events until `due` (seconds on the host clock) without spinning.
    bool WaitUntil(Engine& engine, FramePacer& pacer, double due);
    void ApplyScreenSize(Engine& engine) const;

    DesktopWindow& window_;
    WindowMetrics metrics_;
    PointerInput pointers_;
    FramePacer pacer_{60};
    AmbientHold ambient_;
    std::unique_ptr<UiRenderer> renderer_;
    std::shared_ptr<ArtCache> artCache_;
    std::unique_ptr<DrawList> list_;
    std::function<void(Engine&)> afterStep_;
    uint64_t shownHash_ = 0;
    uint64_t livelyHash_ = 0;  // the last frame's DrawList::livelyHash
    double nextLookDueIn_ = FramePacer::kNoLookDue;  // the idle loops' and the clock's next change
    bool input_ = false;    // input came since the last frame
    bool changed_ = false;  // the last frame's picture changed
    bool lively_ = false;   // ... in more than the scenery and the idle loops
    bool reportTiming_ = false;
    bool quit_ = false;
    bool away_ = false;
    bool mustDraw_ = true;
    bool shownPicture_ = false;
    int frames_ = 0, presented_ = 0;
};

// Seconds on a steady clock (SDL's performance counter).
double HostSeconds();
// Milliseconds since this process started, as well as the system can tell (-1: unknown).
double MillisecondsSinceProcessStart();

}  // namespace quorvell
