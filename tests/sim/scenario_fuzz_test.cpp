// Random damage to the lines of a small scenario, run on the headless host for a bounded time:
// whatever a line holds, the runner ends with status 0, 1 or 2 and at most one short error
// line, and (under the sanitizers) never touches memory it should not.
// QUORVELL_FUZZ_SECONDS sets how long it runs (default 20 s), QUORVELL_FUZZ_SEED the seed of
// the damage (default 20261230); a failure names the run and shows its scenario.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

const std::vector<std::string> kLines = {
    R"({"settings": {"tutorial": 1, "Volume": 0.5, "BESTSTATS": "{}"}})",
    R"({"frames": 3})",
    R"({"frames": 2, "dt": 0.05})",
    R"({"dt": 0.02})",
    R"({"advance": 0.25})",
    R"({"press": "PracticeButton"})",
    R"({"press": "PauseButton"})",
    R"({"slider": {"name": "VolumeSlider", "value": 0.3}})",
    R"({"tap": {"pile": 3}})",
    R"({"tap": "deck"})",
    R"({"tap": "stash"})",
    R"({"tap": {"x": 540, "y": 960}})",
    R"({"pointer": {"phase": "down", "id": 1, "x": 100, "y": 200}})",
    R"({"resize": {"width": 1920, "height": 1080}})",
    R"({"open": "GameScreen"})",
    R"({"gameType": 1})",
    R"({"key": "Escape"})",
    R"({"privacy": true})",
    R"({"match": {"random": 0.5, "isCash": true, "entryCash": 1.5, "player": 42}})",
    R"({"serviceExit": true})",
    R"({"online": false})",
    R"({"dump": "here"})",
};
const std::string kLaunch = R"({"launch": {"width": 540, "height": 960, "seed": 7, "scene": 1}})";

// Numbers and pieces that have broken JSON readers and the code behind them.
const std::vector<std::string> kSpecials = {
    "-1",
    "0",
    "-0.0",
    "1e30",
    "1e-45",
    "4294967297",
    "1e308",
    "1e999",
    "100001",
    "2147483648",
    "-2147483649",
    "18446744073709551616",
    "0.10000001",
    "null",
    "true",
    "\"\"",
    "[]",
    "{}",
    "\"\\u0000\"",
    "\"\\ud800\"",
    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
};

class Mutator {
  public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string Mutate(std::string line) {
        const int changes = 1 + Below(3);
        for (int i = 0; i < changes; ++i) line = MutateOnce(std::move(line));
        return line;
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  private:
    std::string MutateOnce(std::string line) {
        const size_t at =
            line.empty() ? 0 : static_cast<size_t>(Below(static_cast<int>(line.size())));
        switch (Below(7)) {
            case 0:  // one byte changed to anything
                if (!line.empty()) line[at] = static_cast<char>(Below(256));
                break;
            case 1:  // a JSON character added
                line.insert(at, 1, "{}[]\",:0123456789-.eE \\"[Below(24)]);
                break;
            case 2:  // a piece cut out
                line.erase(at, static_cast<size_t>(Below(8)));
                break;
            case 3:  // a number replaced by a special value
                ReplaceNumber(line);
                break;
            case 4:  // a special value put anywhere
                line.insert(at, kSpecials[static_cast<size_t>(Below(int(kSpecials.size())))]);
                break;
            case 5:  // another command's keys joined on
                line = Join(line, kLines[static_cast<size_t>(Below(int(kLines.size())))]);
                break;
            default:  // the line wrapped in arrays
                line = std::string(static_cast<size_t>(Below(40)), '[') + line;
                break;
        }
        return line;
    }

    void ReplaceNumber(std::string& line) {
        const size_t start =
            line.find_first_of("0123456789", static_cast<size_t>(Below(int(line.size()) + 1)));
        if (start == std::string::npos) return;
        const size_t end = line.find_first_not_of("0123456789.eE+-", start);
        line.replace(start, end == std::string::npos ? std::string::npos : end - start,
                     kSpecials[static_cast<size_t>(Below(int(kSpecials.size())))]);
    }

    static std::string Join(const std::string& a, const std::string& b) {
        if (a.size() < 2 || b.size() < 2 || a.back() != '}' || b.front() != '{') return a + b;
        return a.substr(0, a.size() - 1) + ", " + b.substr(1);
    }

    std::mt19937 random_;
};

double FuzzSeconds() {
    const char* text = std::getenv("QUORVELL_FUZZ_SECONDS");
    const double seconds = text ? std::atof(text) : 0;
    return seconds > 0 ? seconds : 20;
}

unsigned FuzzSeed() {
    const char* text = std::getenv("QUORVELL_FUZZ_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261230u;
}

TEST(ScenarioFuzz, DamagedLinesEndWithAStatusAndOneShortErrorLine) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(FuzzSeconds());
    Mutator mutator(FuzzSeed());
    int runs = 0, refused = 0, failed = 0;
    while (Clock::now() < end) {
        std::string scenario = (mutator.Below(5) == 0 ? mutator.Mutate(kLaunch) : kLaunch) + "\n";
        // One damaged line among good ones (or none), so that most runs reach the game.
        const int count = 2 + mutator.Below(8), damaged = mutator.Below(count + 1);
        for (int i = 0; i < count; ++i) {
            const std::string& line =
                kLines[static_cast<size_t>(mutator.Below(int(kLines.size())))];
            scenario += (i == damaged ? mutator.Mutate(line) : line) + "\n";
        }
        std::istringstream in(scenario);
        std::ostringstream out, err;
        const int status = RunScenario(in, {}, out, err);
        ++runs;
        const std::string why = "run " + std::to_string(runs) + ":\n" + scenario.substr(0, 2000);
        ASSERT_TRUE(status == 0 || status == 1 || status == 2) << why;
        if (status == 0) {
            ASSERT_EQ(err.str(), "") << why;
            continue;
        }
        (status == 2 ? refused : failed)++;
        const std::string message = err.str();
        ASSERT_EQ(message.rfind("quorvell: line ", 0), 0u) << message << why;
        ASSERT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message << why;
        ASSERT_LT(message.size(), 500u) << message << why;
    }
    std::printf("%d runs: %d refused, %d failed a command\n", runs, refused, failed);
    EXPECT_GT(refused, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace quorvell::sim
