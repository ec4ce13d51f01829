// Recording what is played and replaying it: the replay reaches the very same states, and
// verification refuses what a recording cannot be.
#include <gtest/gtest.h>

#include <sstream>

#include "board/board.h"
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
    std::ostringstream file;
    Recorder recorder{file};
    Host host;
    std::vector<Json> dumps;

    explicit RecordedGame(LaunchOptions launch = Launch()) {
        host.settings().SetInt("tutorial", 1);
        host.settings().SetFloat("Volume", 0.3f);
        const RecordedDate date =
            RecordableDate(*LocalClock::Parse("2026-12-30T09:59:58.1234567+01:00"));
        launch.date = date.clock;
        recorder.Begin(host.settings(), launch, date.text);
        host.Launch(launch, [this](Engine& engine) { recorder.Attach(engine); });
    }
    static LaunchOptions Launch() {
        LaunchOptions o;
        o.seed = 3;
        o.scene = 1;
        return o;
    }
    void Mark(const std::string& label) {
        dumps.push_back(Dump(host, label));
        file << Json{{"dump", label}}.dump() << '\n';
    }
    std::string Finish() {
        recorder.Finish();
        return file.str();
    }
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

struct Replay {
    int status;
    std::vector<Json> dumps;
    std::string errors;
};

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
    v.line = out.str().empty() ? Json() : Json::parse(out.str());
    v.errors = err.str();
    return v;
}

// Three practice hands: one played to its end and its results, one with an undo and a turn
// to landscape and back, one left half-played.
std::string ThreeHands(RecordedGame& game) {
    game.host.Frames(3);
    EXPECT_TRUE(PlayPracticeHand(game.host));
    game.Mark("first hand over");
    EXPECT_TRUE(PressControl(game.host, "ResultsCloseButton"));
    EXPECT_TRUE(PressControl(game.host, "BackButton"));
    game.host.Advance(0.5);
    game.Mark("main screen");

    EXPECT_TRUE(PressControl(game.host, "PracticeButton"));
    game.host.Advance(0.5);
    game.Moves(6);
    EXPECT_TRUE(PressControl(game.host, "UndoButton"));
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
    return game.Finish();
}

TEST(Recording, AFewHandsReplayToTheSameDumps) {
    std::string recording;
    std::vector<Json> dumps;
    {
        RecordedGame game;
        recording = ThreeHands(game);
        dumps = game.dumps;
    }
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_GT(dumps[0]["board"]["score"].get<int>(), 0);
    EXPECT_EQ(dumps[0]["board"]["ended"], true);
    EXPECT_EQ(dumps[2]["orientation"], 3);

    const Replay replay = RunText(recording);
    ASSERT_EQ(replay.status, 0) << replay.errors;
    ASSERT_EQ(replay.dumps.size(), dumps.size());
    for (size_t i = 0; i < dumps.size(); ++i)
        EXPECT_EQ(replay.dumps[i], dumps[i]) << "dump " << dumps[i]["label"];
    const size_t lastLine = recording.rfind('\n', recording.size() - 2) + 1;
    EXPECT_EQ(recording.substr(lastLine, 6), "# end ") << "the end line comes last";
}

TEST(Recording, TimeStepsAndPointsReadBackExactly) {
    // Steps and points with no short decimal form.
    const float values[] = {1 / 60.f, 1 / 61.3f, 0.1f, 1e-7f, 1234.5677f, 0.f};
    for (float v : values) {
        Json line = Json::parse(Json{{"dt", ExactFloat(v)}}.dump());
        EXPECT_EQ(line["dt"].get<float>(), v) << v;
    }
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
}

// From a first launch: the privacy choice on the consent screen, a cash match from the
// lobby (its callback raised by the stand-in's own screen), the results closing by themselves.
std::string CashMatchFromLaunch(int& reported) {
    LaunchOptions launch = RecordedGame::Launch();
    launch.scene = 0;
    RecordedGame game(launch);
    game.host.Frames(60);
    EXPECT_TRUE(PressControl(game.host, "ConsentAcceptButton"));
    game.host.Advance(2);
    EXPECT_TRUE(PlayCashMatch(game.host));
    const auto& reports = game.host.engine().sdks().localTournament()->reports();
    EXPECT_EQ(reports.size(), 1u);
    reported = reports.empty() ? -1 : reports[0];
    return game.Finish();
}

TEST(Verify, AMatchFromLaunchVerifiesAndAHigherClaimDoesNot) {
    int reported = 0;
    const std::string recording = CashMatchFromLaunch(reported);
    ASSERT_GT(reported, 0);
    const std::string claim = "# reported " + std::to_string(reported) + "\n";
    ASSERT_NE(recording.find(claim), std::string::npos);
    EXPECT_NE(recording.find("{\"privacy\":true}"), std::string::npos);
    EXPECT_NE(recording.find("{\"match\":{\"random\":"), std::string::npos);

    const Verdict v = VerifyText(recording);
    ASSERT_EQ(v.status, 0) << v.errors;
    EXPECT_EQ(v.line["reports"], Json::array({reported}));
    EXPECT_EQ(v.line["claimed"], Json::array({reported}));

    const Verdict higher =
        VerifyText(Replaced(recording, claim, "# reported " + std::to_string(reported + 100) + "\n"));
    EXPECT_EQ(higher.status, 1);
    EXPECT_EQ(higher.line["match"], false);
    EXPECT_EQ(higher.line["reports"], Json::array({reported}));
}

TEST(Verify, RefusesWhatARecordingCannotBe) {
    const std::string good = SmallRecording();
    const std::string firstFrame = "{\"frames\":1,\"dt\":0.01666666753590107}";
    ASSERT_NE(good.find(firstFrame), std::string::npos);
    const std::string endLine = good.substr(good.rfind("# end"));
    struct Case {
        const char* what;
        std::string recording;
        int status;
        const char* reason;
    } cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2), 2, "cut"},
        {"cut at a line's end", good.substr(0, good.rfind("# end")), 2, "no end line"},
        {"a frame dropped", Replaced(good, firstFrame + "\n", ""), 2, "damaged"},
        {"another rules version", Replaced(good, "\"rules\":1", "\"rules\":99"), 2,
         "rules version 99"},
        {"no version line", good.substr(good.find('\n') + 1), 2, "version"},
        {"a claimed score the replay does not report",
         Replaced(good, endLine, "# reported 2323\n" + endLine), 1, "differ"},
        {"a negative step", Replaced(good, firstFrame, "{\"frames\":1,\"dt\":-0.01}"), 1,
         "negative"},
        {"a step above the cap", Replaced(good, firstFrame, "{\"frames\":1,\"dt\":0.25}"), 1,
         "cap"},
        {"time stopped for long", Replaced(good, firstFrame + "\n", "{\"frames\":61,\"dt\":0}\n"),
         1, "no time passing"},
        {"a test helper", Replaced(good, firstFrame, "{\"open\":\"GameScreen\"}"), 1,
         "not something a recording holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict v = VerifyText(c.recording);
        EXPECT_EQ(v.status, c.status) << v.errors;
        EXPECT_NE(v.errors.find(c.reason), std::string::npos) << v.errors;
    }
    // Sixty frames of no time are a stall the loop can have; sixty-one are not.
    const std::string stall =
        Replaced(Replaced(good, firstFrame + "\n", "{\"frames\":60,\"dt\":0}\n"), endLine,
                 "# end " + std::to_string(std::stoi(endLine.substr(6)) + 59) + " frames\n");
    EXPECT_EQ(VerifyText(stall).status, 0) << VerifyText(stall).errors;

    // A file of one endless line is refused at the line limit, not read into memory.
    std::ostringstream out, err;
    EXPECT_EQ(VerifyFile("/dev/zero", out, err), 2);
    EXPECT_NE(err.str().find("line 1: longer than"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quorvell::sim
