// `quorvell analyse`: its JSON line, its words, and the scenario it writes, which plays the
// line through the whole game from the main screen to exactly the score printed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "rules/daily_deal.h"

namespace {

// What one run of the game gave back. A status of -1 stands for a run that could not be started or
// did not exit normally; no exit code equals it, so a check against 0, 1 or 2 then fails.
struct Output {
    int status;
    std::string out;
};

// Runs the game binary with fixed arguments of the test's own; standard error apart.
Output Quorvell(const std::string& args) {
    // The shell splits this string, so one args holds the subcommand and all its options. Messages
    // on standard error are dropped so that they cannot mix with the JSON.
    const std::string command = std::string(QUORVELL_BINARY) + " " + args + " 2>/dev/null";
    Output o{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) o.out.append(buffer.data(), n);
    // pclose waits for the process and returns a packed wait status: an exit code of 2 usually
    // arrives as 512 and has to be unpacked.
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

// Blank lines are skipped. Text with no line at all makes the parse throw, so check the run's
// status before calling this.
nlohmann::json LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last);
}

TEST(Analyse, ItsScenarioPlaysTheLineThroughTheGameToTheScorePrinted) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorvell-analyse-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const struct {
        const char* random;
        const char* pace;
    } deals[] = {{"0.04", "1"}, {"0.17", "1"}, {"0.3", "0.5"}};
    for (const auto& d : deals) {
        SCOPED_TRACE(d.random);
        const std::string file = (dir / (std::string(d.random) + ".jsonl")).string();
        const Output analysed = Quorvell(std::string("analyse --random ") + d.random +
                                    " --budget-ms 300 --pace " + d.pace + " --scenario " + file);
        ASSERT_EQ(analysed.status, 0) << analysed.out;
        // The parser refuses anything after the first value, so this also checks that the output
        // is a single JSON document.
        const nlohmann::json line = nlohmann::json::parse(analysed.out);
        for (const char* key : {"score", "proved", "ms", "nodes", "pace", "moves"})
            EXPECT_TRUE(line.contains(key)) << key;
        // Either claim may come out within 300 ms; what must hold is that the wording agrees with
        // the proved flag.
        EXPECT_EQ(line["claim"], line["proved"].get<bool>() ? "optimal" : "best found");
        EXPECT_GT(line["moves"].size(), 56u) << "every pile card, and draws";

        // No pace is passed here: for the deal analysed at 0.5, the timing has to come from the
        // scenario file alone.
        const Output played = Quorvell("sim " + file);
        ASSERT_EQ(played.status, 0) << played.out;
        const nlohmann::json dump = LastLine(played.out);
        EXPECT_EQ(dump["board"]["score"], line["score"]);
        EXPECT_TRUE(dump["board"]["ended"].get<bool>());
        EXPECT_EQ(dump["gameType"], 2) << "a tournament match";
    }
    std::filesystem::remove_all(dir);
}

// The scenario is written whole: a link planted at its name is replaced, never written through,
// and a name that cannot be written is a failure, not a silent success.
TEST(Analyse, TheScenarioIsNeverWrittenThroughALink) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "analyse-link-test";
    // The folder's name is fixed, and a link left by an interrupted run would make create_symlink
    // throw.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "elsewhere");
    const std::filesystem::path victim = dir / "elsewhere" / "precious.txt";
    FILE* f = std::fopen(victim.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("keep me", f);
    std::fclose(f);
    std::filesystem::create_symlink(victim, dir / "line.jsonl");

    const std::string args = "analyse --random 0.05 --budget-ms 20 --scenario ";
    EXPECT_EQ(Quorvell(args + (dir / "line.jsonl").string()).status, 0);
    // is_symlink examines the entry itself without following it, so this holds only if the link is
    // gone from that name.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "line.jsonl"));
    // "keep me" is 7 bytes; a scenario written through the link would have changed the size.
    EXPECT_EQ(std::filesystem::file_size(victim), 7u) << "the link's target is left alone";
    // The folder "missing" is never created, so the write has to fail. That is status 1, apart
    // from the 2 given for wrong arguments.
    EXPECT_EQ(Quorvell(args + (dir / "missing" / "line.jsonl").string()).status, 1);
    std::filesystem::remove_all(dir);
}

TEST(Analyse, OtherDealsAndWrongArguments) {
    const Output tutorial = Quorvell("analyse --type tutorial --budget-ms 50");
    ASSERT_EQ(tutorial.status, 0);
    EXPECT_EQ(nlohmann::json::parse(tutorial.out)["type"], "tutorial");
    const Output single = Quorvell("analyse --type single --seed 4 --budget-ms 50");
    ASSERT_EQ(single.status, 0);
    EXPECT_EQ(nlohmann::json::parse(single.out)["seed"], 4);
    // The daily deal of a date: the match deal of the date's value.
    const Output daily = Quorvell("analyse --type daily --date 2026-12-30 --budget-ms 50");
    ASSERT_EQ(daily.status, 0);
    EXPECT_EQ(nlohmann::json::parse(daily.out)["type"], "daily");
    // Compared as floats, with a few units in the last place allowed, because the value has been
    // through decimal text.
    EXPECT_FLOAT_EQ(nlohmann::json::parse(daily.out)["random"].get<float>(),
                    quorvell::DailyRandomValue({2026, 12, 30}));

    // Options that are fine alone are also refused in the wrong company: a scenario, a random
    // value or a date with a single deal, or a daily deal with no date.
    const char* wrong[] = {"analyse", "analyse --type multi", "analyse --random 2",
                           "analyse --random 0.1 --pace 0", "analyse --random 0.1 --budget-ms x",
                           "analyse --type single --scenario x.jsonl",
                           "analyse --type single --random 0.5", "analyse --type daily",
                           "analyse --type single --date 2026-12-30"};
    for (const char* args : wrong) EXPECT_EQ(Quorvell(args).status, 2) << args;
}

}  // namespace
