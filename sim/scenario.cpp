/*
 * Plays a scenario, one JSON command per line, on a Host. Run reads the lines twice through
 * CommandLines: first to check them, then to run them one by one, so a misspelt key on the last
 * line is refused before the game starts. RunCommand finds the handler in the Commands table, and
 * a handler refuses its arguments by throwing CommandError, which Run reports with the line
 * number. The status is 0 when played to the end, 1 when a command failed and 2 when the scenario
 * could not be read or was refused.
 */
#include "sim/scenario.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "board/board.h"
#include "hud/card.h"
#include "hud/layout_constants.h"
#include "platform/graphics.h"
#include "platform/host_limits.h"
#include "platform/line_reader.h"
#include "platform/safe_files.h"
#include "platform/sdk.h"
#include "platform/settings_store.h"
#include "sim/dump.h"
#include "sim/recorder.h"
#include "sim/screens_commands.h"

namespace quorvell::sim {
namespace {

using Handler = std::function<void(Host&, const Json&, const ScenarioOptions&, std::ostream&)>;

// Why the last write failed, as far as the system says.
std::string WriteFailure() {
    // errno means something here because Run sets it to 0 before each command; otherwise an old
    // error could be named as the reason.
    return errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "";
}

// A command's name as a literal: every frame line asks.
void NeedLaunch(Host& host, const char* name) {
    if (!host.launched())
        throw CommandError(std::string(name) + ": the game has not been launched");
}

// Inputs wait in the seam until the next frame: a file of nothing but inputs must not hold
// them all.
void NeedRoom(Host& host, const char* name) {
    if (host.engine().input().queued() >= kMaxInputsBeforeAFrame)
        throw CommandError(std::string(name) + ": more than " +
                           std::to_string(kMaxInputsBeforeAFrame) + " inputs before a frame");
}

// A float argument: finite and within what a float holds.
float NumberAt(const Json& object, const char* key, const std::string& what) {
    if (!object.contains(key) || !object[key].is_number())
        throw CommandError(what + ": needs a number \"" + key + "\"");
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The range is checked as a double before the cast, since converting a double beyond a float's
    // range is undefined.
    return static_cast<float>(NumberArg(object[key], what + ": " + key, -kLargest, kLargest));
}

int IntAt(const Json& object, const char* key, const std::string& what, int min, int max) {
    if (!object.contains(key)) throw CommandError(what + ": needs an integer \"" + key + "\"");
    return static_cast<int>(IntegerArg(object[key], what + ": " + key, min, max));
}

// A time step: what the window's loop may take, from 0 to kMaxFrameStep.
float StepAt(const Json& object, const char* key, const std::string& what) {
    if (!object.contains(key) || !object[key].is_number())
        throw CommandError(what + ": needs a number \"" + key + "\"");
    // The message uses what alone, so callers pass a text that already names the argument, such as
    // "frames: dt".
    return static_cast<float>(NumberArg(object[key], what, 0.0, kMaxFrameStep));
}

void CheckScreen(int width, int height, const std::string& what) {
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide)
        throw CommandError(what + ": the screen must be from 1 x 1 to " +
                           std::to_string(kMaxScreenSide) + " x " + std::to_string(kMaxScreenSide) +
                           " pixels");
}

// May come before the launch. Values are stored as they are read, so when a later key is refused
// the earlier ones are already set.
void Settings(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    const Json& values = c["settings"];
    if (!values.is_object()) throw CommandError("settings: needs an object of values");
    constexpr double kLargest = std::numeric_limits<float>::max();
    for (auto& [key, value] : values.items()) {
        const std::string what = "settings: " + Excerpt(key);
        // Integers are asked for before fractions, so 1 is stored as an int and 1.0 as a float.
        // True, false, null and nested values end in the refusal.
        if (value.is_number_integer())
            host.settings().SetInt(
                key, static_cast<int>(IntegerArg(value, what, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max())));
        else if (value.is_number_float())
            host.settings().SetFloat(
                key, static_cast<float>(NumberArg(value, what, -kLargest, kLargest)));
        else if (value.is_string())
            host.settings().SetString(key, value.get<std::string>());
        else
            throw CommandError(what + " is neither a number nor a string");
    }
    // Counts the whole store after the new values went in, including keys it held before, so
    // replacing existing keys does not use up room.
    if (values.size() > 0 && host.settings().All().size() > kMaxStoredSettings)
        throw CommandError("settings: more than " + std::to_string(kMaxStoredSettings) +
                           " keys stored");
}

// Reads the arguments into a fresh LaunchOptions and launches last, so a refused line starts no
// game. Fields left out keep the defaults of LaunchOptions.
void Launch(Host& host, const Json& c, const ScenarioOptions& options, std::ostream&) {
    if (host.launched()) throw CommandError("launch: the game is already running");
    const Json& args = c["launch"];
    if (!args.is_object()) throw CommandError("launch: needs an object");
    LaunchOptions o;
    auto intArg = [&](const char* key, int& field, int min, int max) {
        if (args.contains(key)) field = IntAt(args, key, "launch", min, max);
    };
    // This wide range only makes sure that the value fits an int and is at least 1; CheckScreen
    // then sets the real upper limit.
    constexpr int kAny = std::numeric_limits<int>::max();
    intArg("width", o.width, 1, kAny);
    intArg("height", o.height, 1, kAny);
    // -kAny - 1 is the smallest int, so a seed may be any int at all.
    intArg("seed", o.seed, -kAny - 1, kAny);
    intArg("language", o.language, 0, kAny);
    intArg("scene", o.scene, 0, 1);
    // The caller's language wins over the one in the file, so one scenario can be played in
    // several languages.
    if (options.language) o.language = *options.language;
    CheckScreen(o.width, o.height, "launch");
    if (args.contains("date")) {
        if (!args["date"].is_string()) throw CommandError("launch: date must be a string");
        o.date = LocalClock::Parse(args["date"].get<std::string>());
        if (!o.date) throw CommandError("launch: date is not ISO 8601 with an offset");
    }
    if (args.contains("reducedMotion")) {
        if (!args["reducedMotion"].is_boolean())
            throw CommandError("launch: reducedMotion must be true or false");
        o.reducedMotion = args["reducedMotion"].get<bool>();
    }
    host.Launch(o);
}

void Frames(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "frames");
    const int count = static_cast<int>(IntegerArg(c["frames"], "frames", 0, kMaxFramesPerCommand));
    std::optional<float> dt;
    // Left unset when the line has no dt, which is different from a step of 0: a given 0 is passed
    // on as it is.
    if (c.contains("dt")) dt = StepAt(c, "dt", "frames: dt");
    host.Frames(count, dt);
}

void TimeStep(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    // Sets the host's step for what follows, unlike the dt of a frames line, and needs no launched
    // game.
    host.SetTimeStep(StepAt(c, "dt", "dt"));
}

void AdvanceCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "advance");
    const double seconds = NumberArg(c["advance"], "advance", 0.0, 1e9);
    // Nothing to wait for is accepted even at a step of 0. For longer waits a zero step is
    // refused, as time would not move on however many frames ran.
    if (seconds == 0) return;
    if (host.timeStep() <= 0) throw CommandError("advance: the time step is 0");
    // Counted as the host's loop will run them, so that the bound is exact.
    if (Host::FramesToAdvance(seconds, host.timeStep()) > kMaxFramesPerCommand)
        throw CommandError("advance: " + Excerpt(c["advance"].dump()) + " s at a step of " +
                           FloatJson(host.timeStep()).dump() + " s is more than " +
                           std::to_string(kMaxFramesPerCommand) + " frames");
    host.Advance(seconds);
}

void Resize(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "resize");
    NeedRoom(host, "resize");
    const Json& args = c["resize"];
    if (!args.is_object()) throw CommandError("resize: needs width and height");
    constexpr int kAny = std::numeric_limits<int>::max();
    const int w = IntAt(args, "width", "resize", 1, kAny);
    const int h = IntAt(args, "height", "resize", 1, kAny);
    CheckScreen(w, h, "resize");
    host.engine().input().Resize(w, h);
}

void PointerCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "pointer");
    NeedRoom(host, "pointer");
    const Json& args = c["pointer"];
    if (!args.is_object() || !args.contains("phase") || !args["phase"].is_string())
        throw CommandError("pointer: needs a phase");
    // The same three words that the recorder's PhaseName writes.
    static const std::map<std::string, PointerPhase> kPhases{
        {"down", PointerPhase::Down}, {"up", PointerPhase::Up}, {"drag", PointerPhase::Drag}};
    auto phase = kPhases.find(args["phase"].get<std::string>());
    if (phase == kPhases.end()) throw CommandError("pointer: phase must be down, up or drag");
    // A line without an id means pointer 0, the one a single finger or mouse would use.
    const int id =
        args.contains("id") ? IntAt(args, "id", "pointer", 0, std::numeric_limits<int>::max()) : 0;
    host.Pointer(phase->second, id, NumberAt(args, "x", "pointer"), NumberAt(args, "y", "pointer"));
}

// The middle of the hit rectangle (130 x 162 from the top-left corner) of the card a tap
// names: {"pile": P}, "deck" or "stash".
Vec2 CardTapPoint(Engine& engine, const Json& target) {
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    // Serves both as the name in messages and as the word compared below: "deck" stays deck,
    // {"pile": 3} becomes pile 3, and anything else is shown as its JSON text.
    std::string what =
        Excerpt(target.is_string()                              ? target.get<std::string>()
                : target.is_object() && target.contains("pile") ? "pile " + target["pile"].dump()
                                                                : target.dump());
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
        // Piles are numbered from 0, so a board of 7 piles would take 0 to 6. The back of the list
        // is the uncovered card.
        const int last = static_cast<int>(board->cards->size()) - 1;
        const int pile = static_cast<int>(IntegerArg(target["pile"], "tap " + what, 0, last));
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
    // An object with x is a point in screen pixels and goes to Tap; any other target names a card,
    // whose point is in world coordinates and goes to TapWorld. If a line has both x and a pile, x
    // wins.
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
    if (!control) throw CommandError("press " + Excerpt(name) + ": no such active control");
    // Pressed by a tap in its middle, not by calling the control, so the press takes the path of a
    // player's tap.
    host.TapWorld(Middle(control->gameObject()));
}

void SliderCommand(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "slider");
    const Json& args = c["slider"];
    if (!args.is_object() || !args.contains("name") || !args["name"].is_string())
        throw CommandError("slider: needs a name and a value");
    std::string name = args["name"].get<std::string>();
    // dynamic_cast of a null pointer is null, so a missing control and one that is no slider are
    // refused alike.
    auto* slider = dynamic_cast<Slider*>(FindControl(host.engine(), name));
    if (!slider) throw CommandError("slider " + Excerpt(name) + ": no such active slider");
    // The value is set on the slider directly, with no pointer input in between.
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
    NeedRoom(host, "key");
    if (!c["key"].is_string() || c["key"].get<std::string>().empty())
        throw CommandError("key: needs a key name");
    host.engine().input().Key(c["key"].get<std::string>());
}

// The services' callbacks go through the input seam like every other input.
bool BoolAt(const Json& c, const char* key) {
    // The key must be present, since reading a missing key of a const object is undefined. The
    // handlers pass their own command key, which is how they were chosen.
    if (!c[key].is_boolean()) throw CommandError(std::string(key) + ": needs true or false");
    return c[key].get<bool>();
}

void Away(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "away");
    if (!BoolAt(c, "away")) throw CommandError("away: only true (the player went away)");
    host.engine().input().Feed(WentAway{});
}

// A match can begin and the service can exit only from an open lobby, so a scenario that gets this
// out of step is stopped at that line.
void NeedLobby(Host& host, const char* name) {
    auto& tournament = host.engine().sdks().tournament;
    if (!tournament || !tournament->lobbyOpen())
        throw CommandError(std::string(name) + ": the lobby is not open");
}

void Privacy(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "privacy");
    NeedRoom(host, "privacy");
    host.engine().input().Feed(PrivacyStatus{BoolAt(c, "privacy")});
}

void Match(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "match");
    NeedRoom(host, "match");
    const Json& args = c["match"];
    if (!args.is_object()) throw CommandError("match: needs an object with \"random\"");
    MatchWillBegin match;
    match.random = NumberAt(args, "random", "match");
    // Written as a negated range so that a NaN, which fails both comparisons, would be refused
    // too.
    if (!(match.random >= 0.f && match.random <= 1.f))
        throw CommandError("match: random must be from 0 to 1");
    if (args.contains("isCash")) {
        if (!args["isCash"].is_boolean()) throw CommandError("match: isCash must be true or false");
        match.isCash = args["isCash"].get<bool>();
    }
    if (args.contains("entryCash")) match.entryCash = NumberAt(args, "entryCash", "match");
    if (args.contains("player")) {
        // Negative numbers and fractions are not unsigned integers in the parsed JSON, so they are
        // refused here before the conversion.
        if (!args["player"].is_number_unsigned())
            throw CommandError("match: player must be a whole number");
        match.player = args["player"].get<uint64_t>();
    }
    // Comes after the arguments are read, so a malformed line is reported as such even when the
    // lobby is closed.
    NeedLobby(host, "match");
    host.engine().input().Feed(match);
}

void ServiceExit(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "serviceExit");
    NeedRoom(host, "serviceExit");
    BoolAt(c, "serviceExit");
    NeedLobby(host, "serviceExit");
    host.engine().input().Feed(ServiceWillExit{});
}

void Online(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    NeedLaunch(host, "online");
    NeedRoom(host, "online");
    host.engine().input().Feed(Connectivity{BoolAt(c, "online")});
}

void Version(Host& host, const Json& c, const ScenarioOptions&, std::ostream&) {
    // CommandLines checks this too, but RunCommand can also be called without it.
    std::string problem = VersionProblem(c);
    if (!problem.empty()) throw CommandError(problem);
    host.SetReplaying(true);
}

void DumpCommand(Host& host, const Json& c, const ScenarioOptions& options, std::ostream& out) {
    NeedLaunch(host, "dump");
    // A label that is no string is shown as its JSON text: 3 gives "3" and null gives "null".
    std::string label = c["dump"].is_string() ? c["dump"].get<std::string>() : c["dump"].dump();
    out << Dump(host, label).dump() << '\n';
    // Flushed at once so that a failed write is noticed at this dump, before the caller's onDump
    // is told of it.
    out.flush();
    if (!out) throw CommandError("dump: cannot write the output" + WriteFailure());
    if (options.onDump) options.onDump(host.engine(), label);
}

// In the order the command key is looked for: "frames" comes before "dt", which it may carry.
const std::vector<std::pair<std::string, Handler>>& Commands() {
    // CommandName takes the first entry the object contains: {"dt": 0.02, "frames": 1} is a frames
    // command whichever key is written first. IsCommand and RunCommand read the same table, so a
    // new command needs an entry here and nothing else to be known.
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
        {"away", Away},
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
            // Padded with zeros so that names sort in the order of the frames: frame 42 gives
            // frame-000042.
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
    // Set by an input worth a picture and cleared once the picture is taken, so several inputs
    // before one frames line make one picture.
    bool seen_ = false;
};

}  // namespace

Selectable* FindControl(Engine& engine, const std::string& name) {
    Selectable* found = nullptr;
    engine.ForEachActive([&](GameObject& o) {
        // The walk cannot be broken off, so after a find the remaining objects are passed over.
        // The first object of that name with an enabled control wins; one without a control does
        // not end the search.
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
    // In world coordinates: a rectangle at (10, 20) of 100 x 40 gives (60, 40).
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vec2 TapPoint(const Card& card) {
    const GameObject* area = card.gameObject().parent();
    // The card's position is its top-left corner within its parent, with y up, so half the height
    // is taken away: a corner at (200, -50) gives (265, -131) for a card of 130 x 162. The parent
    // then turns that point into world coordinates; without a parent it is one already.
    Vec2 corner = card.gameObject().rect().LocalPosition().xy();
    Vec2 middle{corner.x + LayoutConstants::CARDWIDTH_LANDSCAPE * 0.5f,
                corner.y - LayoutConstants::CARDHEIGHT_LANDSCAPE * 0.5f};
    return area ? area->rect().LocalToWorld(middle) : middle;
}

bool IsCommand(const std::string& key) {
    for (auto& [name, handler] : Commands())
        if (name == key) return true;
    return false;
}

// Gives the reason for refusing a recording, or an empty string when it may be played. The line
// must have a "version" key.
std::string VersionProblem(const Json& line) {
    const Json& v = line["version"];
    if (!v.is_object() || !v.contains("rules") || !v["rules"].is_number_integer())
        return "version: needs the rules version as {\"rules\": N}";
    const long long rules = v["rules"].get<long long>();
    if (rules != kRulesVersion)
        return "the recording is of rules version " + std::to_string(rules) + "; this game (" +
               QUORVELL_VERSION + ") plays rules version " + std::to_string(kRulesVersion) +
               ", which would deal or score its inputs otherwise";
    return "";
}

// The keys InputLine writes, one for each kind of input; a new kind belongs here as well, or its
// effect gets no picture in a replay.
bool IsRecordedInput(const std::string& name) {
    static const char* const kInputs[] = {"pointer", "resize", "key",         "away",
                                          "privacy", "match",  "serviceExit", "online"};
    for (const char* input : kInputs)
        if (name == input) return true;
    return false;
}

// An empty string stands for no command, whether the value is no object or has no known key.
std::string CommandName(const Json& object) {
    if (!object.is_object()) return "";
    for (auto& [name, handler] : Commands())
        if (object.contains(name)) return name;
    return "";
}

void RunCommand(Host& host, const std::string& name, const Json& command,
                const ScenarioOptions& options, std::ostream& out) {
    // What a command does between frames is done in this host's game.
    std::optional<Engine::Scope> scope;
    // Before the launch there is no engine to enter, so the launch command itself runs without a
    // scope.
    if (host.launched()) scope.emplace(host.engine());
    for (auto& [n, handler] : Commands()) {
        if (n == name) {
            handler(host, command, options, out);
            return;
        }
    }
    throw CommandError("unknown command " + name);
}

namespace {

// Keys a command object may carry besides its command key.
bool IsExtraKeyOf(const std::string& command, const std::string& key) {
    return command == "frames" && key == "dt";
}

}  // namespace

// Gives the line's one command, or an empty string with the reason in why; on success why is left
// as it was. {"frames": 1, "dt": 0.02} passes as frames, while {"dt": 0.02, "tap": "deck"} is
// refused for having two commands.
std::string CheckCommandKeys(const Json& object, std::string& why) {
    std::vector<std::string> commands;
    std::string unknown;
    for (auto& [key, value] : object.items()) {
        if (IsCommand(key))
            commands.push_back(key);
        else if (unknown.empty())
            unknown = key;
    }
    // "dt" is a command of its own, and frames' step when it comes with "frames": what is
    // left over is named, not the pair.
    std::vector<std::string> extras;
    for (const std::string& command : commands)
        for (const std::string& key : commands)
            if (IsExtraKeyOf(command, key)) extras.push_back(key);
    // Removed only after all pairs were compared, so the result does not depend on the order of
    // the keys.
    std::erase_if(commands, [&](const std::string& key) {
        return std::find(extras.begin(), extras.end(), key) != extras.end();
    });
    if (commands.empty()) {
        why = "no known command";
    } else if (commands.size() > 1) {
        why = "more than one command (" + Excerpt(commands[0], 20) + ", " +
              Excerpt(commands[1], 20) + ")";
    } else if (!unknown.empty()) {
        // An unknown key is refused, not passed over, so that a misspelt argument cannot quietly
        // leave a default in place.
        why = commands[0] + ": unknown key \"" + Excerpt(unknown, 20) + "\"";
    } else {
        return commands[0];
    }
    return "";
}

namespace {

void Report(std::ostream& err, int number, const std::string& why, const std::string& text) {
    err << "quorvell: line " << number << ": " << why;
    if (!text.empty()) err << ": " << Excerpt(text);
    err << '\n';
}

// Why the last read failed, as far as the system says.
std::string ReadFailure() {
    return errno != 0 ? std::string(": ") + std::strerror(errno) : "";
}

// The command lines of a scenario, one at a time: blank lines and comments skipped, each line
// parsed and its command keys checked. A line refused is reported on err, and ends the
// reading with status 2.
class CommandLines {
  public:
    // `name`: the scenario as messages name it ("" for none). Lines only checked (`check`)
    // are not all parsed into line.object: a frame line is known by its shape.
    CommandLines(LineReader::Source source, std::string name, std::ostream& err,
                 bool check = false)
        : reader_(std::move(source), kMaxLineBytes), name_(std::move(name)), err_(err),
          check_(check) {}

    // The next command line into line; false at the end or at a refusal (status() says).
    bool Next(Line& line) {
        std::string text;
        bool tooLong = false;
        while (reader_.Next(text, tooLong)) {
            // Blank lines and comments are counted too, so that messages give the line number an
            // editor shows.
            const int number = ++number_;
            if (tooLong) {
                Report(err_, number, "longer than " + std::to_string(kMaxLineBytes) + " bytes",
                       text);
                return Refuse();
            }
            // The carriage return is among the blanks, so an empty line of a file with Windows
            // line ends is skipped as well.
            const size_t first = text.find_first_not_of(" \t\r");
            if (first == std::string::npos || text[first] == '#') continue;
            // A recording has a line for each frame, so knowing them by shape spares the check a
            // great deal of parsing. The object stays null, and the checking loop does not look at
            // it.
            if (check_ && IsFrameLine(text)) {
                line = {number, "frames", Json()};
                return true;
            }
            std::string why;
            std::optional<Json> object = ParseLine(text, why);
            // An empty why means no objection so far: each test runs only if the ones before it
            // passed, so the object is read only once it is known to be one. This rests on
            // ParseLine giving a reason whenever it gives no object.
            if (object && !object->is_object()) why = "not a JSON object";
            std::string name = why.empty() ? CheckCommandKeys(*object, why) : "";
            if (!why.empty()) {
                Report(err_, number, why, text.substr(first));
                return Refuse();
            }
            if (name == "version") {
                const std::string problem = VersionProblem(*object);
                if (!problem.empty()) {
                    Report(err_, number, Excerpt(problem, 300), "");
                    return Refuse();
                }
                recording_ = true;
            }
            line = {number, std::move(name), std::move(*object)};
            return true;
        }
        // The reader stops in the same way at the end and at a read error, so the two must be told
        // apart here; otherwise a file cut short by an error would pass as complete.
        if (reader_.failed()) {
            err_ << "quorvell: cannot read the scenario" << (name_.empty() ? "" : " " + name_)
                 << ReadFailure();
            if (number_ > 0) err_ << " (after line " << number_ << ")";
            err_ << '\n';
            return Refuse();
        }
        return false;
    }

    int status() const { return status_; }
    // Whether the file is a recording made by the app (it has a version line).
    bool recording() const { return recording_; }

  private:
    // Returns false so that Next can hand the refusal straight on; status() then tells it from a
    // normal end.
    bool Refuse() {
        status_ = 2;
        return false;
    }

    LineReader reader_;
    std::string name_;
    std::ostream& err_;
    bool check_;
    int number_ = 0, status_ = 0;
    bool recording_ = false;
};

// A scenario's bytes from the start, as often as asked: every line is checked before any
// runs, then the lines are read again and run one by one, so that nothing but the line at
// hand is held, whatever the file's length.
struct ScenarioBytes {
    std::function<LineReader::Source()> fromStart;  // empty Source: cannot go back
    std::string name;                               // for messages
};

int Run(const ScenarioBytes& bytes, const ScenarioOptions& options, std::ostream& out,
        std::ostream& err) {
    bool recording = false;
    {
        // The block ends the first reader before the source is taken from the start again, as both
        // read the same underlying input.
        CommandLines check(bytes.fromStart(), bytes.name, err, /*check=*/true);
        // The loop has no body: reading the lines is the check.
        for (Line line; check.Next(line);) {
        }
        if (check.status() != 0) return check.status();
        recording = check.recording();
    }
    LineReader::Source again = bytes.fromStart();
    if (!again) {
        err << "quorvell: cannot read the scenario again from its start" << ReadFailure() << '\n';
        return 2;
    }
    // Made only after the whole scenario has passed, so a refused file does not open the data
    // directory.
    Host host(options.dataDir);
    if (!host.storeNotice().empty()) err << "quorvell: " << host.storeNotice() << '\n';
    // Only a recording gets pictures by itself; a written scenario takes them through its dump
    // lines.
    ReplayPictures pictures(recording ? options.onDump : nullptr);
    CommandLines lines(std::move(again), bytes.name, err);
    for (Line line; lines.Next(line);) {
        try {
            errno = 0;
            RunCommand(host, line.name, line.object, options, out);
            // Inside the try, so an error while taking a picture is reported with its line as
            // well.
            pictures.After(host, line);
        } catch (const std::exception& e) {
            Report(err, line.number, Excerpt(e.what(), 300), "");
            return 1;
        }
    }
    // The file changed between the readings.
    if (lines.status() != 0) return lines.status();
    pictures.Last(host);
    return 0;
}

}  // namespace

int RunScenario(std::istream& input, const ScenarioOptions& options, std::ostream& out,
                std::ostream& err) {
    ScenarioBytes bytes;
    bool first = true;
    // The lambda holds the stream and first by reference, which is sound because Run is done with
    // it before this function returns.
    bytes.fromStart = [&]() -> LineReader::Source {
        if (!first) {
            // The first reading leaves the stream at its end, so its state is cleared before going
            // back. An input that cannot seek, such as a pipe, gives an empty source, and Run ends
            // with status 2 after the check.
            input.clear();
            if (input.rdbuf() == nullptr ||
                input.rdbuf()->pubseekpos(0, std::ios::in) != std::streampos(0))
                return nullptr;
        }
        first = false;
        return LineReader::FromStream(input);
    };
    return Run(bytes, options, out, err);
}

int RunScenarioFile(const std::string& path, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err) {
    std::string error;
    std::optional<ReadableFile> file = OpenFileToRead(path, /*followLink=*/true, error);
    if (!file) {
        // "cannot read PATH: reason", with the path as a message may show it.
        const size_t reason = error.rfind(": ");
        err << "quorvell: cannot read the scenario " << Excerpt(path, 300)
            << (reason == std::string::npos ? "" : error.substr(reason)) << '\n';
        return 2;
    }
    ScenarioBytes bytes;
    bytes.name = Excerpt(path, 300);
    bool first = true;
    bytes.fromStart = [&]() -> LineReader::Source {
        // Goes back in the file that is already open instead of opening the path again, so both
        // readings are of the same file even if the path is given to another in between.
        if (!first && !file->Rewind()) return nullptr;
        first = false;
        return LineReader::FromFile(*file);
    };
    return Run(bytes, options, out, err);
}

}  // namespace quorvell::sim
