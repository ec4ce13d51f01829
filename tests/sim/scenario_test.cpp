// The headless host's scenario runner: commands before and after launch, dumps, exit statuses.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

// Feeds scenario text to RunScenario through string streams and checks the status, dumps and error
// text that come back. RunText gathers these in a Result, parsing each output line as JSON, so a
// malformed dump throws and fails the test. Status 0 means the scenario ran through, 1 that a
// command failed when its turn came, and 2 that the input could not be read or understood. The
// language test calls RunScenario directly, since it needs options and a look at the live engine.
struct Result {
    int status;
    std::vector<Json> dumps;
    std::string errors;
};

Result RunText(const std::string& scenario) {
    std::istringstream in(scenario);
    std::ostringstream out, err;
    Result r;
    r.status = RunScenario(in, {}, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.dumps.push_back(Json::parse(line));
    r.errors = err.str();
    return r;
}

TEST(Scenario, SettingsKeepTheirTypesAndDumpsCountFramesAndTime) {
    Result r = RunText(
        "# a comment, then an empty line\n"
        "\n"
        R"({"settings": {"tutorial": 1, "Volume": 0.5, "BESTSTATS": "{}"}})"
        "\n"
        R"({"launch": {"width": 1080, "height": 1920, "seed": 7, "scene": 1}})"
        "\n"
        R"({"frames": 30})"
        "\n"
        R"({"frames": 2, "dt": 0.1})"
        "\n"
        R"({"dump": "after"})"
        "\n"
        R"({"dt": 0.05})"
        "\n"
        R"({"advance": 1.0})"
        "\n"
        R"({"dump": "later"})"
        "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& d = r.dumps[0];
    EXPECT_EQ(d["label"], "after");
    // 30 frames and then 2 make 32. The time below fixes the default step: 0.7 s less 2 * 0.1 s
    // leaves 0.5 s for 30 frames, or 1/60 s each.
    EXPECT_EQ(d["frame"], 32);
    EXPECT_NEAR(d["time"].get<double>(), 0.7, 1e-6);
    EXPECT_TRUE(d["settings"]["tutorial"].is_number_integer());
    EXPECT_TRUE(d["settings"]["Volume"].is_number_float());
    EXPECT_EQ(d["settings"]["BESTSTATS"], "{}");
    EXPECT_TRUE(d["errors"].is_array());
    // The dt command runs no frame itself but sets the step for the advance after it: 1.0 s at
    // 0.05 s is 20 frames, so 32 becomes 52 and 0.7 s becomes 1.7 s.
    EXPECT_EQ(r.dumps[1]["frame"], 52);
    EXPECT_NEAR(r.dumps[1]["time"].get<double>(), 1.7, 1e-6);
}

TEST(Scenario, ExitStatusesNameTheLine) {
    // A known command with a bad value (frames -1, key 27) is status 1; broken JSON, a non-object
    // or an unknown command is status 2. The two match cases also fix the order of checks: with
    // the lobby closed both times, random 2 is refused for its range before the lobby is looked
    // at.
    struct Case {
        const char* scenario;
        int status;
        const char* message;
    } cases[] = {
        {"{\"frames\": 3}\n", 1, "line 1: frames: the game has not been launched"},
        {"{\"launch\": {}}\n{\"frames\": -1}\n", 1, "line 2: frames"},
        {"{\"launch\": {\"date\": \"yesterday\"}}\n", 1, "line 1: launch: date"},
        {"{\"launch\": {}}\n{\"press\": \"NoSuchButton\"}\n", 1, "line 2: press NoSuchButton"},
        {"{\"launch\": {}}\nnot json\n", 2, "line 2: not JSON: syntax error while parsing value"},
        {"[1, 2]\n", 2, "line 1: not a JSON object"},
        {"{\"launch\": {}}\n{\"jump\": 1}\n", 2, "line 2: no known command"},
        {"{\"launch\": {}}\n{\"match\": {\"random\": 0.5}}\n", 1,
         "line 2: match: the lobby is not open"},
        {"{\"launch\": {}}\n{\"match\": {\"random\": 2}}\n", 1, "line 2: match: random"},
        {"{\"launch\": {}}\n{\"key\": 27}\n", 1, "line 2: key: needs a key name"},
    };
    for (const Case& c : cases) {
        Result r = RunText(c.scenario);
        EXPECT_EQ(r.status, c.status) << c.scenario;
        EXPECT_NE(r.errors.find(c.message), std::string::npos)
            << c.scenario << " gave " << r.errors;
        if (c.status == 2) {
            EXPECT_TRUE(r.dumps.empty()) << "nothing runs when the file is bad";
        }
    }
}

TEST(Scenario, UnreadableFileIsStatusTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(RunScenarioFile("/nonexistent/scenario.jsonl", {}, out, err), 2);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace quorvell::sim

namespace quorvell::sim {
namespace {

TEST(Scenario, ALanguageGivenToTheRunnerOverridesTheScenariosOwn) {
    std::string shown;
    ScenarioOptions options;
    options.language = 15;
    // The label is read inside the callback because the engine is handed over there, after two
    // frames have run. A missing button becomes a text of its own, so the comparison fails
    // readably instead of crashing on null.
    options.onDump = [&](Engine& engine, const std::string&) {
        GameObject* play = engine.Find("PlayButton");
        shown = play ? play->GetComponentInChildren<Text>()->text : "no PlayButton";
    };
    std::istringstream in(R"({"launch": {"language": 34, "scene": 1}})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"dump": "main"})"
                          "\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunScenario(in, options, out, err), 0) << err.str();
    EXPECT_EQ(shown, "Spielen");
}

}  // namespace
}  // namespace quorvell::sim
