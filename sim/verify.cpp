/*
 * Replays a recording into an in-memory game and judges it by the scores the replay reports.
 * VerifyLines reads one line at a time and hands it to a single Verification, whose Take sends it
 * to Frame, Comment or Command, and Command passes it on by stage. Version, settings, launch and
 * input lines are decoded, written out again and compared as text before Run feeds them to the
 * host, so another spelling of the same value is refused. Frame advances the game and collects new
 * reports, which a claim line after it is later compared with. The first refusal ends the work;
 * Verdict is built only after Finish accepts the ending.
 */
#include "sim/verify.h"

#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "flow/interrupted_match.h"
#include "platform/host_limits.h"
#include "platform/line_reader.h"
#include "platform/local_services.h"
#include "platform/safe_files.h"
#include "platform/sdk.h"
#include "sim/json_util.h"
#include "sim/recorder.h"
#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

// The text before the step in a frame line; Take matches it byte for byte, so a frame line with
// one extra space is not taken as a frame.
constexpr std::string_view kFrameHead = "{\"frames\":1,\"dt\":";
// The trailing space belongs to the prefix here and in kEndHead, so what follows it must start
// with the number itself: Decimal accepts no leading blank.
constexpr std::string_view kClaimHead = "# reported ";
constexpr std::string_view kEndHead = "# end ";
constexpr size_t kMaxAppVersion = 64;
// A settings line holds a key for each setting the game stores (a few dozen); counted with
// the line's own keys.
constexpr int kMaxKeysInALine = 1000;
// A step shorter than this is no time passing: a loop that draws its frames never runs one in
// a tenth of a millisecond, let alone many in a row.
constexpr float kNoTimeStep = 1e-4f;

// Why a recording is turned down. The status becomes the return value of the whole verification,
// and the reason goes into both the verdict and the error message.
struct Refusal {
    int status;
    std::string reason;
};

// Returns an optional so that a checking method can return it directly; throughout Verification an
// empty optional means the line was accepted.
std::optional<Refusal> Refuse(int status, int line, const std::string& reason) {
    return Refusal{status, "line " + std::to_string(line) + ": " + reason};
}

// A decimal integer written as the recorder writes one (no sign but '-', no leading zero).
std::optional<long long> Decimal(std::string_view text) {
    // The largest long long, 9223372036854775807, has 19 digits. A longer text is dropped here,
    // and a 19-digit one that is still too large makes from_chars report an error below.
    if (text.empty() || text.size() > 19) return std::nullopt;
    const bool negative = text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Leaves one spelling for each number: "007", "-0" and a lone "-" are all refused, while "0"
    // and "-7" pass.
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1) || (negative && digits == "0"))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" gives 12 without an error;
    // only the end pointer shows that something was left over.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A float the line holds as its exact value (the recorder writes every float so).
std::optional<float> ExactFloatOf(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    const auto f = static_cast<float>(d);
    // The round trip through float shows whether anything was lost: 0.5 comes back unchanged,
    // while the double 0.1 comes back as about 0.1000000015 and is refused.
    if (!std::isfinite(d) || static_cast<double>(f) != d) return std::nullopt;
    return f;
}

// The input a recorded line feeds, as the recorder would have seen it; nothing when a value
// is not of the type the recorder writes.
std::optional<Input> DecodeInput(const std::string& name, const Json& line) {
    // The caller must have found the key already: on a const Json, indexing a missing key is not
    // allowed.
    const Json& a = line[name];
    if (name == "pointer") {
        if (!a.is_object() || !a.contains("phase") || !a["phase"].is_string() ||
            !a.contains("id") || !a["id"].is_number_integer() || !a.contains("x") ||
            !a.contains("y"))
            return std::nullopt;
        const std::string phase = a["phase"].get<std::string>();
        ScreenPointer p;
        // Any word other than "up" or "drag" becomes Down here. RecordedInput compares the
        // rewritten input with the line's text, and that is where an unknown phase is caught.
        p.phase = phase == "up" ? PointerPhase::Up : phase == "drag" ? PointerPhase::Drag
                                                                     : PointerPhase::Down;
        const auto x = ExactFloatOf(a["x"]), y = ExactFloatOf(a["y"]);
        const long long id = a["id"].get<long long>();
        // An unsigned id too large for long long turns negative in the conversion above, so the
        // test for id < 0 covers it as well as the plainly negative ones.
        if (!x || !y || id < 0 || id > std::numeric_limits<int>::max()) return std::nullopt;
        p.id = int(id), p.x = *x, p.y = *y;
        return p;
    }
    if (name == "key") {
        if (!a.is_string()) return std::nullopt;
        return KeyPress{a.get<std::string>()};
    }
    if (name == "away") {
        if (a != true) return std::nullopt;
        return WentAway{};
    }
    if (name == "resize") {
        if (!a.is_object() || !a.contains("width") || !a.contains("height") ||
            !a["width"].is_number_integer() || !a["height"].is_number_integer())
            return std::nullopt;
        const long long w = a["width"].get<long long>(), h = a["height"].get<long long>();
        if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return std::nullopt;
        return ScreenResize{int(w), int(h)};
    }
    if (name == "privacy" || name == "online" || name == "serviceExit") {
        if (!a.is_boolean()) return std::nullopt;
        if (name == "privacy") return PrivacyStatus{a.get<bool>()};
        if (name == "online") return Connectivity{a.get<bool>()};
        // The boolean is checked for its type but not kept, since ServiceWillExit is built without
        // a value; the text comparison in RecordedInput decides which value is acceptable.
        return ServiceWillExit{};
    }
    if (name == "match") {
        // Only the random value is required. The other fields may be absent, but one that is
        // present with a wrong type refuses the whole input instead of counting as absent.
        if (!a.is_object() || !a.contains("random")) return std::nullopt;
        MatchWillBegin m;
        const auto random = ExactFloatOf(a["random"]);
        if (!random) return std::nullopt;
        m.random = *random;
        if (a.contains("isCash")) {
            if (!a["isCash"].is_boolean()) return std::nullopt;
            m.isCash = a["isCash"].get<bool>();
        }
        if (a.contains("entryCash")) {
            m.entryCash = ExactFloatOf(a["entryCash"]);
            if (!m.entryCash) return std::nullopt;
        }
        if (a.contains("player")) {
            if (!a["player"].is_number_unsigned()) return std::nullopt;
            // Read as uint64_t and not through long long, so ids in the upper half of the unsigned
            // range keep their value.
            m.player = a["player"].get<uint64_t>();
        }
        return m;
    }
    return std::nullopt;
}

// A settings line's values with the types the store gives them.
std::optional<Json> CanonicalSettings(const Json& values) {
    if (!values.is_object()) return std::nullopt;
    // Keys come in order and once each: appended, not looked up (that would be quadratic).
    Json out = Json::object();
    Json::object_t& fields = out.get_ref<Json::object_t&>();
    fields.reserve(values.size());
    for (auto& [key, value] : values.items()) {
        if (value.is_number_integer()) {
            // The lower bound is tested only for numbers stored as signed; an unsigned one cannot
            // be below it, and a very large one would look negative after the conversion.
            if (!value.is_number_unsigned() && value.get<long long>() < std::numeric_limits<int>::min())
                return std::nullopt;
            // The second test is for unsigned values beyond long long: 18446744073709551615
            // converts to -1, which passes the first comparison, and only the unsigned comparison
            // refuses it.
            if (value.get<long long>() > std::numeric_limits<int>::max() ||
                (value.is_number_unsigned() &&
                 value.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max())))
                return std::nullopt;
            fields.emplace_back(key, SettingJson(int(value.get<long long>())));
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // Must come before the cast to float below, because converting a double outside
            // float's range is undefined behaviour in C++.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                return std::nullopt;
            fields.emplace_back(key, SettingJson(float(d)));
        } else if (value.is_string()) {
            fields.emplace_back(key, value);
        } else {
            return std::nullopt;
        }
    }
    return Json{{"settings", std::move(out)}};
}

// Rebuilds the launch from the known fields in one fixed order. An extra key or another order is
// therefore not reported here but makes the rebuilt text differ from the line, which Setup
// refuses.
std::optional<Json> CanonicalLaunch(const Json& a) {
    for (const char* key : {"width", "height", "seed", "language", "scene"})
        if (!a.is_object() || !a.contains(key) || !a[key].is_number_integer()) return std::nullopt;
    if (!a.contains("date") || !a["date"].is_string()) return std::nullopt;
    Json args = {{"width", a["width"]},       {"height", a["height"]}, {"seed", a["seed"]},
                 {"language", a["language"]}, {"date", a["date"]},     {"scene", a["scene"]}};
    // Written only when the device asked for it.
    if (a.contains("reducedMotion")) {
        // The key may only be true: a launch without reduced motion leaves it out, so an explicit
        // false is refused.
        if (a["reducedMotion"] != true) return std::nullopt;
        args["reducedMotion"] = true;
    }
    return Json{{"launch", std::move(args)}};
}

// Keeps a missing score apart from a score of 0 in the verdict.
Json NullOr(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json Ints(const std::vector<int>& values) {
    Json out = Json::array();
    for (int v : values) out.push_back(v);
    return out;
}

// A match as the recording began it, and the scores claimed and replayed for it.
struct MatchRecord {
    // The line the match began at, or the settings line for a carried match; named when a second
    // claim arrives for it.
    int line = 0;
    MatchWillBegin begun;
    // Empty until a claim line or a report fills them. Two empty values compare equal, so a match
    // left without a report or a claim does not count as a difference.
    std::optional<int> claimed, replayed;
    // Begun in an earlier run and left before its report: the game reports the score it kept
    // (in the settings this file starts with) at its start.
    bool carried = false;
};

// The match an earlier run was left in, as the settings carry it; none when they carry none
// the game would report.
std::optional<MatchRecord> CarriedMatch(int line, const Json& settings) {
    const auto kept = settings.find(interrupted_match::kKey);
    // An empty string counts as no kept match, just like a missing key or a value that is not a
    // string.
    if (kept == settings.end() || !kept->is_string() || kept->get<std::string>().empty())
        return std::nullopt;
    MatchRecord match;
    match.line = line;
    match.carried = true;
    const auto open = settings.find(LocalTournamentService::kOpenMatchKey);
    if (open != settings.end() && open->is_string()) {
        // The setting is a string that itself holds JSON. With exceptions turned off, malformed
        // text gives a discarded value, which is not an object, so the match is still returned
        // with its random value at the default.
        const nlohmann::json j = nlohmann::json::parse(open->get<std::string>(), nullptr, false);
        if (j.is_object() && j.contains("random") && j["random"].is_number())
            match.begun.random = j["random"].get<float>();
    }
    return match;
}

// One recording, checked and replayed a line at a time.
class Verification {
  public:
    explicit Verification(const VerifyOptions& options) : options_(options) {}

    std::optional<Refusal> Take(int number, const std::string& text);
    // After the last line: whether the recording was whole.
    std::optional<Refusal> Finish(bool lastLineEnded);
    bool matched() const;
    Json Verdict();

  private:
    // Moves forward only, one stage at a time: the version line leads to Setup, the launch to Body
    // and the end line to Ended. The settings line leaves the stage as it is.
    enum class Stage { Version, Setup, Body, Ended };

    std::optional<Refusal> Comment(int number, const std::string& text);
    std::optional<Refusal> Command(int number, const std::string& text);
    std::optional<Refusal> Version(int number, const std::string& text, const Json& line);
    std::optional<Refusal> Setup(int number, const std::string& text, const std::string& name,
                                 const Json& line);
    std::optional<Refusal> Frame(int number, std::string_view step);
    std::optional<Refusal> RecordedInput(int number, const std::string& text,
                                         const std::string& name, const Json& line);
    std::optional<Refusal> Run(int number, const std::string& name, const Json& line);
    void CollectReports();

    VerifyOptions options_;
    Host host_;  // settings in memory: only the recorded ones
    // Takes what RunCommand prints, so that nothing from the replay mixes with the verdict line on
    // out.
    std::ostringstream discarded_;
    Stage stage_ = Stage::Version;
    bool sawSettings_ = false;
    bool afterFrame_ = false;  // the last line was a frame or a claim after one
    std::string app_;
    std::string lastStep_;  // the last step's text, checked once for as long as it repeats
    float lastDt_ = 0;
    long frames_ = 0, inputs_ = 0;
    int inputsThisFrame_ = 0, zeroRun_ = 0;
    std::vector<MatchRecord> matches_;
    // Flat lists of all claims and all reports in order, kept beside matches_ because a
    // MatchRecord holds just the first report; a further one, or one made with no match begun,
    // shows only here.
    std::vector<int> claimed_, reports_;
};

std::optional<Refusal> Verification::Take(int number, const std::string& text) {
    if (stage_ == Stage::Ended) return Refuse(2, number, "more after the end line");
    // Recognises a frame by its text, without a JSON parse, as frames make up the bulk of a long
    // recording. For {"frames":1,"dt":0.5} the step is the "0.5" between the prefix and the
    // closing brace. Returning from here also skips the reset of afterFrame_ below, which Frame
    // has just set.
    if (stage_ == Stage::Body && text.starts_with(kFrameHead) && text.ends_with('}')) {
        const std::string_view step = std::string_view(text).substr(
            kFrameHead.size(), text.size() - kFrameHead.size() - 1);
        // Anything but a number there is some other line, read as such.
        if (step == lastStep_ || JsonNumber(step)) return Frame(number, step);
    }
    // Must stay ahead of the tests below, which read the last and the first character of the text.
    if (text.empty()) return Refuse(1, number, "an empty line, which the recorder never writes");
    if (text.back() == '\r')
        return Refuse(1, number,
                      "a carriage return at the end of the line: the recorder ends its lines "
                      "with a newline alone");
    // Returns before afterFrame_ is cleared, so a claim leaves it as it was; any line that goes
    // through Command clears it.
    if (text[0] == '#') return Comment(number, text);
    const std::optional<Refusal> refused = Command(number, text);
    afterFrame_ = false;
    return refused;
}

std::optional<Refusal> Verification::Comment(int number, const std::string& text) {
    if (stage_ == Stage::Body && text.starts_with(kClaimHead)) {
        const std::optional<long long> score = Decimal(std::string_view(text).substr(kClaimHead.size()));
        if (!score || *score < std::numeric_limits<int>::min() ||
            *score > std::numeric_limits<int>::max())
            return Refuse(1, number,
                          "a claimed score must be a whole number from -2147483648 to "
                          "2147483647, written as the recorder writes it");
        if (!afterFrame_)
            return Refuse(1, number,
                          "a claimed score where the recorder never writes one: it comes right "
                          "after the frame that reported it");
        if (matches_.empty()) return Refuse(1, number, "a claimed score before any match began");
        // A claim belongs to the match begun last. An earlier match that got no claim can no
        // longer receive one.
        MatchRecord& match = matches_.back();
        if (match.claimed)
            return Refuse(1, number,
                          "a second claimed score for the match begun at line " +
                              std::to_string(match.line));
        match.claimed = int(*score);
        claimed_.push_back(int(*score));
        return std::nullopt;
    }
    if (stage_ == Stage::Body && text.starts_with(kEndHead) && text.ends_with(" frames")) {
        // sizeof " frames" is 8 because it counts the terminating zero, hence the + 1. In "# end 3
        // frames" that is 14 - 6 - 8 + 1 = 1 character, "3". In "# end frames" the unsigned length
        // wraps to the largest size, substr takes all that is left, "frames", and Decimal refuses
        // it.
        const std::optional<long long> count = Decimal(std::string_view(text).substr(
            kEndHead.size(), text.size() - kEndHead.size() - sizeof " frames" + 1));
        if (!count)
            return Refuse(2, number, "the end line must count the frames: # end N frames");
        // Finds frame lines that were lost or added between the start and an intact end line,
        // which no single line would show.
        if (*count != frames_)
            return Refuse(2, number,
                          "the recording is damaged: its end line counts " +
                              std::to_string(*count) + " frames, it holds " +
                              std::to_string(frames_));
        stage_ = Stage::Ended;
        return std::nullopt;
    }
    return Refuse(1, number, "a comment the recorder never writes here");
}

// What the recorder never writes and costs most to parse, found before parsing: an array,
// nesting deeper than a launch's, or more keys than a settings line of the game's holds.
std::string ShapeProblem(std::string_view text) {
    int depth = 0, keys = 0;
    std::string problem;
    VisitOutsideStrings(text, [&](char c) {
        if (c == '[')
            problem = "an array, which the recorder never writes";
        else if (c == '{' && ++depth > 2)
            problem = "objects nested deeper than the recorder writes them";
        else if (c == '}')
            --depth;
        else if (c == ':' && ++keys > kMaxKeysInALine)
            problem = "more than " + std::to_string(kMaxKeysInALine) + " keys in one line";
        // Ends the scan at the first problem, so a long hostile line costs no more than the part
        // before it.
        return problem.empty();
    });
    return problem;
}

// The order matters: the shape is tested on raw text before anything is parsed, then the parse,
// then the keys, and only then whether this stage allows the command. Text that is not a JSON
// object gives status 2, as damage; well-formed JSON that does not belong gives status 1.
std::optional<Refusal> Verification::Command(int number, const std::string& text) {
    if (const std::string problem = ShapeProblem(text); !problem.empty())
        return Refuse(1, number, problem);
    std::string why;
    std::optional<Json> parsed = ParseLine(text, why);
    if (!parsed) return Refuse(2, number, why + ": the recording is cut or damaged");
    if (!parsed->is_object())
        return Refuse(2, number, "not a JSON object: the recording is cut or damaged");
    const Json& line = *parsed;
    const std::string name = CheckCommandKeys(line, why);
    if (name.empty()) return Refuse(1, number, why);
    switch (stage_) {
        case Stage::Version:
            if (name != "version")
                return Refuse(2, number, "not a recording: it does not start with a version line");
            return Version(number, text, line);
        case Stage::Setup:
            return Setup(number, text, name, line);
        case Stage::Body:
            // Reached by frame lines that Take did not recognise, for example
            // {"frames":2,"dt":0.5} or one with a space after a comma.
            if (name == "frames")
                return Refuse(1, number,
                              "a frame the recorder never writes: it writes "
                              "{\"frames\":1,\"dt\":STEP}");
            if (IsRecordedInput(name)) return RecordedInput(number, text, name, line);
            if (name == "version" || name == "settings" || name == "launch")
                return Refuse(1, number,
                              "\"" + name + "\" after the launch: the recorder writes it only "
                              "before");
            return Refuse(1, number, "\"" + name + "\" is not something a recording holds");
        case Stage::Ended:
            break;
    }
    return Refuse(2, number, "more after the end line");
}

std::optional<Refusal> Verification::Version(int number, const std::string& text,
                                             const Json& line) {
    const std::string problem = VersionProblem(line);
    if (!problem.empty()) return Refuse(2, number, problem);
    const Json& v = line["version"];
    if (!v.contains("app") || !v["app"].is_string() ||
        v["app"].get<std::string>().size() > kMaxAppVersion ||
        Json{{"version", {{"rules", kRulesVersion}, {"app", v["app"]}}}}.dump() != text)
        return Refuse(1, number, "a version line the recorder never writes");
    app_ = v["app"].get<std::string>();
    // The stage advances before Run has succeeded. That is harmless because VerifyLines stops at
    // the first refusal and feeds nothing more to this object.
    stage_ = Stage::Setup;
    return Run(number, "version", line);
}

std::optional<Refusal> Verification::Setup(int number, const std::string& text,
                                           const std::string& name, const Json& line) {
    if (name == "settings" && !sawSettings_) {
        const std::optional<Json> canonical = CanonicalSettings(line["settings"]);
        if (!canonical || canonical->dump() != text)
            return Refuse(1, number, "settings the recorder never writes (their types or spelling)");
        sawSettings_ = true;
        // Recorded before the launch so that the match is already in matches_ when the first frame
        // collects reports; the kept score is then credited to it.
        if (std::optional<MatchRecord> carried = CarriedMatch(number, line["settings"]))
            matches_.push_back(*carried);
        return Run(number, name, line);
    }
    if (name == "launch") {
        const std::optional<Json> canonical = CanonicalLaunch(line["launch"]);
        if (!canonical || canonical->dump() != text)
            return Refuse(1, number,
                          "a launch the recorder never writes: width, height, seed, language, "
                          "date and scene, in that order (and reducedMotion, when true)");
        stage_ = Stage::Body;
        return Run(number, name, line);
    }
    return Refuse(1, number,
                  "\"" + name + "\" before the launch, where the recorder writes only the " +
                      "settings, once, and the launch");
}

std::optional<Refusal> Verification::Frame(int number, std::string_view step) {
    if (step != lastStep_) {
        // The step the game ran is a float; the recorder writes that float's exact value.
        const std::optional<double> value = JsonNumber(step);
        // The 0 only gives the cast something to work on when the text is no number; the next test
        // refuses that case by looking at value itself.
        const auto f = static_cast<float>(value.value_or(0));
        // Two separate demands: the number must be exactly a float, which rules out 0.1, and it
        // must be spelled the one way ExactFloat writes it, which rules out 0.50 although its
        // value is fine.
        if (!value || static_cast<double>(f) != *value || ExactFloat(f).dump() != step)
            return Refuse(1, number,
                          "a time step that is not the exact value of the float the game "
                          "steps by, as the recorder writes it");
        if (f < 0) return Refuse(1, number, "a negative time step");
        if (f > kMaxFrameStep)
            return Refuse(1, number,
                          "a time step of " + FloatJson(f).dump() +
                              " s, longer than the game's cap of " +
                              FloatJson(kMaxFrameStep).dump() + " s");
        lastStep_ = std::string(step);
        lastDt_ = f;
    }
    // Counted before the game runs, so with maxFrames at 3 the fourth frame is refused without
    // being played.
    if (++frames_ > options_.maxFrames)
        return Refuse(1, number,
                      "more than " + std::to_string(options_.maxFrames) +
                          " frames, more than a recording holds");
    host_.Frames(1, lastDt_);
    // One step of at least kNoTimeStep sets the run back to 0, so only an unbroken run counts: 60
    // such frames pass and the 61st is refused.
    zeroRun_ = lastDt_ < kNoTimeStep ? zeroRun_ + 1 : 0;
    if (zeroRun_ > kMaxZeroStepFrames)
        return Refuse(1, number,
                      "more than " + std::to_string(kMaxZeroStepFrames) +
                          " frames in a row with no time passing");
    inputsThisFrame_ = 0;
    afterFrame_ = true;
    // Has to follow host_.Frames, so that a score reported in this frame is already stored under
    // its match.
    CollectReports();
    return std::nullopt;
}

std::optional<Refusal> Verification::RecordedInput(int number, const std::string& text,
                                                   const std::string& name, const Json& line) {
    const std::optional<Input> input = DecodeInput(name, line);
    // An input that decodes may still be spelled differently or carry extra keys; writing it out
    // again and comparing the text catches both before the game sees it.
    if (!input || InputLine(*input).dump() != text)
        return Refuse(1, number, "\"" + name + "\" as the recorder never writes it");
    // Counts inputs since the last frame, as Frame sets the counter back to 0; inputs_ below runs
    // over the whole recording.
    if (++inputsThisFrame_ > kMaxInputsPerFrame)
        return Refuse(1, number,
                      "more than " + std::to_string(kMaxInputsPerFrame) + " inputs in one frame");
    if (++inputs_ > kMaxRecordingInputs)
        return Refuse(1, number,
                      "more than " + std::to_string(kMaxRecordingInputs) +
                          " inputs, more than a recording holds");
    // The match is added before the input is run, so reports collected at the next frame are
    // credited to it and not to the one before.
    if (const auto* match = std::get_if<MatchWillBegin>(&*input))
        matches_.push_back({number, *match, std::nullopt, std::nullopt});
    return Run(number, name, line);
}

// Turns an exception from the command into a refusal with status 1, so that an input the game
// cannot carry out still ends in a verdict line.
std::optional<Refusal> Verification::Run(int number, const std::string& name, const Json& line) {
    try {
        RunCommand(host_, name, line, {}, discarded_);
    } catch (const std::exception& e) {
        return Refuse(1, number, Excerpt(e.what(), 300));
    }
    return std::nullopt;
}

void Verification::CollectReports() {
    const LocalTournamentService* tournament = host_.engine().sdks().localTournament();
    if (!tournament) return;
    const std::vector<int>& reports = tournament->reports();
    // reports_ is a copy of the start of the service's list, so its size is the index of the first
    // new report: with 1 copied and 3 present, entries 1 and 2 are taken.
    for (size_t i = reports_.size(); i < reports.size(); ++i) {
        reports_.push_back(reports[i]);
        // Only the first report fills the match. A second one stays in reports_ alone, and since a
        // match can have just one claim, the lists then differ and the recording does not match.
        if (!matches_.empty() && !matches_.back().replayed) matches_.back().replayed = reports[i];
    }
}

std::optional<Refusal> Verification::Finish(bool lastLineEnded) {
    if (stage_ == Stage::Version) return Refusal{2, "not a recording: it has no version line"};
    if (stage_ != Stage::Ended)
        return Refusal{2, "the recording is cut short: it has no end line"};
    // Without its newline the last line may itself have been cut, even though it reads as a full
    // end line.
    if (!lastLineEnded) return Refusal{2, "the recording is cut short in its end line"};
    return std::nullopt;
}

// Both tests are needed: the loop pairs each match's claim with its own report, and the list
// comparison finds reports that no match holds. With claims of 1905 and reports of 1905 and 1905
// the loop passes but the lists differ. A recording with no matches and no reports counts as
// matched.
bool Verification::matched() const {
    for (const MatchRecord& m : matches_)
        if (m.claimed != m.replayed) return false;
    return claimed_ == reports_;
}

Json Verification::Verdict() {
    Json matches = Json::array();
    for (const MatchRecord& m : matches_) {
        const MatchWillBegin& b = m.begun;
        matches.push_back({{"random", FloatJson(b.random)},
                           {"cash", b.isCash.value_or(false)},
                           {"entryFee", b.entryCash ? FloatJson(*b.entryCash) : Json(nullptr)},
                           {"player", b.player ? Json(*b.player) : Json(nullptr)},
                           {"claimed", NullOr(m.claimed)},
                           {"replayed", NullOr(m.replayed)}});
        // Marks the entry just added; the key is left out for matches begun in this recording.
        if (m.carried) matches.back()["carried"] = true;
    }
    Json line = Json::object();
    if (!options_.file.empty()) line["file"] = Excerpt(options_.file, 1000);
    line["match"] = matched();
    line["status"] = matched() ? 0 : 1;
    line["build"] = QUORVELL_VERSION;
    line["rules"] = kRulesVersion;
    line["recordedWith"] = app_;
    line["matches"] = std::move(matches);
    line["reports"] = Ints(reports_);
    line["claimed"] = Ints(claimed_);
    // Rounds to milliseconds: 312.50049 is written as 312.5.
    line["time"] = std::round(host_.engine().time() * 1000.0) / 1000.0;
    line["inputs"] = inputs_;
    line["frames"] = host_.engine().frame();
    return line;
}

// Writes the verdict to out and the message to err, then returns the status so that callers can
// end with it in one statement.
int Refused(const VerifyOptions& options, const Refusal& refusal, std::ostream& out,
            std::ostream& err) {
    out << RefusedVerdict(options.file, refusal.status, refusal.reason) << '\n';
    err << RefusedMessage(options.file, refusal.reason) << '\n';
    return refusal.status;
}

int VerifyLines(LineReader& reader, std::ostream& out, std::ostream& err,
                const VerifyOptions& options) {
    Verification verification(options);
    std::string text;
    bool tooLong = false;
    for (int number = 1; reader.Next(text, tooLong); ++number) {
        // Tested before Take, so an overlong line is never parsed or replayed.
        if (tooLong)
            return Refused(options,
                           {2, "line " + std::to_string(number) + ": longer than " +
                                   std::to_string(kMaxLineBytes) + " bytes"},
                           out, err);
        if (std::optional<Refusal> refused = verification.Take(number, text))
            return Refused(options, *refused, out, err);
    }
    // Next also returns false when reading fails, so this has to come before Finish, which would
    // otherwise report a read error as a recording cut short.
    if (reader.failed())
        return Refused(options,
                       {2, std::string("the recording cannot be read") +
                               (errno != 0 ? std::string(": ") + std::strerror(errno) : "")},
                       out, err);
    if (std::optional<Refusal> refused = verification.Finish(reader.lastEndedWithNewline()))
        return Refused(options, *refused, out, err);
    // The verdict is printed whether or not the scores agree; a difference adds the message on err
    // and status 1.
    out << verification.Verdict().dump() << '\n';
    if (verification.matched()) return 0;
    err << "quorvell: " << (options.file.empty() ? "" : Excerpt(options.file, 300) + ": ")
        << "the replayed scores differ from the claimed ones\n";
    return 1;
}

}  // namespace

// Uses the same leading keys as a full verdict, with "error" in place of the match details, so a
// reader of the output can handle both kinds of line alike.
std::string RefusedVerdict(const std::string& file, int status, const std::string& reason) {
    Json line = Json::object();
    if (!file.empty()) line["file"] = Excerpt(file, 1000);
    line["match"] = false;
    line["status"] = status;
    line["build"] = QUORVELL_VERSION;
    line["rules"] = kRulesVersion;
    line["error"] = Excerpt(reason, 400);
    return line.dump();
}

std::string RefusedMessage(const std::string& file, const std::string& reason) {
    return "quorvell: " + (file.empty() ? "" : Excerpt(file, 300) + ": ") + Excerpt(reason, 400);
}

int Verify(std::istream& input, std::ostream& out, std::ostream& err,
           const VerifyOptions& options) {
    LineReader reader(LineReader::FromStream(input), kMaxLineBytes);
    return VerifyLines(reader, out, err, options);
}

int VerifyFile(const std::string& path, std::ostream& out, std::ostream& err,
               const VerifyOptions& options) {
    // A copy, because the path replaces any file name the caller's options held.
    VerifyOptions named = options;
    named.file = path;
    std::string error;
    std::optional<ReadableFile> file = OpenFileToRead(path, /*followLink=*/true, error);
    if (!file) {
        // Keeps only the part from the last ": " on, with its colon, because the file is already
        // named elsewhere. An error of "x: No such file" becomes "cannot read the recording: No
        // such file"; with no ": " in it, no detail is added.
        const size_t reason = error.rfind(": ");
        return Refused(named,
                       {2, "cannot read the recording" +
                               (reason == std::string::npos ? "" : error.substr(reason))},
                       out, err);
    }
    LineReader reader(LineReader::FromFile(*file), kMaxLineBytes);
    // Clears what opening the file may have left behind, so that VerifyLines does not attach an
    // old error text to a failed read.
    errno = 0;
    return VerifyLines(reader, out, err, named);
}

}  // namespace quorvell::sim
