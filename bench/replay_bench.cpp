// The whole game headless, as a server checking matches would run it: a recorded five-minute
// hand replayed (as a multiple of real time) and verified (hands a second on one core), and
// one game-screen frame during play, with and without a software render at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <sstream>

#include "board/board.h"
#include "platform/sdl/screenshot.h"
#include "sim/autoplay.h"
#include "sim/recorder.h"
#include "sim/scenario.h"
#include "sim/verify.h"

namespace quorvell {
namespace {

// A five-minute match from launch, at 60 frames a second: the privacy choice, the lobby's
// cash match, a good move every 3 s until the clock runs out, the results until they close
// by themselves and report the score. Recorded once.
struct FiveMinutes {
    std::string recording;
    double gameSeconds = 0;
    FiveMinutes() {
        std::ostringstream file;
        {
            sim::Host host;  // outlives the recorder, which lets go of its engine at the end
            sim::Recorder recorder(file);
            host.settings().SetInt("tutorial", 1);
            sim::LaunchOptions launch;
            const sim::RecordedDate date =
                sim::RecordableDate(*LocalClock::Parse("2026-12-30T12:00:00+01:00"));
            launch.date = date.clock;
            recorder.Begin(host.settings(), launch, date.text);
            host.Launch(launch, [&](Engine& engine) { recorder.Attach(engine); });
            host.Frames(60);
            sim::PressControl(host, "ConsentAcceptButton");
            host.Advance(2);
            sim::PressControl(host, "PlayButton");
            host.Advance(0.5);
            sim::PressControl(host, "LobbyCashMatchButton");
            auto ended = [&] {
                auto* board = host.engine().FindComponent<QuorvellSolitaire>();
                return board && board->ended();
            };
            for (int frames = 0; !ended() && frames < 60 * 320; frames += 180) {
                host.Frames(180);
                if (auto move = sim::GreedyMove(host.engine())) host.TapWorld(*move);
            }
            host.Advance(25);
            gameSeconds = host.engine().time();
        }
        recording = file.str();
    }
};

const FiveMinutes& Recording() {
    static const FiveMinutes five;
    return five;
}

void BM_ReplayFiveMinuteHand(benchmark::State& state) {
    const FiveMinutes& five = Recording();
    for (auto _ : state) {
        std::istringstream in(five.recording);
        std::ostringstream out, err;
        if (sim::RunScenario(in, {}, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["game_s"] = five.gameSeconds;
    // Game seconds per second of replay: how many times faster than real time.
    state.counters["x_real_time"] = benchmark::Counter(
        five.gameSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayFiveMinuteHand)->Unit(benchmark::kMillisecond);

void BM_VerifyFiveMinuteHand(benchmark::State& state) {
    const FiveMinutes& five = Recording();
    for (auto _ : state) {
        std::istringstream in(five.recording);
        std::ostringstream out, err;
        if (sim::Verify(in, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyFiveMinuteHand)->Unit(benchmark::kMillisecond);

// A practice hand being played: a good move every 30 frames (its input is part of the frame
// that delivers it), a new deal when the hand is over.
struct Play {
    sim::Host host;
    int frames = 0;
    Play() {
        host.settings().SetInt("tutorial", 1);
        sim::LaunchOptions launch;
        launch.scene = 1;
        host.Launch(launch);
        host.Frames(3);
        sim::PressControl(host, "PracticeButton");
        host.Frames(60);
    }
    void Frame() {
        if (++frames % 30 == 0) {
            auto* board = host.engine().FindComponent<QuorvellSolitaire>();
            if (board && board->ended()) board->Init();
            if (auto move = sim::GreedyMove(host.engine())) {
                const Vec2 p = host.engine().input().HostPoint(*move);
                host.Pointer(PointerPhase::Down, 0, p.x, p.y);
                host.Pointer(PointerPhase::Up, 0, p.x, p.y);
            }
        }
        host.Frames(1);
    }
};

void BM_GamePlayFrameUpdate(benchmark::State& state) {
    Play play;
    for (auto _ : state) play.Frame();
}
BENCHMARK(BM_GamePlayFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFrameUpdateAndRender(benchmark::State& state) {
    Play play;
    OffscreenRenderer offscreen(1080, 1920);
    offscreen.Render(play.host.engine());
    for (auto _ : state) {
        play.Frame();
        benchmark::DoNotOptimize(offscreen.Render(play.host.engine()));
    }
}
BENCHMARK(BM_GamePlayFrameUpdateAndRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvell
