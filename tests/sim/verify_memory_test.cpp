// What verification holds in memory, whatever the recording's length: the peak of the heap
// while a long recording is read is that of a short one. Counted through the address
// sanitizer's allocation hooks (the suite's build), so the figure is the bytes in use, not
// what the allocator keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "sim/scenario.h"
#include "sim/verify.h"
#include "tests/sim/long_recording.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace quorvell::sim {
namespace {

#if defined(__SANITIZE_ADDRESS__)
long long gLive = 0, gPeak = 0;
bool gCounting = false;

void OnMalloc(const volatile void*, size_t size) {
    if (!gCounting) return;
    gLive += static_cast<long long>(size);
    gPeak = std::max(gPeak, gLive);
}
void OnFree(const volatile void* p) {
    if (gCounting) gLive -= static_cast<long long>(__sanitizer_get_allocated_size(p));
}

// Once a process: each hook installed is called for every allocation.
bool InstallHooks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return installed;
}

// The most bytes in use at once while f ran, beyond what was in use before.
template <class F>
long long PeakOf(F&& f) {
    EXPECT_TRUE(InstallHooks());
    gLive = gPeak = 0;
    gCounting = true;
    f();
    gCounting = false;
    return gPeak;
}

struct Outcome {
    int status;
    std::string err;
};

Outcome VerifyStream(std::istream& in, long maxFrames = kMaxRecordingFrames) {
    std::ostringstream out, err;
    VerifyOptions options;
    options.maxFrames = maxFrames;
    const int status = Verify(in, out, err, options);
    return {status, err.str()};
}

constexpr long long kMiB = 1 << 20;

TEST(VerifyMemory, ALongRecordingTakesNoMoreThanAShortOne) {
    Outcome shortRun{}, longRun{};
    const long long shortPeak = PeakOf([&] {
        LongRecording recording(2000);
        std::istream in(&recording);
        shortRun = VerifyStream(in);
    });
    ASSERT_EQ(shortRun.status, 0) << shortRun.err;
    // 3,000,000 frame lines (110 MB), refused at the limit of frames, here lowered to 20,000
    // so that the sanitizer build gets there in seconds.
    const long long longPeak = PeakOf([&] {
        LongRecording recording(3000000);
        std::istream in(&recording);
        longRun = VerifyStream(in, 20000);
    });
    EXPECT_EQ(longRun.status, 1);
    EXPECT_NE(longRun.err.find("line 20003: more than 20000 frames"), std::string::npos)
        << longRun.err;
    EXPECT_LT(longPeak, shortPeak + 2 * kMiB) << "short " << shortPeak << ", long " << longPeak;
    std::printf("2,000 frames: %.1f MiB at most; 3,000,000 lines refused at 20,000: %.1f MiB\n",
                double(shortPeak) / kMiB, double(longPeak) / kMiB);
}

// The scenario runner reads a file twice (every line checked, then each run), holding one
// line at a time: 60,000 lines take what 1,000 take.
TEST(VerifyMemory, TheScenarioRunnerHoldsOneLineAtATime) {
    auto peakOf = [](long lines) {
        int status = -1;
        std::string said;
        const long long peak = PeakOf([&] {
            RepeatedLines scenario("{\"launch\": {\"scene\": 1}}\n", "{\"dt\": 0.02}\n", lines,
                                   "{\"frames\": 2}\n{\"dump\": \"end\"}\n");
            std::istream in(&scenario);
            std::ostringstream out, err;
            status = RunScenario(in, {}, out, err);
            said = err.str();
        });
        EXPECT_EQ(status, 0) << said;
        return peak;
    };
    const long long few = peakOf(1000), many = peakOf(60000);
    EXPECT_LT(many, few + 2 * kMiB) << "1,000 lines " << few << ", 60,000 lines " << many;
    std::printf("1,000 lines: %.1f MiB at most; 60,000 lines: %.1f MiB\n", double(few) / kMiB,
                double(many) / kMiB);
}

// The largest line a recording may have, of the shapes that cost most once parsed (one long
// string; as many keys as a settings line may hold, each with a long value): what one line
// can make the verifier hold.
TEST(VerifyMemory, OneLineOfAnyShapeTakesABoundedAmount) {
    const std::string head = "{\"version\":{\"rules\":1,\"app\":\"0.1.0\"}}\n";
    std::string string = "{\"settings\":{\"a\":\"" + std::string(kMaxLineBytes - 30, 'x') + "\"}}\n";
    std::string keys = "{\"settings\":{";
    for (int i = 0; i < 999; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);  // in the order the store lists them
        keys += (i ? ",\"" : "\"") + std::string(key) + "\":\"" + std::string(1000, 'y') + "\"";
    }
    keys += "}}\n";
    for (const std::string* line : {&string, &keys}) {
        Outcome run{};
        const long long peak = PeakOf([&] {
            std::istringstream in(head + *line + "{\"launch\":{}}\n");
            run = VerifyStream(in);
        });
        EXPECT_NE(run.err.find("line 3: a launch the recorder never writes"), std::string::npos)
            << run.err;
        EXPECT_LT(peak, 16 * kMiB) << line->substr(0, 40);
        std::printf("a %zu-byte line of %s: %.1f MiB at most\n", line->size(),
                    line == &string ? "one string" : "999 keys", double(peak) / kMiB);
    }
}
// The same for the scenario runner, which takes any JSON value where a command does (a
// dump's label): a line of half a million numbers, and one of a hundred thousand settings.
TEST(VerifyMemory, OneScenarioLineTakesABoundedAmount) {
    std::string zeros = "{\"dump\":[";
    while (zeros.size() < kMaxLineBytes - 10) zeros += "0,";
    zeros += "0]}\n";
    std::string keys = "{\"settings\":{";
    for (int i = 0; keys.size() < kMaxLineBytes - 40; ++i)
        keys += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    keys += "}}\n";
    for (const std::string* line : {&zeros, &keys}) {
        int status = -1;
        const long long peak = PeakOf([&] {
            std::istringstream in("{\"launch\": {\"scene\": 1}}\n" + *line);
            std::ostringstream out, err;
            status = RunScenario(in, {}, out, err);
        });
        EXPECT_NE(status, 2) << "both lines are read and run";
        EXPECT_LT(peak, 48 * kMiB) << line->substr(0, 40);
        std::printf("a %zu-byte scenario line of %s: %.1f MiB at most\n", line->size(),
                    line == &zeros ? "numbers" : "keys", double(peak) / kMiB);
    }
}
#else
TEST(VerifyMemory, NeedsTheSanitizerBuild) {
    GTEST_SKIP() << "the heap is counted through the address sanitizer's hooks";
}
#endif

}  // namespace
}  // namespace quorvell::sim
