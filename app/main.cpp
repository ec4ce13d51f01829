// quorvell: the game's command line. With no command it opens the game window; `deal` prints
// a hand's deal; `sim` runs a scenario on the headless host.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "platform/random.h"
#include "platform/sdl/system_locale.h"
#include "rules/constants.h"
#include "rules/deal_json.h"
#include "sim/monkey.h"
#include "sim/scenario.h"
#include "sim/verify.h"

#include "platform/sdl/screenshot.h"

namespace {

using quorvell::Constants;

const char* const kUsage =
    "Quorvell Solitaire " QUORVELL_VERSION
    "\n"
    "\n"
    "usage:\n"
    "  quorvell [options]                 open the game window\n"
    "  quorvell deal --type tutorial|single|multi [--random R] [--seed S]\n"
    "                                     print a hand's deal as JSON\n"
    "  quorvell sim FILE [--data-dir DIR] [--screenshots DIR] [--language CODE]\n"
    "                                     run a scenario headless, one JSON line per dump\n"
    "  quorvell verify FILE               replay a recording and check its reported scores\n"
    "  quorvell monkey [--seed S] [--events N] [--out FILE]\n"
    "                                     play at random, checking the game after every frame\n"
    "  quorvell --help | --version\n"
    "\n"
    "window options:\n"
    "  --size WxH        window size in pixels (default 540x960)\n"
    "  --fullscreen      fill the screen\n"
    "  --practice        start a practice hand at once\n"
    "  --frames N        quit after N frames\n"
    "  --data-dir DIR    where the settings are kept (default: the XDG data directory)\n"
    "  --seed S          the start-up seed of the random generator (default: the clock)\n"
    "  --match-random R  every tournament match's random value, 0 to 1, so that two\n"
    "                    machines deal the same cards (default: a fresh one per match)\n"
    "  --language CODE   play in this language as if the desktop were set to it: en, de, nl,\n"
    "                    es or fr (others play in English; default: the desktop's language)\n"
    "  --record FILE     write what is played to FILE, a scenario that replays it\n";

// "de", "en_GB", "pt-BR": two or three letters, then optionally a region.
bool IsLanguageCode(const std::string& code) {
    size_t letters = 0;
    while (letters < code.size() && std::isalpha(static_cast<unsigned char>(code[letters])))
        ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == code.size()) return true;
    if (code[letters] != '_' && code[letters] != '-') return false;
    if (letters + 1 == code.size()) return false;
    for (size_t i = letters + 1; i < code.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(code[i]))) return false;
    return true;
}

int Fail(const std::string& message) {
    std::cerr << "quorvell: " << message << "\n";
    return 2;
}

std::optional<long> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || value < -2147483648L || value > 2147483647L)
        return std::nullopt;
    return value;
}

// Arguments after the command, as option/value pairs.
class Args {
  public:
    Args(int argc, char** argv, int first) : args_(argv + first, argv + argc) {}
    size_t size() const { return args_.size(); }
    const std::string& operator[](size_t i) const { return args_[i]; }
    // The value after option i, or an error message.
    std::optional<std::string> ValueAfter(size_t& i) const {
        if (i + 1 >= args_.size()) return std::nullopt;
        return args_[++i];
    }

  private:
    std::vector<std::string> args_;
};

int Deal(const Args& args) {
    std::optional<int> type;
    std::optional<float> random;
    int seed = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = args.ValueAfter(i);
        if (!value) return Fail("deal: " + a + " needs a value");
        if (a == "--type") {
            if (*value == "tutorial")
                type = int(Constants::GameType::Tutorial);
            else if (*value == "single")
                type = int(Constants::GameType::SinglePlay);
            else if (*value == "multi")
                type = int(Constants::GameType::MultiPlay);
            else
                return Fail("deal: --type must be tutorial, single or multi, not " + *value);
        } else if (a == "--random") {
            char* end = nullptr;
            float r = std::strtof(value->c_str(), &end);
            if (value->empty() || *end != '\0' || !(r >= 0.f && r <= 1.f))
                return Fail("deal: --random must be a number from 0 to 1, not " + *value);
            random = r;
        } else if (a == "--seed") {
            auto s = ParseInt(*value);
            if (!s) return Fail("deal: --seed must be an integer, not " + *value);
            seed = static_cast<int>(*s);
        } else {
            return Fail("deal: unknown option " + a);
        }
    }
    if (!type) return Fail("deal: --type is missing");
    if (*type == int(Constants::GameType::MultiPlay) && !random)
        return Fail("deal: --type multi needs --random");
    quorvell::Random generator(seed);
    std::cout << quorvell::DealJson(*type, generator, random.value_or(0.f)) << "\n";
    return 0;
}

// A dump label as a file name: it comes from the scenario, so it must not reach outside the
// screenshot folder. Anything but letters, digits, '-', '_' and '.' becomes '_'.
std::string SafeFileName(const std::string& label) {
    std::string name = label.empty() ? "dump" : label;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            c = '_';
    if (name[0] == '.') name[0] = '_';
    return name;
}

int Sim(const Args& args) {
    std::optional<std::string> file;
    quorvell::sim::ScenarioOptions options;
    std::string screenshots;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data-dir" || a == "--screenshots") {
            auto value = args.ValueAfter(i);
            if (!value) return Fail("sim: " + a + " needs a directory");
            (a == "--data-dir" ? options.dataDir : screenshots) = *value;
        } else if (a == "--language") {
            auto value = args.ValueAfter(i);
            if (!value || !IsLanguageCode(*value))
                return Fail("sim: --language must be a language code such as de or en_GB");
            options.language = quorvell::EngineLanguageFromCode(value->c_str());
        } else if (!a.empty() && a[0] == '-') {
            return Fail("sim: unknown option " + a);
        } else if (!file) {
            file = a;
        } else {
            return Fail("sim: one scenario file only");
        }
    }
    if (!file) return Fail("sim: the scenario file is missing");
    if (!screenshots.empty()) {
        std::error_code made;
        std::filesystem::create_directories(screenshots, made);
        if (made)
            return Fail("sim: cannot make the screenshot folder " + screenshots + ": " +
                        made.message());
        options.onDump = [screenshots](quorvell::Engine& engine, const std::string& label) {
            std::string error;
            std::string path = screenshots + "/" + SafeFileName(label) + ".png";
            if (!quorvell::SaveScreenshot(engine, path, error))
                std::cerr << "quorvell: screenshot " << label << ": " << error << "\n";
        };
    }
    return quorvell::sim::RunScenarioFile(*file, options, std::cout, std::cerr);
}

int Verify(const Args& args) {
    if (args.size() != 1 || (!args[0].empty() && args[0][0] == '-'))
        return Fail("verify: needs one recording file (quorvell verify FILE)");
    return quorvell::sim::VerifyFile(args[0], std::cout, std::cerr);
}

// Random play. On a failure: the seed, the event and the invariant on standard error, the
// scenario that reproduces it in FILE (default monkey-SEED.jsonl), exit status 1.
int Monkey(const Args& args) {
    quorvell::sim::MonkeyOptions options;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = args.ValueAfter(i);
        if (!value) return Fail("monkey: " + a + " needs a value");
        if (a == "--seed") {
            auto s = ParseInt(*value);
            if (!s || *s < 0) return Fail("monkey: --seed must be a whole number, not " + *value);
            options.seed = static_cast<uint32_t>(*s);
        } else if (a == "--events") {
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(value->c_str(), &end, 10);
            if (value->empty() || *end != '\0' || errno != 0 || n < 0)
                return Fail("monkey: --events must be a count, not " + *value);
            options.events = static_cast<long>(n);
        } else if (a == "--out") {
            out = *value;
        } else {
            return Fail("monkey: unknown option " + a);
        }
    }
    if (out.empty()) out = "monkey-" + std::to_string(options.seed) + ".jsonl";
    const quorvell::sim::MonkeyRun run = quorvell::sim::RunMonkey(options);
    quorvell::sim::Json line = {{"seed", options.seed},
                                {"events", run.events},
                                {"frames", run.frames},
                                {"hands", run.hands},
                                {"ended", run.endedHands},
                                {"results", run.results},
                                {"matches", run.matches},
                                {"reports", run.reports},
                                {"time", std::round(run.gameTime * 1000) / 1000},
                                {"result", run.failure ? run.failure->invariant : "clean"}};
    std::cout << line.dump() << "\n";
    if (!run.failure) return 0;
    const quorvell::sim::MonkeyFailure& f = *run.failure;
    std::cerr << "monkey: seed " << options.seed << ", event " << f.event << " (frame " << f.frame
              << "): invariant \"" << f.invariant << "\" broken: " << f.detail << "\n";
    // The run is fixed by its seed: run it again with a recorder for the scenario.
    std::ofstream file(out);
    quorvell::sim::RunMonkey({options.seed, f.event, {}}, &file);
    if (!file) {
        std::cerr << "monkey: cannot write " << out << "\n";
        return 1;
    }
    std::cerr << "monkey: the scenario that reproduces it: " << out << " (quorvell sim " << out
              << ")\n";
    return 1;
}

int Window(const Args& args) {
    quorvell::DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (a == "--practice") {
            options.practice = true;
            continue;
        }
        auto value = args.ValueAfter(i);
        if (!value) return Fail(a + " needs a value (see quorvell --help)");
        if (a == "--size") {
            int w = 0, h = 0;
            char extra = 0;
            if (std::sscanf(value->c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64)
                return Fail("--size must be WIDTHxHEIGHT, at least 64x64, not " + *value);
            options.width = w;
            options.height = h;
        } else if (a == "--frames") {
            auto n = ParseInt(*value);
            if (!n || *n < 0) return Fail("--frames must be a count, not " + *value);
            options.frames = static_cast<int>(*n);
        } else if (a == "--data-dir") {
            options.dataDir = *value;
        } else if (a == "--seed") {
            auto s = ParseInt(*value);
            if (!s) return Fail("--seed must be an integer, not " + *value);
            options.seed = static_cast<int>(*s);
        } else if (a == "--match-random") {
            char* end = nullptr;
            float r = std::strtof(value->c_str(), &end);
            if (value->empty() || *end != '\0' || !(r >= 0.f && r <= 1.f))
                return Fail("--match-random must be a number from 0 to 1, not " + *value);
            options.matchRandom = r;
        } else if (a == "--record") {
            options.record = *value;
        } else if (a == "--language") {
            if (!IsLanguageCode(*value))
                return Fail("--language must be a language code such as de or en_GB, not " +
                            *value);
            options.language = *value;
        } else {
            return Fail("unknown option " + a + " (see quorvell --help)");
        }
    }
    // --practice opens the hand from outside the input seam, which a replay could not follow.
    if (options.practice && !options.record.empty())
        return Fail("--practice cannot be recorded: press Practice in the window instead");
    return quorvell::RunDesktop(options);
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "quorvell " QUORVELL_VERSION "\n";
        return 0;
    }
    if (command == "deal") return Deal(Args(argc, argv, 2));
    if (command == "sim") return Sim(Args(argc, argv, 2));
    if (command == "verify") return Verify(Args(argc, argv, 2));
    if (command == "monkey") return Monkey(Args(argc, argv, 2));
    return Window(Args(argc, argv, 1));
}
