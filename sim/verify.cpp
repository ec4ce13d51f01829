#include "sim/verify.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/local_services.h"
#include "platform/sdk.h"
#include "platform/host_limits.h"
#include "platform/line_reader.h"
#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

// Refusals: status 2 for a file that is not a whole recording, 1 for one that is refused.
struct Refusal {
    int status;
    std::string reason;
};

struct Command {
    int number;
    std::string name;
    Json object;
};

struct Recording {
    std::vector<Command> commands;
    std::vector<int> claimed;
    std::optional<long> endFrames;
};

std::optional<Refusal> Read(std::istream& input, Recording& recording) {
    std::string text;
    int number = 0;
    bool sawVersion = false, tooLong = false;
    LineReader reader(LineReader::FromStream(input), kMaxLineBytes);
    while (reader.Next(text, tooLong)) {
        ++number;
        auto where = [&] { return "line " + std::to_string(number) + ": "; };
        if (tooLong)
            return Refusal{2, where() + "longer than " + std::to_string(kMaxLineBytes) + " bytes"};
        const size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const std::string line = text.substr(first);
        if (recording.endFrames) return Refusal{2, where() + "more after the end line"};
        if (line[0] == '#') {
            long value = 0;
            char extra = 0;
            if (std::sscanf(line.c_str(), "# reported %ld %c", &value, &extra) == 1)
                recording.claimed.push_back(int(value));
            else if (std::sscanf(line.c_str(), "# end %ld frames %c", &value, &extra) == 1)
                recording.endFrames = value;
            continue;
        }
        std::string why;
        std::optional<Json> parsed = ParseLine(line, why);
        if (!parsed && why != "not JSON") return Refusal{2, where() + why};
        if (!parsed || !parsed->is_object())
            return Refusal{2, where() + "not a JSON object: the recording is cut or damaged"};
        Json& object = *parsed;
        std::string name = CommandName(object);
        if (name.empty()) return Refusal{2, where() + "no known command in " + line};
        if (!sawVersion) {
            if (name != "version")
                return Refusal{2, where() + "not a recording: it does not start with a version"};
            std::string problem = VersionProblem(object);
            if (!problem.empty()) return Refusal{2, where() + problem};
            sawVersion = true;
        }
        recording.commands.push_back({number, name, std::move(object)});
    }
    if (input.bad()) return Refusal{2, "the recording could not be read"};
    if (!sawVersion) return Refusal{2, "not a recording: it has no version line"};
    if (!recording.endFrames) return Refusal{2, "the recording is cut short: it has no end line"};
    return std::nullopt;
}

// What a recording may hold, and steps the game's own loop takes.
std::optional<Refusal> CheckSteps(const Recording& recording) {
    int zeroRun = 0;
    long frames = 0;
    for (const Command& c : recording.commands) {
        auto where = [&] { return "line " + std::to_string(c.number) + ": "; };
        const bool allowed = c.name == "version" || c.name == "settings" || c.name == "launch" ||
                             c.name == "frames" || c.name == "dump" || IsRecordedInput(c.name);
        if (!allowed)
            return Refusal{1, where() + "\"" + c.name + "\" is not something a recording holds"};
        if (c.name != "frames") continue;
        const Json& count = c.object["frames"];
        if (!count.is_number_integer() || count.get<long>() < 0 || !c.object["dt"].is_number())
            return Refusal{1, where() + "a recorded frame needs a count and its dt"};
        const double dt = c.object["dt"].get<double>();
        const long n = count.get<long>();
        frames += n;
        if (dt < 0) return Refusal{1, where() + "a negative time step"};
        if (float(dt) > kMaxFrameStep) {
            std::ostringstream why;
            why << where() << "a time step of " << dt << " s, longer than the game's cap of "
                << kMaxFrameStep << " s";
            return Refusal{1, why.str()};
        }
        zeroRun = dt == 0 ? zeroRun + int(std::min<long>(n, kMaxZeroStepFrames + 1)) : 0;
        if (zeroRun > kMaxZeroStepFrames)
            return Refusal{1, where() + "more than " + std::to_string(kMaxZeroStepFrames) +
                                  " frames in a row with no time passing"};
    }
    if (frames != *recording.endFrames)
        return Refusal{2, "the recording is damaged: its end line counts " +
                              std::to_string(*recording.endFrames) + " frames, it holds " +
                              std::to_string(frames)};
    return std::nullopt;
}

Json Ints(const std::vector<int>& values) {
    Json out = Json::array();
    for (int v : values) out.push_back(v);
    return out;
}

}  // namespace

int Verify(std::istream& input, std::ostream& out, std::ostream& err) {
    Recording recording;
    std::optional<Refusal> refused = Read(input, recording);
    if (!refused) refused = CheckSteps(recording);
    if (refused) {
        err << refused->reason << '\n';
        return refused->status;
    }
    std::ostringstream dumps;
    Host host;  // settings in memory: only the recorded ones
    long inputs = 0;
    for (const Command& c : recording.commands) {
        try {
            RunCommand(host, c.name, c.object, {}, dumps);
        } catch (const std::exception& e) {
            err << "line " << c.number << ": " << e.what() << '\n';
            return 1;
        }
        if (IsRecordedInput(c.name)) ++inputs;
    }
    if (!host.launched()) {
        err << "the recording never launches the game\n";
        return 1;
    }
    std::vector<int> reports;
    if (auto tournament =
            host.engine().sdks().localTournament())
        reports = tournament->reports();
    const double time = host.engine().time();
    const int frames = host.engine().frame();
    const bool match = reports == recording.claimed;
    Json line = Json::object();
    line["reports"] = Ints(reports);
    line["claimed"] = Ints(recording.claimed);
    line["match"] = match;
    line["time"] = std::round(time * 1000.0) / 1000.0;
    line["inputs"] = inputs;
    line["frames"] = frames;
    out << line.dump() << '\n';
    if (!match) err << "the replayed reports differ from the claimed ones\n";
    return match ? 0 : 1;
}

int VerifyFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream file(path);
    if (!file) {
        err << "cannot read the recording " << path << '\n';
        return 2;
    }
    return Verify(file, out, err);
}

}  // namespace quorvell::sim
