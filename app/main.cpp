// quorvell: the game's command line. With no command it opens the game window; `deal` prints
// a hand's deal; `sim` runs a scenario on the headless host.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/analyse.h"
#include "app/desktop.h"
#include "app/desktop_icon.h"
#include "board/game_random.h"
#include "platform/host_limits.h"
#include "platform/random.h"
#include "platform/sdl/system_locale.h"
#include "rules/constants.h"
#include "rules/daily_deal.h"
#include "rules/deal_json.h"
#include "sim/scenario.h"
#include "sim/monkey.h"
#include "sim/verify.h"

#include "platform/safe_files.h"
#include "platform/sdl/screenshot.h"

namespace {

using quorvell::Constants;

// Picks one mode from the command line and runs it: the game window, or a command that prints,
// checks or writes something and ends. A mode builds a table of options whose takers write
// straight into its local variables, lets ParseOptions walk the arguments against that table, then
// checks what the options mean together before it calls the code that does the work. Problems
// travel as strings, empty meaning none, up to Fail, which prints them and gives status 2. The
// mode's status passes through OutputWritten last, so that output which could not be written turns
// a success into status 1.
const char* const kUsage =
    "Quorvell Solitaire " QUORVELL_VERSION
    "\n"
    "\n"
    "usage:\n"
    "  quorvell [options]                 open the game window\n"
    "  quorvell deal --type tutorial|single|multi|daily [--random R] [--seed S] [--date D]\n"
    "                                     print a hand's deal as JSON\n"
    "  quorvell analyse --random R | --type tutorial|single [--seed S]\n"
    "                   | --type daily --date D\n"
    "                   [--budget-ms N] [--pace S] [--scenario FILE]\n"
    "                                     the best line found for a deal, as JSON\n"
    "  quorvell sim FILE [--data-dir DIR] [--screenshots DIR] [--language CODE]\n"
    "                                     run a scenario headless, one JSON line per dump\n"
    "  quorvell verify [-j N] FILE...     replay recordings and check their reported scores,\n"
    "                                     one verdict line each, on N cores\n"
    "  quorvell monkey [--seed S] [--events N] [--out FILE]\n"
    "                                     play at random, checking the game after every frame\n"
    "  quorvell icon FILE [--size N]      write the game's icon as an N x N PNG (default 256)\n"
    "  quorvell --help | --version\n";

// "de", "en_GB", "pt-BR": two or three letters, then optionally a region.
bool IsLanguageCode(const std::string& code) {
    // The cast matters: isalpha is undefined for a negative char, which a byte above 127 can be.
    size_t letters = 0;
    while (letters < code.size() && std::isalpha(static_cast<unsigned char>(code[letters])))
        ++letters;
    // For "en_GB" the count stops at 2, on the separator; "e" (1) and "engl" (4) are refused here.
    if (letters < 2 || letters > 3) return false;
    if (letters == code.size()) return true;
    if (code[letters] != '_' && code[letters] != '-') return false;
    if (letters + 1 == code.size()) return false;
    // Digits pass, so "es-419" is a code, but a second separator does not: "zh-Hant-TW" is refused
    // at its second dash.
    for (size_t i = letters + 1; i < code.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(code[i]))) return false;
    return true;
}

// Returns 2, which tells a command line that could not be followed from work that was tried and
// failed: Icon and Monkey return 1 for that.
int Fail(const std::string& message) {
    std::cerr << "quorvell: " << message << "\n";
    return 2;
}

// Accepts the text only as a whole and only within 32 bits, so callers may cast the result to int
// without losing anything.
std::optional<long> ParseInt(const std::string& text) {
    // strtol reads no digits from an empty text and leaves end on the terminator, so without this
    // line "" would pass as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success; a value left by an earlier
    // call would make a good number fail.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // "12x" leaves end on the x and "abc" leaves it on the a, so both are refused. The explicit
    // bounds are needed where long is 64 bits wide; where it is 32, errno reports the overflow.
    if (*end != '\0' || errno != 0 || value < -2147483648L || value > 2147483647L)
        return std::nullopt;
    return value;
}

// One option of a command. take gets the value (empty for a flag) and answers "" when it
// took it, or what is wrong with it.
struct Option {
    // ParseOptions compares this with the entire argument, so a value joined on, as in
    // "--size=800x600", does not match.
    const char* name;   // "--size"
    // Also decides the parsing: when it is set, ParseOptions consumes the next argument as the
    // value.
    const char* value;  // what it takes, for the help ("WxH"); nullptr for a flag
    const char* help;   // one or more lines, '\n' between them
    // Usually holds references to the variables it fills, so a table must not be used after those
    // variables are gone.
    std::function<std::string(const std::string& value)> take;
};
using Options = std::vector<Option>;

// The table's lines for --help.
std::string Help(const Options& options) {
    std::string text;
    for (const Option& o : options) {
        std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads the head to column 20, or by one space if it is longer: "  --size WxH" grows from
        // 12 characters to 20, while a head of 25 would become 26 and still not touch its help
        // text.
        head.resize(std::max<size_t>(head.size() + 1, 20), ' ');
        std::string help = o.help;
        // Each pass prints the help up to a newline and drops that part. From the second line on
        // the head is 20 blanks, which keeps the text in its column. The last piece has no newline
        // left and is printed after the loop.
        for (size_t cut; (cut = help.find('\n')) != std::string::npos;) {
            text += head + help.substr(0, cut) + "\n";
            head = std::string(20, ' ');
            help.erase(0, cut + 1);
        }
        text += head + help + "\n";
    }
    return text;
}

// Reads args against the table; an argument that is no option goes to positional (null: none
// is taken). Returns "" or the problem, prefixed with the command's name.
std::string ParseOptions(const std::string& command, const std::vector<std::string>& args,
                         const Options& options,
                         const std::function<std::string(const std::string&)>& positional) {
    const std::string prefix = command.empty() ? "" : command + ": ";
    // Options are taken in the order given, so a repeated one usually ends with its last value.
    // Takers that ran before a problem have already written their fields; a caller has to stop on
    // a non-empty answer and not use them.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto option = std::find_if(options.begin(), options.end(),
                                   [&](const Option& o) { return a == o.name; });
        if (option == options.end()) {
            // A leading dash never reaches positional, not even for a lone "-"; a file whose name
            // starts with one has to be given as "./-name".
            if (!a.empty() && a[0] == '-')
                return prefix + "unknown option " + a + " (see quorvell --help)";
            if (!positional) return prefix + "unexpected argument " + a + " (see quorvell --help)";
            std::string problem = positional(a);
            if (!problem.empty()) return prefix + problem;
            continue;
        }
        std::string value;
        if (option->value) {
            // Only a missing argument is an error. The next one is taken whatever it looks like,
            // which is what lets "--seed -5" work; it also means "--out --seed" names a file
            // "--seed".
            if (i + 1 >= args.size())
                return prefix + a + " needs a value: " + option->value + " (see quorvell --help)";
            // Steps past the value, so the loop does not read it again as an option or a
            // positional argument.
            value = args[++i];
        }
        std::string problem = option->take(value);
        if (!problem.empty()) return prefix + problem;
    }
    return "";
}

// Takers for the common kinds of option.
std::function<std::string(const std::string&)> Text(std::string& field) {
    // The returned function outlives this call, so the field is held by reference and must live
    // until parsing is over. Any text is accepted, even an empty one, which callers testing
    // empty() treat as if the option was not given.
    return [&field](const std::string& v) {
        field = v;
        return std::string();
    };
}
// Can only switch the field on; leaving the flag out keeps whatever default the field had.
std::function<std::string(const std::string&)> Flag(bool& field) {
    return [&field](const std::string&) {
        field = true;
        return std::string();
    };
}

// min sets both the limit and the wording: with 0 or more the message asks for a count, with
// INT_MIN for an integer. On a problem the field keeps its old value. There is no upper limit but
// int's own, so a caller that needs one checks it afterwards.
std::string IntegerOption(const char* name, const std::string& value, int min, int& field) {
    auto n = ParseInt(value);
    if (!n || *n < min)
        return std::string(name) +
               (min >= 0 ? " must be a count, not " : " must be an integer, not ") + value;
    field = static_cast<int>(*n);
    return "";
}

// The part of the table that Deal and Analyse share. The takers capture the parameters by
// reference and run after this function has returned, which works because the parameters are
// themselves references to the caller's variables. Which options belong together is left to the
// callers, since options may come in any order.
Options DealOptions(std::optional<int>& type, std::optional<float>& random, int& seed,
                    std::optional<quorvell::CalendarDate>& date) {
    return {
        {"--type", "tutorial|single|multi|daily", "which hand",
         [&](const std::string& v) -> std::string {
             if (v == "tutorial")
                 type = int(Constants::GameType::Tutorial);
             else if (v == "single")
                 type = int(Constants::GameType::SinglePlay);
             else if (v == "multi")
                 type = int(Constants::GameType::MultiPlay);
             else if (v == "daily")
                 type = int(Constants::GameType::Daily);
             else
                 return "--type must be tutorial, single, multi or daily, not " + v;
             return "";
         }},
        {"--random", "R", "the tournament's random value, from 0 to 1 (multi)",
         [&](const std::string& v) -> std::string {
             char* end = nullptr;
             float r = std::strtof(v.c_str(), &end);
             // Written as a negated range test because strtof also reads "nan": every comparison
             // with it is false, so the negation refuses it, where "r < 0 || r > 1" would let it
             // through.
             if (v.empty() || *end != '\0' || !(r >= 0.f && r <= 1.f))
                 return "--random must be a number from 0 to 1, not " + v;
             random = r;
             return "";
         }},
        {"--seed", "S", "the random generator's seed (single; default 1)",
         [&](const std::string& v) {
             int s = 0;
             std::string problem = IntegerOption("--seed", v, INT_MIN, s);
             if (problem.empty()) seed = s;
             return problem;
         }},
        {"--date", "YYYY-MM-DD", "the day (daily)",
         [&](const std::string& v) -> std::string {
             date = quorvell::ParseIsoDate(v);
             // An empty optional means the text was no date; the field is then empty too, but the
             // problem returned stops the command before it is used.
             return date ? "" : "--date must be a date as YYYY-MM-DD, not " + v;
         }},
    };
}

int Deal(const std::vector<std::string>& args) {
    std::optional<int> type;
    std::optional<float> random;
    int seed = 1;
    std::optional<quorvell::CalendarDate> date;
    std::string problem =
        ParseOptions("deal", args, DealOptions(type, random, seed, date), nullptr);
    if (!problem.empty()) return Fail(problem);
    if (!type) return Fail("deal: --type is missing");
    if (*type == int(Constants::GameType::MultiPlay) && !random)
        return Fail("deal: --type multi needs --random");
    // Comparing the two truths catches both mismatches at once: a date with another type, and the
    // daily type without a date. The message tells them apart by whether there is a date.
    if ((*type == int(Constants::GameType::Daily)) != date.has_value())
        return Fail(date ? "deal: --date is for --type daily" : "deal: --type daily needs --date");
    // Has to come before the next step, which fills random from the date and would silently
    // replace a value the player gave.
    if (date && random) return Fail("deal: --type daily takes its value from --date, not --random");
    if (date) random = quorvell::DailyRandomValue(*date);
    quorvell::Random generator(seed);
    quorvell::GameRandomDraws draws(generator);
    // A type that needs no random value reaches this with none set and passes 0; the multi and
    // daily types have one by now.
    std::cout << quorvell::DealJson(*type, draws, random.value_or(0.f)) << "\n";
    return 0;
}

int Analyse(const std::vector<std::string>& args) {
    std::optional<int> type;
    std::optional<float> random;
    std::optional<quorvell::CalendarDate> date;
    quorvell::AnalyseRequest request;
    // The seed goes straight into the request, so without --seed the request's own default stands.
    Options options = DealOptions(type, random, request.seed, date);
    options.push_back({"--budget-ms", "N", "how long to search (default 1000)",
                       [&](const std::string& v) {
                           return IntegerOption("--budget-ms", v, 0, request.budgetMs);
                       }});
    options.push_back({"--pace", "S", "seconds per tap, 0.15 to 10 (default 1)",
                       [&](const std::string& v) -> std::string {
                           char* end = nullptr;
                           const float pace = std::strtof(v.c_str(), &end);
                           // As with --random, the negated test also refuses "nan".
                           if (v.empty() || *end != '\0' || !(pace >= 0.15f && pace <= 10.f))
                               return "--pace must be a number of seconds from 0.15 to 10, not " + v;
                           request.pace = pace;
                           return "";
                       }});
    options.push_back({"--scenario", "FILE", "write the line as a scenario", Text(request.scenarioFile)});
    options.push_back({"--memory-mib", "N", "memory the search may hold (default 28)",
                       [&](const std::string& v) -> std::string {
                           // Uses ParseInt directly because this value has an upper bound too,
                           // which IntegerOption does not check.
                           auto n = ParseInt(v);
                           if (!n || *n < 1 || *n > 65536)
                               return "--memory-mib must be from 1 to 65536, not " + v;
                           request.memoryMiB = static_cast<int>(*n);
                           return "";
                       }});
    std::string problem = ParseOptions("analyse", args, options, nullptr);
    if (!problem.empty()) return Fail(problem);
    const int multi = int(Constants::GameType::MultiPlay);
    // --random alone is enough to mean a tournament deal; -1 marks that neither was given, so the
    // next line can refuse it. "--random 0.5" becomes multi, while "--seed 3" alone ends as -1.
    if (!type) type = random ? multi : -1;
    if (*type < 0) return Fail("analyse: needs --random R (a tournament deal) or --type");
    if (*type == multi && !random) return Fail("analyse: --type multi needs --random");
    // Must stay above the step that derives random from the date: after it a daily deal has a
    // random value as well and would be refused here.
    if (*type != multi && random) return Fail("analyse: --random is for tournament deals");
    const int daily = int(Constants::GameType::Daily);
    if ((*type == daily) != date.has_value())
        return Fail(date ? "analyse: --date is for --type daily" : "analyse: --type daily needs --date");
    if (date) random = quorvell::DailyRandomValue(*date);
    if (*type != multi && !request.scenarioFile.empty())
        return Fail("analyse: --scenario plays a tournament deal: it needs --random");
    request.gameType = *type;
    request.random = random;
    return quorvell::RunAnalyse(request, std::cout, std::cerr);
}

// A dump label as a file name: it comes from the scenario, so it must not reach outside the
// screenshot folder. Anything but letters, digits, '-', '_' and '.' becomes '_'.
std::string SafeFileName(const std::string& label) {
    std::string name = label.empty() ? "dump" : label;
    // Works byte by byte, so a separator cannot survive: "end/of hand" becomes "end_of_hand".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            c = '_';
    // Dots are kept inside a name but not in front, so ".." becomes "_." and "../x" ends as
    // "_._x", neither of them a parent folder nor a hidden file. The name is never empty here, so
    // its first character exists.
    if (name[0] == '.') name[0] = '_';
    return name;
}

// The screenshot folder is kept apart from the scenario's options because Sim turns it into a
// callback instead of passing the path on.
Options SimOptions(quorvell::sim::ScenarioOptions& options, std::string& screenshots) {
    return {
        {"--data-dir", "DIR", "keep the settings in DIR (default: in memory)",
         Text(options.dataDir)},
        {"--screenshots", "DIR", "write DIR/LABEL.png at every dump", Text(screenshots)},
        {"--language", "CODE", "the desktop's language the game sees (default: English)",
         [&](const std::string& v) -> std::string {
             if (!IsLanguageCode(v))
                 return "--language must be a language code such as de or en_GB";
             options.language = quorvell::EngineLanguageFromCode(v.c_str());
             return "";
         }},
    };
}

int Sim(const std::vector<std::string>& args) {
    std::optional<std::string> file;
    quorvell::sim::ScenarioOptions options;
    std::string screenshots;
    std::string problem =
        ParseOptions("sim", args, SimOptions(options, screenshots), [&](const std::string& a) {
            // Called for each argument that is no option; the second one finds the file already
            // set and ends the parsing.
            if (file) return std::string("one scenario file only");
            file = a;
            return std::string();
        });
    if (!problem.empty()) return Fail(problem);
    if (!file) return Fail("sim: the scenario file is missing");
    if (!screenshots.empty()) {
        std::error_code made;
        // Done before the scenario starts, so a folder that cannot be made is reported before any
        // play. A folder that is already there is no error, and missing parents are made too.
        std::filesystem::create_directories(screenshots, made);
        if (made)
            return Fail("sim: cannot make the screenshot folder " + screenshots + ": " +
                        made.message());
        // The folder is captured by value, so the callback carries its own copy and does not lean
        // on this function's variable.
        options.onDump = [screenshots](quorvell::Engine& engine, const std::string& label) {
            std::string error;
            std::string path = screenshots + "/" + SafeFileName(label) + ".png";
            // A picture that cannot be saved is only reported: the scenario goes on, and the exit
            // status does not change for it.
            if (!quorvell::SaveScreenshot(engine, path, error))
                std::cerr << "quorvell: screenshot " << label << ": " << error << "\n";
        };
    }
    return quorvell::sim::RunScenarioFile(*file, options, std::cout, std::cerr);
}

int Verify(const std::vector<std::string>& args) {
    int jobs = 1;
    std::vector<std::string> files;
    const Options options = {
        {"-j", "N", "verify on N cores at once (default 1)",
         [&](const std::string& v) -> std::string {
             std::string problem = IntegerOption("-j", v, 1, jobs);
             // IntegerOption has checked the lower bound and already stored the number; 300 is in
             // jobs at this point, but the problem returned keeps Verify from using it.
             if (problem.empty() && jobs > 256) problem = "-j must be from 1 to 256, not " + v;
             return problem;
         }},
    };
    std::string problem = ParseOptions("verify", args, options, [&](const std::string& a) {
        files.push_back(a);
        return std::string();
    });
    if (!problem.empty()) return Fail(problem);
    if (files.empty())
        return Fail("verify: needs one or more recording files (quorvell verify [-j N] FILE...)");
    return quorvell::sim::VerifyFiles(files, jobs, std::cout, std::cerr);
}

// out stays empty unless --out is given. Its default contains the seed, which may come later on
// the command line, so Monkey fills it in after parsing.
Options MonkeyOptions(quorvell::sim::MonkeyOptions& options, std::string& out) {
    return {
        {"--seed", "S", "the run's seed (default 1)",
         [&](const std::string& v) {
             int s = 0;
             // The minimum is 0 because the seed is unsigned: -1 would otherwise turn into
             // 4294967295.
             std::string problem = IntegerOption("--seed", v, 0, s);
             if (problem.empty()) options.seed = static_cast<uint32_t>(s);
             return problem;
         }},
        {"--events", "N", "how many random inputs (default 1000)",
         [&](const std::string& v) -> std::string {
             char* end = nullptr;
             errno = 0;
             // Reads a wider number than ParseInt, which would refuse a run of 3000000000 events.
             // errno is cleared first for the same reason as there.
             const long long n = std::strtoll(v.c_str(), &end, 10);
             if (v.empty() || *end != '\0' || errno != 0 || n < 0)
                 return "--events must be a count, not " + v;
             options.events = static_cast<long>(n);
             return "";
         }},
        {"--out", "FILE", "where a failure's scenario goes (default monkey-SEED.jsonl)",
         Text(out)},
    };
}

// The game's icon as a PNG file, for a desktop launcher.
int Icon(const std::vector<std::string>& args) {
    std::optional<std::string> file;
    int size = 256;
    const Options options = {{"--size", "N", "the icon's side in pixels, 16 to 1024",
                              [&](const std::string& v) -> std::string {
                                  auto n = ParseInt(v);
                                  if (!n || *n < 16 || *n > 1024)
                                      return "--size must be from 16 to 1024, not " + v;
                                  size = int(*n);
                                  return "";
                              }}};
    std::string problem = ParseOptions("icon", args, options, [&](const std::string& a) {
        if (file) return std::string("one file only");
        file = a;
        return std::string();
    });
    if (!problem.empty()) return Fail(problem);
    if (!file) return Fail("icon: the file is missing (quorvell icon FILE)");
    std::string error;
    // Leaves fullBleed at its default, so the icon is written in its own shape, not stretched to
    // the square's edges.
    if (!quorvell::WriteAppIcon(*file, size, error)) {
        std::cerr << "quorvell: icon: " << error << "\n";
        // The arguments were good and the work failed, so this does not go through Fail and its
        // status 2.
        return 1;
    }
    return 0;
}

// Random play. On a failure: the seed, the event and the invariant on standard error, the
// scenario that reproduces it in FILE, exit status 1.
int Monkey(const std::vector<std::string>& args) {
    quorvell::sim::MonkeyOptions options;
    std::string out;
    std::string problem = ParseOptions("monkey", args, MonkeyOptions(options, out), nullptr);
    if (!problem.empty()) return Fail(problem);
    if (out.empty()) out = "monkey-" + std::to_string(options.seed) + ".jsonl";
    const quorvell::sim::MonkeyRun run = quorvell::sim::RunMonkey(options);
    // One JSON object for every run, failed or not, on standard output; the details of a failure
    // go to standard error. The time is rounded to milliseconds: 12.34567 becomes 12346 / 1000, so
    // 12.346. "result" is the broken invariant, or "clean".
    const quorvell::sim::Json line = {
        {"seed", options.seed},       {"events", run.events},   {"frames", run.frames},
        {"hands", run.hands},         {"ended", run.endedHands}, {"results", run.results},
        {"matches", run.matches},     {"reports", run.reports},
        {"time", std::round(run.gameTime * 1000) / 1000},
        {"result", run.failure ? run.failure->invariant : "clean"}};
    std::cout << line.dump() << "\n";
    if (!run.failure) return 0;
    const quorvell::sim::MonkeyFailure& f = *run.failure;
    // Printed before the scenario is made, so the seed and the event are known even if the file
    // cannot be written.
    std::cerr << "monkey: seed " << options.seed << ", event " << f.event << " (frame " << f.frame
              << "): invariant \"" << f.invariant << "\" broken: " << f.detail << "\n";
    // The run is fixed by its seed: the same run again, with a recorder, is the scenario.
    std::ostringstream scenario;
    // The failing event's number replaces the event count, so a failure at event 37 of 1000 is run
    // again with a count of 37 and the scenario does not carry the rest. It is collected in memory
    // and put in the file only when complete.
    quorvell::sim::RunMonkey({options.seed, f.event, {}}, &scenario);
    std::string error;
    if (!quorvell::ReplaceFile(out, {scenario.str()}, error)) {
        std::cerr << "monkey: " << error << "\n";
        return 1;
    }
    std::cerr << "monkey: the scenario that reproduces it: " << out << " (quorvell sim " << out
              << ")\n";
    // Writing the scenario succeeded, but the run still broke an invariant, so a script calling
    // this must see a failure.
    return 1;
}

// Serves two callers: Window parses with it, and Usage prints its help lines without running a
// taker. An option added here therefore appears in --help by itself.
Options WindowOptions(quorvell::DesktopOptions& options) {
    using quorvell::kMaxScreenSide;
    return {
        {"--size", "WxH", "window size in pixels (default: as it was last closed, or 540x960)",
         [&](const std::string& v) -> std::string {
             int w = 0, h = 0;
             char extra = 0;
             // The trailing %c catches leftovers, so only exactly two conversions are right:
             // "800x600" gives 2, "800x600px" gives 3 and "800" gives 1. Width and height are
             // stored only when both are in range.
             if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 ||
                 w > kMaxScreenSide || h > kMaxScreenSide)
                 return "--size must be WIDTHxHEIGHT, from 64x64 to " +
                        std::to_string(kMaxScreenSide) + "x" + std::to_string(kMaxScreenSide) +
                        ", not " + v;
             options.width = w;
             options.height = h;
             // Without this StartGame loads the window's last geometry and hands it to the window
             // along with the width and height.
             options.sizeGiven = true;
             return "";
         }},
        {"--fullscreen", nullptr, "fill the screen", Flag(options.fullscreen)},
        {"--practice", nullptr, "start a practice hand at once", Flag(options.practice)},
        {"--frames", "N", "quit after N frames",
         [&](const std::string& v) { return IntegerOption("--frames", v, 0, options.frames); }},
        {"--data-dir", "DIR", "where the settings are kept (default: the XDG data directory)",
         Text(options.dataDir)},
        {"--seed", "S", "the start-up seed of the random generator (default: the clock)",
         [&](const std::string& v) {
             int s = 0;
             std::string problem = IntegerOption("--seed", v, INT_MIN, s);
             // seed is an optional, so it is set through a local int and only on success. Left
             // unset, StartGame takes a seed from the clock.
             if (problem.empty()) options.seed = s;
             return problem;
         }},
        {"--match-random", "R",
         "every tournament match's random value, 0 to 1, so that two\n"
         "machines deal the same cards (default: a fresh one per match)",
         [&](const std::string& v) -> std::string {
             char* end = nullptr;
             float r = std::strtof(v.c_str(), &end);
             // The negated test refuses "nan" here too.
             if (v.empty() || *end != '\0' || !(r >= 0.f && r <= 1.f))
                 return "--match-random must be a number from 0 to 1, not " + v;
             options.matchRandom = r;
             return "";
         }},
        {"--language", "CODE",
         "play in this language as if the desktop were set to it: en, de, nl,\n"
         "es or fr (others play in English; default: the desktop's language)",
         [&](const std::string& v) -> std::string {
             if (!IsLanguageCode(v))
                 return "--language must be a language code such as de or en_GB, not " + v;
             // Kept as text, unlike in SimOptions: StartGame converts it, and asks the system for
             // its language when there is none.
             options.language = v;
             return "";
         }},
        {"--record", "FILE", "write what is played to FILE, a scenario that replays it",
         Text(options.record)},
    };
}

int Window(const std::vector<std::string>& args) {
    quorvell::DesktopOptions options;
    // The window has no command name, so its messages carry no prefix; and with no positional
    // taker, a stray word is an error.
    std::string problem = ParseOptions("", args, WindowOptions(options), nullptr);
    if (!problem.empty()) return Fail(problem);
    // --practice opens the hand from outside the input seam, which a replay could not follow.
    if (options.practice && !options.record.empty())
        return Fail("--practice cannot be recorded: press Practice in the window instead");
    return quorvell::RunDesktop(options);
}

std::string Usage() {
    // A throwaway object: the table needs fields to refer to, and it has to live until Help has
    // returned.
    quorvell::DesktopOptions window;
    return std::string(kUsage) + "\nwindow options:\n" + Help(WindowOptions(window));
}

// What the program printed must have reached its output: a full disk is a failure.
int OutputWritten(int status) {
    // Part of the text may still be in the buffer. Flushing here brings a write error out while
    // the status can still change; at exit it would go unnoticed.
    std::cout.flush();
    // A failure the command reported itself keeps its own status, even if the output was lost as
    // well.
    if (status != 0 || std::cout) return status;
    // Saved first, because writing to cerr may change errno before strerror gets to read it.
    const int error = errno;
    std::cerr << "quorvell: cannot write the output";
    if (error != 0) std::cerr << " (" << std::strerror(error) << ")";
    std::cerr << "\n";
    return 1;
}

// In a browser tab the page starts the game and nothing else: the commands are left out of
// its download.
#if defined(__EMSCRIPTEN__)
constexpr bool kCommands = false;
#else
constexpr bool kCommands = true;
#endif

// rest is what follows the command's name, and all includes the first argument. The window needs
// all, since without a command the first argument is already an option: in "quorvell --size
// 800x600" command is "--size".
int Run(const std::string& command, const std::vector<std::string>& rest,
        const std::vector<std::string>& all) {
    // With the commands off, every argument goes to the window's table, "--help" and "deal"
    // included, and neither is found there.
    if (!kCommands) return Window(all);
    if (command == "--help" || command == "-h") {
        std::cout << Usage();
        return 0;
    }
    if (command == "--version") {
        std::cout << "quorvell " QUORVELL_VERSION "\n";
        return 0;
    }
    if (command == "deal") return Deal(rest);
    if (command == "analyse") return Analyse(rest);
    if (command == "sim") return Sim(rest);
    if (command == "verify") return Verify(rest);
    if (command == "monkey") return Monkey(rest);
    if (command == "icon") return Icon(rest);
    // A misspelt command lands here too and is refused by the window's parser as an unexpected
    // argument, so no window opens.
    return Window(all);
}

}  // namespace

int main(int argc, char** argv) {
    // argc may be 0, with no program name to skip. The min then gives an empty range, where argv +
    // 1 would start past its end.
    const std::vector<std::string> all(argv + std::min(argc, 1), argv + argc);
    const std::string command = all.empty() ? "" : all[0];
    // The same guard for an empty list: begin() + 1 is only valid when there is an element to step
    // over.
    const std::vector<std::string> rest(all.begin() + std::min<size_t>(all.size(), 1), all.end());
    // OutputWritten prints the reason for a lost output from errno; clearing it here keeps
    // anything set before the run out of that message.
    errno = 0;
    return OutputWritten(Run(command, rest, all));
}
