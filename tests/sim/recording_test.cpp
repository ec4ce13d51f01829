// Recording what is played and replaying it: the replay reaches the very same states, and
// verification refuses what a recording cannot be.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/board.h"
#include "flow/interrupted_match.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "sim/autoplay.h"
#include "sim/dump.h"
#include "sim/recorder.h"
#include "sim/scenario.h"
#include "sim/verify.h"

namespace quorvell::sim {
namespace {

// A game played through the input seam with a recorder attached. Mark writes a dump line
// into the recording where the original's state is taken, so the replay dumps there too.
// The shared components are one per process: a game must be gone before its replay runs.
struct RecordedGame {
    // Declared ahead of the recorder, which writes into it, and so destroyed after it. The host
    // comes later still and goes first, while the recorder attached to its engine still exists.
    std::ostringstream file;
    Recorder recorder{file};
    Host host;
    // What Mark saw, in the order of the dump lines it wrote, so that entry i is compared with the
    // replay's entry i.
    std::vector<Json> dumps;

    // The order matters: settings first, then Begin, which is handed them for the recording's
    // head, and then the launch, in which the game may already act on them. `settings` runs after
    // the two defaults and can override them.
    explicit RecordedGame(LaunchOptions launch = Launch(),
                          const std::function<void(SettingsStore&)>& settings = {}) {
        host.settings().SetInt("tutorial", 1);
        host.settings().SetFloat("Volume", 0.3f);
        if (settings) settings(host.settings());
        // The clock the game runs on and the text the recording states both come from this one
        // result, so the run and its replay start from the same date. The literal has a
        // seven-digit fraction of a second and an offset from UTC.
        const RecordedDate date =
            RecordableDate(*LocalClock::Parse("2026-12-30T09:59:58.1234567+01:00"));
        launch.date = date.clock;
        recorder.Begin(host.settings(), launch, date.text);
        host.Launch(launch, [this](Engine& engine) { recorder.Attach(engine); });
    }
    // Static, so that it can be the constructor's default argument and so that a test can take a
    // copy, change one option and pass it on.
    static LaunchOptions Launch() {
        LaunchOptions o;
        o.seed = 3;
        o.scene = 1;
        return o;
    }
    // The dump line goes straight into the stream the recorder writes to, and its place among the
    // frame lines decides when the replay dumps. Verify refuses a recording that holds such a
    // line, so a marked game is for RunText, not for VerifyText.
    void Mark(const std::string& label) {
        dumps.push_back(Dump(host, label));
        file << Json{{"dump", label}}.dump() << '\n';
    }
    // The recorder writes its end line here, so call this once, after the last input and the last
    // Mark: a line after the end line gets a recording refused.
    std::string Finish() {
        recorder.Finish();
        return file.str();
    }
    // Each move is chosen from the board as it stands after the one before. A move takes 12
    // frames, about 7 / 61.3 + 5 * 0.0217 = 0.22 s of game time. When no move is found the ASSERT
    // leaves this method alone; the caller goes on with the test marked as failed.
    void Moves(int count) {
        for (int i = 0; i < count; ++i) {
            auto move = GreedyMove(host.engine());
            ASSERT_TRUE(move);
            host.TapWorld(*move);
            // Uneven steps, as a real loop measures them.
            host.Frames(7, 1 / 61.3f);
            host.Frames(5, 0.0217f);
        }
    }
};

// What a replay gave back: the status of RunScenario, 0 when it ran through, the dumps it printed
// and its error text.
struct Replay {
    int status;
    std::vector<Json> dumps;
    std::string errors;
};

// Replays a recording held in memory. The scenario runner prints one JSON value a line, so the
// output is split at its newlines and parsed line by line, which keeps the dumps in the order of
// the dump lines in the text.
Replay RunText(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    Replay r;
    r.status = RunScenario(in, {}, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.dumps.push_back(Json::parse(line));
    r.errors = err.str();
    return r;
}

// What verification gave back: its status (0 verified, 1 or 2 refused or not matching), its one
// JSON line and its error text.
struct Verdict {
    int status;
    Json line;
    std::string errors;
};

Verdict VerifyText(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    Verdict v;
    v.status = Verify(in, out, err);
    // Parsing an empty text would be an error of its own, so no output becomes a null value and
    // the status and errors can still be looked at.
    v.line = out.str().empty() ? Json() : Json::parse(out.str());
    v.errors = err.str();
    return v;
}

// Three practice hands: one played to its end and its results, one with an undo and a turn
// to landscape and back, one left half-played.
std::string ThreeHands(RecordedGame& game) {
    // The checks in here are EXPECTs because an ASSERT returns without a value and cannot be used
    // in a function that returns a string. The caller keeps the game, since it still has to copy
    // the dumps out of it.
    game.host.Frames(3);
    EXPECT_TRUE(PlayPracticeHand(game.host));
    game.Mark("first hand over");
    // Two steps lead back to the main screen, the results closed and then the table left. The half
    // second after them lets the change of screens finish before the dump.
    EXPECT_TRUE(PressControl(game.host, "ResultsCloseButton"));
    EXPECT_TRUE(PressControl(game.host, "BackButton"));
    game.host.Advance(0.5);
    game.Mark("main screen");

    EXPECT_TRUE(PressControl(game.host, "PracticeButton"));
    game.host.Advance(0.5);
    game.Moves(6);
    EXPECT_TRUE(PressControl(game.host, "UndoButton"));
    // Turned in the middle of a hand, right after an undo, so the replay has to bring back the
    // layout as well as the cards. The dump taken before the turn back shows orientation 3.
    game.host.engine().input().Resize(1920, 1080);
    game.host.Advance(0.4);
    game.Moves(4);
    game.Mark("second hand, landscape");
    game.host.engine().input().Resize(1080, 1920);
    game.host.Advance(0.4);
    game.Mark("second hand, upright again");
    EXPECT_TRUE(PressControl(game.host, "BackButton"));
    game.host.Advance(0.5);

    EXPECT_TRUE(PressControl(game.host, "PracticeButton"));
    game.host.Advance(0.5);
    game.Moves(5);
    game.Mark("third hand");
    // The recording ends with a hand still in play, which must replay as well as a finished one.
    return game.Finish();
}

// The recording and the dumps are copied out of the inner block, so they outlive the game that
// made them. Whole dumps are compared, not chosen fields, so a difference anywhere in the dumped
// state fails the test.
TEST(Recording, AFewHandsReplayToTheSameDumps) {
    std::string recording;
    std::vector<Json> dumps;
    {
        RecordedGame game;
        recording = ThreeHands(game);
        dumps = game.dumps;
    }
    // One for each Mark in ThreeHands: 0 the first hand over, 1 the main screen, 2 landscape, 3
    // upright again, 4 the third hand. The checks below index into them, hence the ASSERT.
    ASSERT_EQ(dumps.size(), 5u);
    // These three guard against a comparison that proves nothing: the first hand scored and ended,
    // and the turn to landscape really took place.
    EXPECT_GT(dumps[0]["board"]["score"].get<int>(), 0);
    EXPECT_EQ(dumps[0]["board"]["ended"], true);
    EXPECT_EQ(dumps[2]["orientation"], 3);

    const Replay replay = RunText(recording);
    ASSERT_EQ(replay.status, 0) << replay.errors;
    ASSERT_EQ(replay.dumps.size(), dumps.size());
    for (size_t i = 0; i < dumps.size(); ++i)
        EXPECT_EQ(replay.dumps[i], dumps[i]) << "dump " << dumps[i]["label"];
    // The text ends in a newline, so the search starts one character before it and finds the
    // newline that closes the line before the last. For "ab\ncd\n", of size 6, it starts at 4,
    // finds 2, and the last line begins at 3.
    const size_t lastLine = recording.rfind('\n', recording.size() - 2) + 1;
    EXPECT_EQ(recording.substr(lastLine, 6), "# end ") << "the end line comes last";
}

TEST(Recording, TimeStepsAndPointsReadBackExactly) {
    // Steps and points with no short decimal form.
    const float values[] = {1 / 60.f, 1 / 61.3f, 0.1f, 1e-7f, 1234.5677f, 0.f};
    // Each value goes through text and back, as in a recording, and is compared with == and no
    // tolerance: a step off by one bit would let the replay drift from the run.
    for (float v : values) {
        Json line = Json::parse(Json{{"dt", ExactFloat(v)}}.dump());
        EXPECT_EQ(line["dt"].get<float>(), v) << v;
    }
    // Thirds have no finite binary or decimal form, so a coordinate written with too few digits
    // would read back as another float.
    const Json pointer = InputLine(ScreenPointer{PointerPhase::Drag, 3, 1 / 3.f, 2 / 3.f});
    const Json back = Json::parse(pointer.dump());
    EXPECT_EQ(back["pointer"]["phase"], "drag");
    EXPECT_EQ(back["pointer"]["x"].get<float>(), 1 / 3.f);
    EXPECT_EQ(back["pointer"]["y"].get<float>(), 2 / 3.f);
}

// A small recording to edit: a practice hand with a few moves.
std::string SmallRecording() {
    RecordedGame game;  // gone before the recording is verified
    game.host.Frames(3);
    EXPECT_TRUE(PressControl(game.host, "PracticeButton"));
    game.host.Advance(0.5);
    game.Moves(3);
    return game.Finish();
}

// Changes the first occurrence and leaves later ones alone, which the frame edits rely on, as the
// same frame line can come many times. A `from` that is not there fails the test and gives the
// text back unchanged, so an edit that missed does not go unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Verify, ARecordingVerifiesAndSaysHowLongItPlayed) {
    const Verdict v = VerifyText(SmallRecording());
    ASSERT_EQ(v.status, 0) << v.errors;
    EXPECT_EQ(v.line["match"], true);
    EXPECT_EQ(v.line["reports"], Json::array());
    EXPECT_GT(v.line["time"].get<double>(), 1.0);
    EXPECT_EQ(v.line["inputs"], 2 + 3 * 2) << "Practice and three taps, each down and up";

    // A device that asks for reduced motion: the launch says so, and still verifies.
    LaunchOptions calm = RecordedGame::Launch();
    calm.reducedMotion = true;
    std::string recording;
    {
        RecordedGame game(calm);
        game.host.Frames(30);
        recording = game.Finish();
    }
    // Without this check the verification below could pass on a recording that had lost the
    // option.
    ASSERT_NE(recording.find("\"reducedMotion\":true"), std::string::npos);
    const Verdict reduced = VerifyText(recording);
    EXPECT_EQ(reduced.status, 0) << reduced.errors;

    // The window lost its focus during a hand: the recording says so, and still verifies.
    {
        RecordedGame game;
        game.host.Frames(3);
        EXPECT_TRUE(PressControl(game.host, "PracticeButton"));
        game.host.Advance(0.5);
        // Fed through the same input seam as taps, so the recorder writes a line for it and the
        // verdict counts it as one input: 2 for the press of Practice and 1 for this make 3.
        game.host.engine().input().Feed(WentAway{});
        game.host.Frames(30);
        recording = game.Finish();
    }
    ASSERT_NE(recording.find("{\"away\":true}\n"), std::string::npos);
    const Verdict away = VerifyText(recording);
    ASSERT_EQ(away.status, 0) << away.errors;
    EXPECT_EQ(away.line["inputs"], 2 + 1) << "Practice, down and up, and the going away";
}

// From a first launch: the privacy choice on the consent screen, a cash match from the
// lobby (its callback raised by the stand-in's own screen), the results closing by themselves.
std::string CashMatchFromLaunch(int& reported) {
    // Scene 0 rather than the usual 1, so that the run begins ahead of the consent screen and the
    // recording holds the privacy choice too.
    LaunchOptions launch = RecordedGame::Launch();
    launch.scene = 0;
    RecordedGame game(launch);
    game.host.Frames(60);
    EXPECT_TRUE(PressControl(game.host, "ConsentAcceptButton"));
    game.host.Advance(2);
    EXPECT_TRUE(PlayCashMatch(game.host));
    const auto& reports = game.host.engine().sdks().localTournament()->reports();
    EXPECT_EQ(reports.size(), 1u);
    // -1 stands for no report at all, which the caller's check for a score above 0 then catches.
    reported = reports.empty() ? -1 : reports[0];
    return game.Finish();
}

TEST(Verify, AMatchFromLaunchVerifiesAndItsVerdictNamesTheDeal) {
    int reported = 0;
    const std::string recording = CashMatchFromLaunch(reported);
    ASSERT_GT(reported, 0);
    // The line the recorder writes when a score is reported. The edits below look for it whole,
    // newline included, so that a longer number starting with the same digits cannot match.
    const std::string claim = "# reported " + std::to_string(reported) + "\n";
    ASSERT_NE(recording.find(claim), std::string::npos);
    EXPECT_NE(recording.find("{\"privacy\":true}"), std::string::npos);
    // The match line is cut out up to its newline and parsed, so that the verdict's deal is
    // compared with what the recording holds and not with a number fixed in the test.
    const size_t matchLine = recording.find("{\"match\":{\"random\":");
    ASSERT_NE(matchLine, std::string::npos);
    const Json begun = Json::parse(recording.substr(matchLine, recording.find('\n', matchLine) - matchLine));

    const Verdict v = VerifyText(recording);
    ASSERT_EQ(v.status, 0) << v.errors;
    // "reports" is what the replay itself reported and "claimed" what the recording says was
    // reported; they agree here because nothing was edited.
    EXPECT_EQ(v.line["reports"], Json::array({reported}));
    EXPECT_EQ(v.line["claimed"], Json::array({reported}));
    // The same program recorded and verified, so "build" and "recordedWith" are equal.
    EXPECT_EQ(v.line["build"], QUORVELL_VERSION);
    EXPECT_EQ(v.line["rules"], kRulesVersion);
    EXPECT_EQ(v.line["recordedWith"], QUORVELL_VERSION);
    ASSERT_EQ(v.line["matches"].size(), 1u);
    const Json& match = v.line["matches"][0];
    EXPECT_EQ(match["random"].get<float>(), begun["match"]["random"].get<float>());
    EXPECT_EQ(match["cash"], true);
    EXPECT_EQ(match["entryFee"].get<float>(), 1.5f);
    EXPECT_EQ(match["claimed"], reported);
    EXPECT_EQ(match["replayed"], reported);

    // A claim that is not the score reported is a mismatch; one beyond a score's range (the
    // reported score plus 2^32 reads back as it, cut to 32 bits) is refused.
    const Verdict higher =
        VerifyText(Replaced(recording, claim, "# reported " + std::to_string(reported + 100) + "\n"));
    EXPECT_EQ(higher.status, 1);
    EXPECT_EQ(higher.line["match"], false);
    // The verdict keeps both numbers, the raised claim and the score the replay reached, so a
    // reader can see by how much they differ.
    EXPECT_EQ(higher.line["matches"][0]["claimed"], reported + 100);
    EXPECT_EQ(higher.line["matches"][0]["replayed"], reported);
    EXPECT_NE(higher.errors.find("differ"), std::string::npos) << higher.errors;
    // The shift needs the long long: a 32-bit int cannot be shifted by 32. A score of 310 would
    // give 4294967606, whose low 32 bits are 310 again, so a reader that cut the number before
    // checking its range would take the claim as true.
    const Verdict wrapped = VerifyText(Replaced(
        recording, claim, "# reported " + std::to_string(reported + (1ll << 32)) + "\n"));
    EXPECT_EQ(wrapped.status, 1);
    EXPECT_NE(wrapped.errors.find("a claimed score must be a whole number"), std::string::npos)
        << wrapped.errors;
    // A claim moved before the match began.
    std::string early = Replaced(recording, claim, "");
    // The claim has been taken from its own place first, so the file still holds one claim, now a
    // line ahead of the match it belongs to.
    early = Replaced(early, "{\"match\":", claim.substr(0, claim.size() - 1) + "\n{\"match\":");
    EXPECT_NE(VerifyText(early).errors.find("before any match began"), std::string::npos)
        << VerifyText(early).errors;
}

// A match an earlier run was left in is reported at the next start from what the settings
// kept: the recording of that start verifies, its verdict saying where the score came from.
TEST(Verify, AMatchCarriedFromAnEarlierRunIsNamedAsSuch) {
    std::string recording;
    {
        // The callback runs before the recorder's Begin, so both entries are in the settings the
        // recording starts from: the end state of the match with its score of 310, and the open
        // match with its deal. The replay needs both to report the same score.
        LaunchOptions launch = RecordedGame::Launch();
        RecordedGame game(launch, [](SettingsStore& settings) {
            settings.SetString(interrupted_match::kKey,
                               MoveEndState(310, 2, false, 1, 0, false, 1, 0, 3, "30/12/2026")
                                   .ToJson());
            settings.SetString(LocalTournamentService::kOpenMatchKey,
                               "{\"match\":4,\"random\":0.25}");
        });
        game.host.Frames(120);
        recording = game.Finish();
    }
    ASSERT_NE(recording.find("# reported 310\n"), std::string::npos) << recording.substr(0, 400);
    const Verdict v = VerifyText(recording);
    ASSERT_EQ(v.status, 0) << v.errors;
    ASSERT_EQ(v.line["matches"].size(), 1u);
    const Json& carried = v.line["matches"][0];
    EXPECT_EQ(carried["carried"], true);
    // 0.25 is exact in binary, so it can be compared directly whether it was held as a float or a
    // double.
    EXPECT_EQ(carried["random"], 0.25);
    EXPECT_EQ(carried["claimed"], 310);
    EXPECT_EQ(carried["replayed"], 310);
}

// Each edit of a good recording, and what it is refused for: status 2 for a file that is not
// a whole recording of these rules, 1 for anything the recorder never writes, or writes
// elsewhere, and for steps the game's loop never takes.
TEST(Verify, RefusesEveryEditWithItsLineAndReason) {
    // Every case is a single edit of this one recording, which holds no match, so a claim added to
    // it has nothing to belong to.
    const std::string good = SmallRecording();
    const std::string firstFrame = "{\"frames\":1,\"dt\":0.01666666753590107}\n";
    ASSERT_NE(good.find(firstFrame), std::string::npos);
    const std::string endLine = good.substr(good.rfind("# end"));
    // Skips the six characters of "# end " and reads the number up to the next space.
    const int frames = std::stoi(endLine.substr(6));
    const int firstFrameLine =
        int(std::count(good.begin(), good.begin() + std::ptrdiff_t(good.find(firstFrame)), '\n')) + 1;
    const std::string at = "line " + std::to_string(firstFrameLine) + ": ";
    // The first frame replaced by `lines`, the end line counting them.
    auto framesInstead = [&](const std::string& line, int count) {
        // One frame line goes and `count` come in, so the end line must say frames - 1 + count:
        // with 100 frames and 61 lines put in, 160. Left as it was, the count would be wrong too
        // and the file could be refused as damaged instead of for its steps.
        std::string lines;
        for (int i = 0; i < count; ++i) lines += line + "\n";
        return Replaced(Replaced(good, firstFrame, lines), endLine,
                        "# end " + std::to_string(frames - 1 + count) + " frames\n");
    };
    auto instead = [&](const std::string& line) { return Replaced(good, firstFrame, line + "\n"); };
    // Keeps the first frame and puts the line ahead of it, so the number of frames still agrees
    // with the end line and the added line takes the number in `at`.
    auto before = [&](const std::string& line) {
        return Replaced(good, firstFrame, line + "\n" + firstFrame);
    };
    // The steps are picked so that one rule at a time is broken. -0.015625 and 0.25 are exact
    // floats, refused for their sign and size, while 0.016 is within the cap but no float's exact
    // value. 7.62939453125e-06 is 2^-17, an exact float above zero, yet 61 such frames pass under
    // half a millisecond and count as no time passing. In the row of zero steps the 61st line is
    // the one named, so its number is the first frame's plus 60.
    struct Case {
        const char* what;
        std::string recording;
        int status;
        std::string reason;
    } cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2), 2, "cut"},
        {"cut at a line's end", good.substr(0, good.rfind("# end")), 2, "no end line"},
        {"cut in its end line", good.substr(0, good.size() - 1), 2, "cut short in its end line"},
        {"a frame dropped", Replaced(good, firstFrame, ""), 2, "damaged"},
        {"a line after the end", good + "{\"frames\":1,\"dt\":0.1}\n", 2, "after the end line"},
        {"another rules version", Replaced(good, "\"rules\":1", "\"rules\":99"), 2,
         "line 1: the recording is of rules version 99"},
        {"no version line", good.substr(good.find('\n') + 1), 2, "line 1: not a recording"},
        {"a negative step", framesInstead("{\"frames\":1,\"dt\":-0.015625}", 1), 1,
         at + "a negative time step"},
        {"a step above the cap", framesInstead("{\"frames\":1,\"dt\":0.25}", 1), 1,
         at + "a time step of 0.25 s, longer than the game's cap of 0.1 s"},
        {"a step no float has", framesInstead("{\"frames\":1,\"dt\":0.016}", 1), 1,
         at + "a time step that is not the exact value of the float"},
        {"a step too small for a float", framesInstead("{\"frames\":1,\"dt\":1e-300}", 1), 1,
         at + "a time step that is not the exact value of the float"},
        {"a float's step spelled otherwise",
         framesInstead("{\"frames\":1,\"dt\":0.0166666675359010696}", 1), 1,
         at + "a time step that is not the exact value"},
        {"time stopped for long", framesInstead("{\"frames\":1,\"dt\":0.0}", 61), 1,
         "line " + std::to_string(firstFrameLine + 60) +
             ": more than 60 frames in a row with no time passing"},
        {"steps too short for a loop that draws",
         framesInstead("{\"frames\":1,\"dt\":7.62939453125e-06}", 61), 1,
         "no time passing"},
        {"many frames in one line", framesInstead("{\"frames\":2,\"dt\":0.01666666753590107}", 1),
         1, at + "a frame the recorder never writes"},
        {"frames riding with a tap", instead("{\"frames\":1,\"dt\":0.016,\"tap\":\"deck\"}"), 1,
         at + "more than one command (frames, tap)"},
        {"a test helper", instead("{\"open\":\"GameScreen\"}"), 1,
         at + "\"open\" is not something a recording holds"},
        {"a dump", before("{\"dump\":\"x\"}"), 1, at + "\"dump\" is not something a recording holds"},
        {"settings in the middle", before("{\"settings\":{\"Voice\":0}}"), 1,
         at + "\"settings\" after the launch"},
        {"a version in the middle", before("{\"version\":{\"rules\":1,\"app\":\"0.1.0\"}}"), 1,
         at + "\"version\" after the launch"},
        {"a claim with no match", Replaced(good, endLine, "# reported 2323\n" + endLine), 1,
         "before any match began"},
        {"a claim after an input", before("{\"key\":\"Escape\"}\n# reported 1"), 1,
         "right after the frame that reported it"},
        {"a comment of its own", before("# made by hand"), 1, at + "a comment the recorder"},
        {"an empty line", before(""), 1, at + "an empty line"},
        {"a carriage return", instead(firstFrame.substr(0, firstFrame.size() - 1) + "\r"), 1,
         at + "a carriage return"},
        {"a pointer off a float", before("{\"pointer\":{\"phase\":\"down\",\"id\":0,\"x\":0.1,\"y\":5.0}}"),
         1, at + "\"pointer\" as the recorder never writes it"},
        {"a pointer with a key of its own",
         before("{\"pointer\":{\"phase\":\"down\",\"id\":0,\"x\":1.0,\"y\":5.0,\"z\":1}}"), 1,
         at + "\"pointer\" as the recorder never writes it"},
        {"a match while the lobby is closed", before("{\"match\":{\"random\":0.5}}"), 1,
         at + "match: the lobby is not open"},
        {"not JSON", before("{\"frames\":1,"), 2, at + "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict v = VerifyText(c.recording);
        EXPECT_EQ(v.status, c.status) << v.errors;
        // `reason` is a part of the message, not the whole, so a case fixes the line and the rule
        // and leaves the rest of the wording free.
        EXPECT_NE(v.errors.find(c.reason), std::string::npos) << v.errors;
        // Searching backwards from position 0 can match nowhere but at the start, so this asks
        // whether the text begins with the prefix.
        EXPECT_EQ(v.errors.rfind("quorvell: ", 0), 0u) << v.errors;
        EXPECT_EQ(std::count(v.errors.begin(), v.errors.end(), '\n'), 1) << v.errors;
        // The refusal is told twice, on the error stream for people and in the JSON line for
        // programs, and both must give the reason.
        EXPECT_NE(v.line["error"].get<std::string>().find(c.reason), std::string::npos);
        EXPECT_EQ(v.line["status"], c.status);
        EXPECT_EQ(v.line["match"], false);
    }
    // Sixty frames of no time are a stall the loop can have; sixty-one are not.
    const std::string stall = framesInstead("{\"frames\":1,\"dt\":0.0}", 60);
    EXPECT_EQ(VerifyText(stall).status, 0) << VerifyText(stall).errors;
}

TEST(Verify, FilesThatCannotBeReadAreRefusedWithStatusTwo) {
    // Four ways for a file to fail: one that never ends, one that opens but cannot be read from
    // its start, one that does not exist, and a directory.
    for (const char* path : {"/dev/zero", "/proc/self/mem", "/nonexistent.jsonl", "/tmp"}) {
        SCOPED_TRACE(path);
        std::ostringstream out, err;
        EXPECT_EQ(VerifyFile(path, out, err), 2);
        const std::string said = err.str();
        EXPECT_EQ(said.rfind(std::string("quorvell: ") + path + ": ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(Json::parse(out.str())["status"], 2);
    }
    std::ostringstream out, err;
    // Endless zero bytes hold no newline, so the reader has to give up at a limit on the length of
    // a line; waiting for the line's end would never finish.
    VerifyFile("/dev/zero", out, err);
    EXPECT_NE(err.str().find("line 1: longer than"), std::string::npos) << err.str();
}

// Many files, each in a process of its own: one verdict line each, in their order, and the
// status of the worst.
TEST(Verify, ManyFilesGiveOneVerdictLineEachInTheirOrder) {
    const std::string good = SmallRecording();
    // The process id keeps two runs of this test at the same time out of each other's files.
    const std::string dir = ::testing::TempDir() + "verify-many-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.jsonl", good},
        {"b.jsonl", Replaced(good, good.substr(good.rfind("# end")),
                             "# reported 5\n" + good.substr(good.rfind("# end")))},
        {"c.jsonl", good},
        {"d.jsonl", good.substr(0, good.size() / 3)},
        {"e.jsonl", good},
    };
    std::vector<std::string> paths;
    for (const auto& [name, text] : files) {
        paths.push_back(dir + "/" + name);
        // The unnamed stream is destroyed at the end of the statement, which writes out and closes
        // the file before the verifier opens it.
        std::ofstream(paths.back()) << text;
    }
    // With one job the files go one after another; with three a short file may be done before a
    // longer one ahead of it, and the verdicts must still come in the order of `paths`.
    for (int jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        std::ostringstream out, err;
        // The worst of 0, 1, 0, 2, 0.
        EXPECT_EQ(VerifyFiles(paths, jobs, out, err), 2);
        std::istringstream lines(out.str());
        std::vector<Json> verdicts;
        for (std::string line; std::getline(lines, line);) verdicts.push_back(Json::parse(line));
        ASSERT_EQ(verdicts.size(), paths.size()) << out.str();
        // b claims a score with no match begun, which is 1; d is cut off after a third of its
        // length, which is 2. The good files between them show that a refusal does not stop or
        // spoil the ones that follow.
        const int statuses[] = {0, 1, 0, 2, 0};
        for (size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(verdicts[i]["file"], paths[i]);
            EXPECT_EQ(verdicts[i]["status"], statuses[i]) << verdicts[i].dump();
        }
        const std::string said = err.str();
        // One error line each for b and d, and none for the three that verify.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvell::sim
