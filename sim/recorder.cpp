/*
 * Turns play into scenario lines. Begin writes what comes before the first frame, Attach makes the
 * recorder an observer of the engine's input seam, and from then on inputs, frames and new reports
 * are written in the order they come; Finish detaches and closes. InputLine is the counterpart of
 * the command handlers in the scenario player: a key or phase name changed on one side must change
 * on the other.
 */
#include "sim/recorder.h"

#include <ostream>

#include "platform/engine.h"
#include "platform/local_services.h"
#include "platform/local_services.h"
#include "platform/sdk.h"

namespace quorvell::sim {
namespace {

const char* PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Up:
            return "up";
        case PointerPhase::Drag:
            return "drag";
    }
    // Reached only by a value outside the enumeration.
    return "down";
}

Json MatchLine(const MatchWillBegin& m) {
    Json args = Json::object();
    args["random"] = ExactFloat(m.random);
    // Unset fields are left out rather than written with a default, so the replayed match has them
    // unset too.
    if (m.isCash) args["isCash"] = *m.isCash;
    if (m.entryCash) args["entryCash"] = ExactFloat(*m.entryCash);
    if (m.player) args["player"] = *m.player;
    return {{"match", std::move(args)}};
}

}  // namespace

RecordedDate RecordableDate(const LocalClock& clock) {
    RecordedDate date;
    date.text = clock.At(0).RoundTrip();
    // The text may hold less than the clock does, so the clock is read back from it; the given
    // clock serves only if the text cannot be parsed.
    date.clock = LocalClock::Parse(date.text).value_or(clock);
    return date;
}

Json ExactFloat(float value) {
    // The float's exact value as a double: its shortest text reads back to that double, and
    // the double to the same float, with no second rounding.
    return double(value);
}

Json InputLine(const Input& input) {
    if (auto* p = std::get_if<ScreenPointer>(&input))
        return {{"pointer",
                 {{"phase", PhaseName(p->phase)},
                  {"id", p->id},
                  {"x", ExactFloat(p->x)},
                  {"y", ExactFloat(p->y)}}}};
    if (auto* k = std::get_if<KeyPress>(&input)) return {{"key", k->key}};
    if (std::holds_alternative<WentAway>(input)) return {{"away", true}};
    if (auto* r = std::get_if<ScreenResize>(&input))
        return {{"resize", {{"width", r->width}, {"height", r->height}}}};
    if (auto* privacy = std::get_if<PrivacyStatus>(&input)) return {{"privacy", privacy->accepted}};
    if (auto* m = std::get_if<MatchWillBegin>(&input)) return MatchLine(*m);
    if (std::holds_alternative<ServiceWillExit>(input)) return {{"serviceExit", true}};
    // Connectivity is what remains once the kinds above are ruled out. A new kind of input needs
    // its own case, or std::get throws here.
    return {{"online", std::get<Connectivity>(input).online}};
}

Recorder::Recorder(std::ostream& out) : out_(out) {}

Recorder::~Recorder() {
    Finish();
}

void Recorder::Begin(const SettingsStore& settings, const LaunchOptions& launch,
                     const std::string& dateText) {
    // The rules number is what VersionProblem compares before a replay.
    Json version = {{"version", {{"rules", kRulesVersion}, {"app", QUORVELL_VERSION}}}};
    Write(version.dump());
    Json values = Json::object();
    for (auto& [key, value] : settings.All()) values[key] = SettingJson(value);
    if (!values.empty()) Write(Json{{"settings", values}}.dump());
    Json args = {{"width", launch.width},       {"height", launch.height}, {"seed", launch.seed},
                 {"language", launch.language}, {"date", dateText},        {"scene", launch.scene}};
    if (launch.reducedMotion) args["reducedMotion"] = true;
    Write(Json{{"launch", args}}.dump());
}

void Recorder::Attach(Engine& engine) {
    engine_ = &engine;
    engine.input().AddObserver(this);
}

// The flag makes a second call, such as the destructor's after an explicit one, do nothing. The
// last reports are written while engine_ is still set, since WriteNewReports reads through it.
// Without Attach only the end line is written.
void Recorder::Finish() {
    if (finished_) return;
    finished_ = true;
    if (engine_) {
        WriteNewReports();
        engine_->input().RemoveObserver(this);
        engine_ = nullptr;
    }
    Write("# end " + std::to_string(frames_) + " frames");
}

void Recorder::OnInput(const Input& input) {
    Write(InputLine(input).dump());
}

void Recorder::OnFrame(float deltaTime) {
    // Steps may differ from frame to frame, so frames are not gathered into one line with a count.
    ++frames_;
    Write(Json{{"frames", 1}, {"dt", ExactFloat(deltaTime)}}.dump());
}

void Recorder::AfterFrame() {
    WriteNewReports();
}

void Recorder::WriteNewReports() {
    auto tournament = engine_->sdks().localTournament();
    if (!tournament) return;
    const std::vector<int>& reports = tournament->reports();
    // reportsWritten_ is the index of the first report not yet written: with 3 reports and 1
    // written, this writes the second and third.
    for (; reportsWritten_ < reports.size(); ++reportsWritten_)
        Write("# reported " + std::to_string(reports[reportsWritten_]));
}

void Recorder::Write(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

}  // namespace quorvell::sim
