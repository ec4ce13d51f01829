// The whole game headless, as a server checking matches would run it: a recorded five-minute
// hand replayed (as a multiple of real time) and verified (hands a second on one core, and
// files in worker processes), a long hostile file's time and peak memory, and one game-screen
// frame during play, with and without a software render at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/board.h"
#include "platform/sdl/screenshot.h"
#include "sim/autoplay.h"
#include "sim/recorder.h"
#include "sim/scenario.h"
#include "sim/verify.h"
#include "tests/sim/long_recording.h"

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

// `quorvell verify -j N` over eight copies of the match, each file in a worker process of its
// own: matches a second of wall time, and per core-second (the workers' own processor time,
// which a loaded machine does not inflate).
void BM_VerifyFilesInWorkers(benchmark::State& state) {
    const FiveMinutes& five = Recording();
    const int jobs = int(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quorvell-verify-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        paths.push_back((dir / ("match-" + std::to_string(i) + ".jsonl")).string());
        std::ofstream(paths.back()) << five.recording;
    }
    auto childSeconds = [] {
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    };
    const double before = childSeconds();
    for (auto _ : state) {
        std::ostringstream out, err;
        if (sim::VerifyFiles(paths, jobs, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    const double workers = childSeconds() - before;
    std::filesystem::remove_all(dir);
    const double matches = double(state.iterations()) * double(paths.size());
    state.counters["per_second"] = benchmark::Counter(matches, benchmark::Counter::kIsRate);
    state.counters["per_core_second"] = matches / workers;
}
BENCHMARK(BM_VerifyFilesInWorkers)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hostile file of 3,000,000 frame lines (110 MB), refused at its 1,000,001st frame, and a
// file of 20,000 frames beside it: the time, and the peak memory of the process that
// verifies each (a child of its own, so that the figure is its own).
void BM_VerifyLongFile(benchmark::State& state) {
    const long frames = long(state.range(0));
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            sim::LongRecording recording(frames);
            std::istream in(&recording);
            std::ostringstream out, err;
            ::_exit(sim::Verify(in, out, err));
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        peakKiB = std::max(peakKiB, long(usage.ru_maxrss));
        const int expected = frames > sim::kMaxRecordingFrames ? 1 : 0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != expected)
            state.SkipWithError("unexpected verdict");
    }
    state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
}
BENCHMARK(BM_VerifyLongFile)->Arg(20000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
