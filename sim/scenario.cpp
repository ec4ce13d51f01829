#include "sim/scenario.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <vector>

#include "hud/card.h"
#include "platform/graphics.h"
#include "platform/sdk.h"
#include "platform/settings_store.h"
#include "rules/board.h"
#include "sim/dump.h"
#include "sim/recorder.h"
#include "sim/screens_commands.h"

namespace quorvell::sim {
namespace {

using Handler = std::function<void(Host&, const Json&, const ScenarioOptions&, std::ostream&)>;

void NeedLaunch(Host& host, const std::string& name) {
    if (!host.launched()) throw CommandError(name + ": the game has not been launched");
}

float NumberAt(const Json& object, const char* key, const std::string& what) {
    if (!object.contains(key) || !object[key].is_number())
        throw CommandError(what + ": needs a number \"" + key + "\"");
    return object[key].get<float>();
}

void Settings(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    const Json& values = c["settings"];
    if (!values.is_object()) throw CommandError("settings: needs an object of values");
    for (auto& [key, value] : values.items()) {
        if (value.is_number_integer())
            host.settings().SetInt(key, value.get<int>());
        else if (value.is_number_float())
            host.settings().SetFloat(key, value.get<float>());
        else if (value.is_string())
            host.settings().SetString(key, value.get<std::string>());
        else
            throw CommandError("settings: " + key + " is neither a number nor a string");
    }
}

void Launch(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    if (host.launched()) throw CommandError("launch: the game is already running");
    const Json& args = c["launch"];
    if (!args.is_object()) throw CommandError("launch: needs an object");
    LaunchOptions o;
    auto intArg = [&](const char* key, int& field) {
        if (!args.contains(key)) return;
        if (!args[key].is_number_integer())
            throw CommandError(std::string("launch: ") + key + " must be an integer");
        field = args[key].get<int>();
    };
    intArg("width", o.width);
    intArg("height", o.height);
    intArg("seed", o.seed);
    intArg("language", o.language);
    intArg("scene", o.scene);
    if (o.width <= 0 || o.height <= 0) throw CommandError("launch: the screen must have a size");
    if (o.scene != 0 && o.scene != 1) throw CommandError("launch: scene must be 0 or 1");
    if (args.contains("date")) {
        if (!args["date"].is_string()) throw CommandError("launch: date must be a string");
        o.date = LocalClock::Parse(args["date"].get<std::string>());
        if (!o.date) throw CommandError("launch: date is not ISO 8601 with an offset");
    }
    host.Launch(o);
}

void Frames(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "frames");
    if (!c["frames"].is_number_integer() || c["frames"].get<int>() < 0)
        throw CommandError("frames: needs a count of frames");
    std::optional<float> dt;
    if (c.contains("dt")) dt = NumberAt(c, "dt", "frames");
    if (dt && *dt < 0) throw CommandError("frames: dt cannot be negative");
    host.Frames(c["frames"].get<int>(), dt);
}

void TimeStep(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    float dt = NumberAt(c, "dt", "dt");
    if (dt < 0) throw CommandError("dt: cannot be negative");
    host.SetTimeStep(dt);
}

void AdvanceCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "advance");
    float seconds = NumberAt(c, "advance", "advance");
    if (seconds > 0 && host.timeStep() <= 0) throw CommandError("advance: the time step is 0");
    host.Advance(seconds);
}

void Resize(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "resize");
    const Json& args = c["resize"];
    if (!args.is_object()) throw CommandError("resize: needs width and height");
    int w = static_cast<int>(NumberAt(args, "width", "resize"));
    int h = static_cast<int>(NumberAt(args, "height", "resize"));
    if (w <= 0 || h <= 0) throw CommandError("resize: the screen must have a size");
    host.engine().input().Resize(w, h);
}

void PointerCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "pointer");
    const Json& args = c["pointer"];
    if (!args.is_object() || !args.contains("phase") || !args["phase"].is_string())
        throw CommandError("pointer: needs a phase");
    static const std::map<std::string, PointerPhase> kPhases{
        {"down", PointerPhase::Down}, {"up", PointerPhase::Up}, {"drag", PointerPhase::Drag}};
    auto phase = kPhases.find(args["phase"].get<std::string>());
    if (phase == kPhases.end()) throw CommandError("pointer: phase must be down, up or drag");
    int id = args.contains("id") ? static_cast<int>(NumberAt(args, "id", "pointer")) : 0;
    host.Pointer(phase->second, id, NumberAt(args, "x", "pointer"), NumberAt(args, "y", "pointer"));
}

// The middle of the hit rectangle (130 x 162 from the top-left corner) of the card a tap
// names: {"pile": P}, "deck" or "stash".
Vec2 CardTapPoint(Engine& engine, const Json& target) {
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    std::string what = target.is_string() ? target.get<std::string>()
                       : target.is_object() && target.contains("pile")
                           ? "pile " + target["pile"].dump()
                           : target.dump();
    if (!board || !board->cards)
        throw CommandError("tap " + what + ": there is no board on screen");
    const Card* card = nullptr;
    if (target.is_string() && what == "deck") {
        if (board->deckCards.empty()) throw CommandError("tap deck: the deck is empty");
        card = board->deckCards.back();
    } else if (target.is_string() && what == "stash") {
        if (board->stashedCards.empty()) throw CommandError("tap stash: the stash is empty");
        card = board->stashedCards.back();
    } else if (target.is_object() && target.contains("pile") &&
               target["pile"].is_number_integer()) {
        int pile = target["pile"].get<int>();
        if (pile < 0 || pile >= static_cast<int>(board->cards->size()))
            throw CommandError("tap " + what + ": piles are 0 to 6");
        auto& list = (*board->cards)[static_cast<size_t>(pile)];
        if (list.empty()) throw CommandError("tap " + what + ": the pile is empty");
        card = list.back();
    } else {
        throw CommandError("tap: needs x and y, a pile, \"deck\" or \"stash\"");
    }
    return TapPoint(*card);
}

void Tap(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "tap");
    const Json& args = c["tap"];
    if (args.is_object() && args.contains("x")) {
        host.Tap(NumberAt(args, "x", "tap"), NumberAt(args, "y", "tap"));
        return;
    }
    host.TapWorld(CardTapPoint(host.engine(), args));
}

void Press(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "press");
    if (!c["press"].is_string()) throw CommandError("press: needs a control name");
    std::string name = c["press"].get<std::string>();
    Selectable* control = FindControl(host.engine(), name);
    if (!control) throw CommandError("press " + name + ": no such active control");
    host.TapWorld(Middle(control->gameObject()));
}

void SliderCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "slider");
    const Json& args = c["slider"];
    if (!args.is_object() || !args.contains("name") || !args["name"].is_string())
        throw CommandError("slider: needs a name and a value");
    std::string name = args["name"].get<std::string>();
    auto* slider = dynamic_cast<Slider*>(FindControl(host.engine(), name));
    if (!slider) throw CommandError("slider " + name + ": no such active slider");
    slider->SetValue(NumberAt(args, "value", "slider"));
}

void Open(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    OpenCommand(host, c);
}
void GameType(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    GameTypeCommand(host, c);
}

void KeyCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "key");
    if (!c["key"].is_string() || c["key"].get<std::string>().empty())
        throw CommandError("key: needs a key name");
    host.engine().input().Key(c["key"].get<std::string>());
}

// The services' callbacks go through the input seam like every other input.
bool BoolAt(const Json& c, const char* key) {
    if (!c[key].is_boolean()) throw CommandError(std::string(key) + ": needs true or false");
    return c[key].get<bool>();
}

void NeedLobby(Host& host, const char* name) {
    auto& tournament = host.engine().sdks().tournament;
    if (!tournament || !tournament->lobbyOpen())
        throw CommandError(std::string(name) + ": the lobby is not open");
}

void Privacy(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "privacy");
    host.engine().input().Feed(PrivacyStatus{BoolAt(c, "privacy")});
}

void Match(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "match");
    const Json& args = c["match"];
    if (!args.is_object()) throw CommandError("match: needs an object with \"random\"");
    MatchWillBegin match;
    match.random = NumberAt(args, "random", "match");
    if (!(match.random >= 0.f && match.random <= 1.f))
        throw CommandError("match: random must be from 0 to 1");
    if (args.contains("isCash")) {
        if (!args["isCash"].is_boolean()) throw CommandError("match: isCash must be true or false");
        match.isCash = args["isCash"].get<bool>();
    }
    if (args.contains("entryCash")) match.entryCash = NumberAt(args, "entryCash", "match");
    if (args.contains("player")) {
        if (!args["player"].is_number_unsigned())
            throw CommandError("match: player must be a whole number");
        match.player = args["player"].get<uint64_t>();
    }
    NeedLobby(host, "match");
    host.engine().input().Feed(match);
}

void ServiceExit(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "serviceExit");
    BoolAt(c, "serviceExit");
    NeedLobby(host, "serviceExit");
    host.engine().input().Feed(ServiceWillExit{});
}

void Online(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "online");
    host.engine().input().Feed(Connectivity{BoolAt(c, "online")});
}

void Version(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    std::string problem = VersionProblem(c);
    if (!problem.empty()) throw CommandError(problem);
    host.SetReplaying(true);
}

void DumpCommand(Host& host, const Json& c, const ScenarioOptions& options, std::ostream& out) {
    NeedLaunch(host, "dump");
    std::string label = c["dump"].is_string() ? c["dump"].get<std::string>() : c["dump"].dump();
    out << Dump(host, label).dump() << '\n';
    out.flush();
    if (options.onDump) options.onDump(host.engine(), label);
}

// In the order the command key is looked for: "frames" comes before "dt", which it may carry.
const std::vector<std::pair<std::string, Handler>>& Commands() {
    static const std::vector<std::pair<std::string, Handler>> kCommands{
        {"version", Version},
        {"settings", Settings},
        {"launch", Launch},
        {"frames", Frames},
        {"dt", TimeStep},
        {"advance", AdvanceCommand},
        {"tap", Tap},
        {"press", Press},
        {"slider", SliderCommand},
        {"pointer", PointerCommand},
        {"resize", Resize},
        {"key", KeyCommand},
        {"privacy", Privacy},
        {"match", Match},
        {"serviceExit", ServiceExit},
        {"online", Online},
        {"open", Open},
        {"gameType", GameType},
        {"dump", DumpCommand},
    };
    return kCommands;
}

struct Line {
    int number;
    std::string name;
    Json object;
};

// The pictures a recording's player saw: after each frame that followed a release, a key, a
// size change or a callback, and at the end.
class ReplayPictures {
  public:
    explicit ReplayPictures(std::function<void(Engine&, const std::string&)> shoot)
        : shoot_(std::move(shoot)) {}

    void After(Host& host, const Line& line) {
        if (!shoot_) return;
        if (IsRecordedInput(line.name)) {
            const Json& p = line.object["pointer"];
            seen_ |= !(p.is_object() && p.value("phase", "") != "up");
        } else if (line.name == "frames" && seen_ && host.launched()) {
            char label[32];
            std::snprintf(label, sizeof label, "frame-%06d", host.engine().frame());
            shoot_(host.engine(), label);
            seen_ = false;
        }
    }
    void Last(Host& host) {
        if (shoot_ && host.launched()) shoot_(host.engine(), "last");
    }

  private:
    std::function<void(Engine&, const std::string&)> shoot_;
    bool seen_ = false;
};

}  // namespace

Selectable* FindControl(Engine& engine, const std::string& name) {
    Selectable* found = nullptr;
    engine.ForEachActive([&](GameObject& o) {
        if (found || o.name() != name) return;
        for (auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                found = s;
                return;
            }
    });
    return found;
}

Vec2 Middle(const GameObject& o) {
    Rect r = o.rect().WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vec2 TapPoint(const Card& card) {
    const GameObject* area = card.gameObject().parent();
    Vec2 corner = card.gameObject().rect().LocalPosition().xy();
    Vec2 middle{corner.x + Constants::CARDWIDTH_LANDSCAPE * 0.5f,
                corner.y - Constants::CARDHEIGHT_LANDSCAPE * 0.5f};
    return area ? area->rect().LocalToWorld(middle) : middle;
}

std::string VersionProblem(const Json& line) {
    const Json& v = line["version"];
    if (!v.is_object() || !v.contains("rules") || !v["rules"].is_number_integer())
        return "version: needs the rules version as {\"rules\": N}";
    const int rules = v["rules"].get<int>();
    if (rules != kRulesVersion)
        return "the recording is of rules version " + std::to_string(rules) + "; this game (" +
               QUORVELL_VERSION + ") plays rules version " + std::to_string(kRulesVersion) +
               ", which would deal or score its inputs otherwise";
    return "";
}

bool IsRecordedInput(const std::string& name) {
    static const char* const kInputs[] = {"pointer", "resize",      "key",   "privacy",
                                          "match",   "serviceExit", "online"};
    for (const char* input : kInputs)
        if (name == input) return true;
    return false;
}

std::string CommandName(const Json& object) {
    if (!object.is_object()) return "";
    for (auto& [name, handler] : Commands())
        if (object.contains(name)) return name;
    return "";
}

void RunCommand(Host& host, const std::string& name, const Json& command,
                const ScenarioOptions& options, std::ostream& out) {
    for (auto& [n, handler] : Commands()) {
        if (n == name) {
            handler(host, command, options, out);
            return;
        }
    }
    throw CommandError("unknown command " + name);
}

int RunScenario(std::istream& input, const ScenarioOptions& options, std::ostream& out,
                std::ostream& err) {
    std::vector<Line> lines;
    std::string text;
    bool recording = false;
    for (int number = 1; std::getline(input, text); ++number) {
        size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        Json object = Json::parse(text, nullptr, false);
        std::string name = CommandName(object);
        if (object.is_discarded() || !object.is_object()) {
            err << "line " << number << ": not a JSON object\n";
            return 2;
        }
        if (name.empty()) {
            err << "line " << number << ": no known command in " << text.substr(first) << '\n';
            return 2;
        }
        if (name == "version") {
            std::string problem = VersionProblem(object);
            if (!problem.empty()) {
                err << "line " << number << ": " << problem << '\n';
                return 2;
            }
            recording = true;
        }
        lines.push_back({number, name, std::move(object)});
    }
    if (input.bad()) {
        err << "the scenario could not be read\n";
        return 2;
    }
    Host host(options.dataDir);
    if (!host.storeNotice().empty()) err << "quorvell: " << host.storeNotice() << '\n';
    ReplayPictures pictures(recording ? options.onDump : nullptr);
    for (auto& line : lines) {
        try {
            RunCommand(host, line.name, line.object, options, out);
            pictures.After(host, line);
        } catch (const std::exception& e) {
            err << "line " << line.number << ": " << e.what() << '\n';
            return 1;
        }
    }
    pictures.Last(host);
    return 0;
}

int RunScenarioFile(const std::string& path, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err) {
    std::ifstream file(path);
    if (!file) {
        err << "cannot read the scenario " << path << '\n';
        return 2;
    }
    return RunScenario(file, options, out, err);
}

}  // namespace quorvell::sim
