// The command line of the built binary: deal, help and version, and argument errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "rules/tutorial_cards.h"

namespace {

struct Output {
    int status;
    std::string out;
};

// Runs the game binary with fixed arguments of the test's own (no outside input).
// Both output streams come back together unless redirect says otherwise.
Output RunQuorvell(const std::string& args, const std::string& redirect = "2>&1") {
    std::string command = std::string(QUORVELL_BINARY) + " " + args + " " + redirect;
    Output o{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) o.out.append(buffer.data(), n);
    int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

TEST(Cli, TutorialDealIsTheFixedOrder) {
    Output o = RunQuorvell("deal --type tutorial");
    ASSERT_EQ(o.status, 0) << o.out;
    auto deal = nlohmann::json::parse(o.out);
    ASSERT_EQ(deal["piles"].size(), 7u);
    std::vector<int> pile0 = deal["piles"][0];
    std::vector<int> expected(quorvell::TutorialCards::pile1.rbegin(),
                              quorvell::TutorialCards::pile1.rend());
    EXPECT_EQ(pile0, expected);
    ASSERT_EQ(deal["deck"].size(), 50u);
    EXPECT_EQ(deal["deck"].back(), 3) << "the first tutorial deck code is the deck's top";
}

TEST(Cli, MultiDealIsTheSameForTheSameValueAndSingleFollowsTheSeed) {
    EXPECT_EQ(RunQuorvell("deal --type multi --random 0.25").out,
              RunQuorvell("deal --type multi --random 0.25 --seed 99").out);
    EXPECT_NE(RunQuorvell("deal --type multi --random 0.25").out,
              RunQuorvell("deal --type multi --random 0.26").out);
    EXPECT_EQ(RunQuorvell("deal --type single --seed 4").out,
              RunQuorvell("deal --type single --seed 4").out);
    EXPECT_NE(RunQuorvell("deal --type single --seed 4").out,
              RunQuorvell("deal --type single").out);
}

TEST(Cli, BadArgumentsNameTheProblemWithStatusTwo) {
    const char* cases[][2] = {
        {"deal", "--type is missing"},
        {"deal --type multi", "--random"},
        {"deal --type poker", "--type must be"},
        {"deal --type multi --random 1.5", "--random must be"},
        {"deal --type single --seed x", "--seed must be"},
        {"deal --type single --colour red", "unknown option --colour"},
        {"sim", "scenario file is missing"},
        {"--size 10", "--size must be"},
        {"--language 12", "--language must be"},
        {"--language de_", "--language must be"},
        {"sim x.jsonl --language 42", "--language must be"},
        {"--language", "--language needs a value"},
        {"--bogus", "quorvell: unknown option --bogus"},
        {"--frames 5 --bogus", "unknown option --bogus"},
        {"sim x.jsonl --bogus", "quorvell: sim: unknown option --bogus"},
        {"deal --type", "deal: --type needs a value"},
        {"--size", "--size needs a value"},
        {"--size 9000x100", "--size must be WIDTHxHEIGHT, from 64x64 to 8192x8192"},
        {"--frames -3", "--frames must be a count"},
        {"frobnicate", "unexpected argument frobnicate"},
        {"sim a.jsonl b.jsonl", "sim: one scenario file only"},
    };
    for (auto& c : cases) {
        Output o = RunQuorvell(c[0]);
        EXPECT_EQ(o.status, 2) << c[0];
        EXPECT_NE(o.out.find(c[1]), std::string::npos) << c[0] << " said: " << o.out;
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << "one line: " << o.out;
    }
}

TEST(Cli, ScreenshotsStayInTheirFolderWhateverTheLabel) {
    std::string dir = ::testing::TempDir() + "/quorvell-shots";
    std::string scenario = ::testing::TempDir() + "/quorvell-shots.jsonl";
    FILE* f = std::fopen(scenario.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"launch\": {\"scene\": 1}}\n{\"frames\": 2}\n{\"dump\": \"../outside\"}\n", f);
    std::fclose(f);
    Output o = RunQuorvell("sim " + scenario + " --screenshots " + dir + "/new");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(std::fopen((::testing::TempDir() + "/quorvell-shots/outside.png").c_str(), "r"),
              nullptr);
    FILE* shot = std::fopen((dir + "/new/_._outside.png").c_str(), "r");
    EXPECT_NE(shot, nullptr) << "the picture is written inside the folder";
    if (shot) std::fclose(shot);
}

TEST(Cli, OutputThatCannotBeWrittenIsAFailureWithAMessage) {
    std::string scenario = ::testing::TempDir() + "/quorvell-full.jsonl";
    FILE* f = std::fopen(scenario.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"launch\": {\"scene\": 1}}\n{\"dump\": \"one\"}\n", f);
    std::fclose(f);
    const std::pair<std::string, const char*> cases[] = {
        {"deal --type single", "quorvell: cannot write the output (No space left on device)"},
        {"--help", "quorvell: cannot write the output"},
        {"sim " + scenario, "quorvell: line 2: dump: cannot write the output"},
    };
    for (const auto& [args, message] : cases) {
        // Standard error to the pipe, standard output to the full disk.
        Output o = RunQuorvell(args, "2>&1 >/dev/full");
        EXPECT_EQ(o.status, 1) << args << ": " << o.out;
        EXPECT_NE(o.out.find(message), std::string::npos) << args << " said: " << o.out;
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << "one line: " << o.out;
    }
}

TEST(Cli, HelpAndVersion) {
    EXPECT_NE(RunQuorvell("--help").out.find("quorvell sim FILE"), std::string::npos);
    Output v = RunQuorvell("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("quorvell ", 0), 0u);
}

}  // namespace
