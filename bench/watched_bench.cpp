// An untouched practice hand as the desktop window shows it while it is only watched: twelve
// frames a second (the window runs fewer, one when the next idle look is due, and repaints the
// same), the scenery held and stepped (AmbientHold), each frame repainted only where it
// changed on a surface that keeps its pixels, as on a window without a GPU. One iteration is
// one second of the hand; the counters say how many pixels that second painted and how many
// frames drew anything. Presenting and the window system are left out.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/practice_hand.h"
#include "platform/engine.h"
#include "platform/sdl/ambient_hold.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/surface_target.h"

namespace quorvell {
namespace {

constexpr int kWatchedFramesPerSecond = 12;

void BM_WatchedPracticeHandSecond(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    EngineOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    Engine engine(options);
    engine.settings().SetInt("tutorial", 1);
    bench::OpenSettledPracticeHand(engine, 240);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SurfaceTarget target(surface);
    UiRenderer ui(target);
    ui.SetPartialRedraw(true);
    AmbientHold hold;
    DrawList list;
    const ScreenLayout layout = CentredLayout(w, h, w, h);
    uint64_t shown = 0;
    double pixels = 0, drawn = 0;
    auto frame = [&] {
        engine.Step(1.f / kWatchedFramesPerSecond);
        BuildDrawList(engine, layout, list);
        hold.Apply(list, true, ui.paintedBounds());
        if (list.hash == shown) return;
        shown = list.hash;
        drawn += 1;
        for (const PixelRect& r : ui.Draw(list)) pixels += double(r.w) * r.h;
    };
    for (int i = 0; i < 2 * kWatchedFramesPerSecond; ++i) frame();  // settled, cached
    pixels = drawn = 0;
    for (auto _ : state)
        for (int i = 0; i < kWatchedFramesPerSecond; ++i) frame();
    const double seconds = double(state.iterations());
    state.counters["Mpixels/s"] = pixels / seconds / 1e6;
    state.counters["drawn/s"] = drawn / seconds;
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WatchedPracticeHandSecond)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);  // two minutes, well inside the hand's clock

}  // namespace
}  // namespace quorvell
