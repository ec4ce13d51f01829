// A settled practice hand drawn by our compositor, as a window without a GPU draws it, over a
// table of window sizes from 540 x 960 to 2160 x 3840 in both orientations:
// - BM_SettledHandFrameBySize: one frame (engine step, draw list, a full draw of the window);
// - BM_WatchedHandSecondBySize: one second of the hand left alone (twelve frames, the scenery
//   held and stepped, each frame repainted only where it changed; the window itself runs
//   fewer, one when the next idle look is due, and repaints the same).
// The Mpixels/s counter is the window's pixels drawn (or looked after) per second: steady over
// the table when a frame's cost grows as its pixels do. A watched second's time, in ms, is ten
// times the share of a core it takes. Presenting and the window system are left out.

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

// A practice hand on a window surface of w x h pixels, drawn by the window's renderer.
struct HandOnSurface {
    HandOnSurface(int w, int h, bool partial)
        : engine(Options(w, h)),
          surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(surface),
          ui(target),
          layout(CentredLayout(w, h, w, h)) {
        engine.settings().SetInt("tutorial", 1);
        bench::OpenSettledPracticeHand(engine, 240);
        ui.SetPartialRedraw(partial);
    }
    ~HandOnSurface() { SDL_FreeSurface(surface); }

    static EngineOptions Options(int w, int h) {
        EngineOptions options;
        options.screenWidth = w;
        options.screenHeight = h;
        return options;
    }

    Engine engine;
    SDL_Surface* surface;
    SurfaceTarget target;
    UiRenderer ui;
    ScreenLayout layout;
    DrawList list;
};

// Million window pixels an iteration covers, per second of it: steady over the table when
// the cost grows as the pixels do.
void PixelRate(benchmark::State& state, int frames) {
    const double megapixels = double(state.range(0)) * double(state.range(1)) / 1e6;
    state.counters["Mpixels/s"] =
        benchmark::Counter(megapixels * frames, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SettledHandFrameBySize(benchmark::State& state) {
    HandOnSurface hand(int(state.range(0)), int(state.range(1)), false);
    auto frame = [&] {
        hand.engine.Step(1 / 60.f);
        BuildDrawList(hand.engine, hand.layout, hand.list);
        benchmark::DoNotOptimize(hand.ui.Draw(hand.list));
    };
    for (int i = 0; i < 30; ++i) frame();  // every picture and string cached
    for (auto _ : state) frame();
    PixelRate(state, 1);
    state.counters["items"] = double(hand.list.items.size());
    state.counters["cachedMB"] = double(hand.ui.cachedBytes()) / 1e6;
}

void BM_WatchedHandSecondBySize(benchmark::State& state) {
    HandOnSurface hand(int(state.range(0)), int(state.range(1)), true);
    AmbientHold hold;
    uint64_t shown = 0;
    double repainted = 0;
    auto frame = [&] {
        hand.engine.Step(1.f / kWatchedFramesPerSecond);
        BuildDrawList(hand.engine, hand.layout, hand.list);
        hold.Apply(hand.list, true, hand.ui.paintedBounds());
        if (hand.list.hash == shown) return;
        shown = hand.list.hash;
        for (const PixelRect& r : hand.ui.Draw(hand.list)) repainted += double(r.w) * r.h;
    };
    for (int i = 0; i < 2 * kWatchedFramesPerSecond; ++i) frame();  // settled, cached
    repainted = 0;
    // One iteration is a second of the hand: 10 ms of it is 1 % of a core.
    for (auto _ : state)
        for (int i = 0; i < kWatchedFramesPerSecond; ++i) frame();
    PixelRate(state, kWatchedFramesPerSecond);
    // How many windows' worth of pixels a second repaints (a band repainted only in its
    // stretches counts whole).
    state.counters["windows/s"] =
        repainted / double(state.iterations()) / (double(state.range(0)) * double(state.range(1)));
}

void SizeTable(benchmark::internal::Benchmark* b) {
    const int sizes[][2] = {{540, 960},   {720, 1280},  {1080, 1920}, {1170, 2532},
                            {1440, 2560}, {1440, 3200}, {1800, 3200}, {2160, 3840}};
    for (const auto& [w, h] : sizes) b->Args({w, h});
    for (const auto& [w, h] : sizes) b->Args({h, w});
}

BENCHMARK(BM_SettledHandFrameBySize)->Apply(SizeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchedHandSecondBySize)
    ->Apply(SizeTable)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);  // half a minute of the hand, well inside its clock

}  // namespace
}  // namespace quorvell
