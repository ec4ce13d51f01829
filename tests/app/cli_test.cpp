// The command line of the built binary: deal, help and version, and argument errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "rules/tutorial_cards.h"

namespace {

// The exit code and the captured text of one run. With the default redirect the text holds both
// streams, which lets a failed check print the program's own message; status is -1 if the run
// could not be started or did not exit normally.
struct Output {
    int status;
    std::string out;
};

// Runs the game binary with fixed arguments of the test's own (no outside input).
// Both output streams come back together unless redirect says otherwise; `env` goes before
// the command (VARIABLE=value ...).
Output RunQuorvell(const std::string& args, const std::string& redirect = "2>&1",
                   const std::string& env = "") {
    // Assignments placed before the program's name apply to that one command and leave the test's
    // own environment alone. The redirect comes last and the shell works through it from left to
    // right, so the order inside it matters.
    std::string command = env + " " + std::string(QUORVELL_BINARY) + " " + args + " " + redirect;
    Output o{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) o.out.append(buffer.data(), n);
    // The wait status is packed, so the exit code must be taken out of it; an ending that is not a
    // normal exit becomes -1.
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
    // The table is read backwards: the first code listed for the pile is the last one in the dealt
    // pile, as with the deck below.
    std::vector<int> expected(quorvell::TutorialCards::pile1.rbegin(),
                              quorvell::TutorialCards::pile1.rend());
    EXPECT_EQ(pile0, expected);
    // An assertion that stops the test, since calling back() on an empty array is undefined.
    ASSERT_EQ(deal["deck"].size(), 50u);
    EXPECT_EQ(deal["deck"].back(), 3) << "the first tutorial deck code is the deck's top";
}

TEST(Cli, MultiDealIsTheSameForTheSameValueAndSingleFollowsTheSeed) {
    // A match deal depends on its value alone: adding a seed must change nothing.
    EXPECT_EQ(RunQuorvell("deal --type multi --random 0.25").out,
              RunQuorvell("deal --type multi --random 0.25 --seed 99").out);
    EXPECT_NE(RunQuorvell("deal --type multi --random 0.25").out,
              RunQuorvell("deal --type multi --random 0.26").out);
    EXPECT_EQ(RunQuorvell("deal --type single --seed 4").out,
              RunQuorvell("deal --type single --seed 4").out);
    EXPECT_NE(RunQuorvell("deal --type single --seed 4").out,
              RunQuorvell("deal --type single").out);
    // The daily deal of a date is the match deal of the date's value (pinned in the board's
    // deal tests): 2026-12-30 is 14940087 / 2^24.
    EXPECT_EQ(RunQuorvell("deal --type daily --date 2026-12-30").out,
              RunQuorvell("deal --type multi --random 0.890498579").out);
    EXPECT_NE(RunQuorvell("deal --type daily --date 2026-12-30").out,
              RunQuorvell("deal --type daily --date 2026-12-31").out);
}

TEST(Cli, BadArgumentsNameTheProblemWithStatusTwo) {
    // Each entry is a command line and a piece of the message it must give. Some are wrong in less
    // plain ways: 2026-02-30 has the form of a date but is no day, /proc/self/mem can be opened
    // but not read from its start, and --frames 5 is a good option that must not hide the bad one
    // after it.
    const char* cases[][2] = {
        {"deal", "--type is missing"},
        {"deal --type multi", "--random"},
        {"deal --type poker", "--type must be"},
        {"deal --type multi --random 1.5", "--random must be"},
        {"deal --type single --seed x", "--seed must be"},
        {"deal --type single --colour red", "unknown option --colour"},
        {"deal --type daily", "--type daily needs --date"},
        {"deal --type daily --date 2026-02-30", "--date must be a date"},
        {"deal --type multi --random 0.5 --date 2026-12-30", "--date is for --type daily"},
        {"deal --type daily --date 2026-12-30 --random 0.5", "takes its value from --date"},
        {"sim", "scenario file is missing"},
        {"verify", "verify: needs one or more recording files"},
        {"verify -j 0 a.jsonl", "-j must be a count"},
        {"verify -j 999 a.jsonl", "-j must be from 1 to 256"},
        {"verify --jobs 2 a.jsonl", "unknown option --jobs"},
        {"sim /proc/self/mem", "quorvell: cannot read the scenario /proc/self/mem"},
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
        // Both streams are captured together, so exactly one newline means the message came alone,
        // with no usage text or second complaint.
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << "one line: " << o.out;
    }
}

TEST(Cli, ScreenshotsStayInTheirFolderWhateverTheLabel) {
    // Neither this folder nor "new" inside it is made here; the run has to create what is missing
    // on the way to its pictures.
    std::string dir = ::testing::TempDir() + "/quorvell-shots";
    std::string scenario = ::testing::TempDir() + "/quorvell-shots.jsonl";
    FILE* f = std::fopen(scenario.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"launch\": {\"scene\": 1}}\n{\"frames\": 2}\n{\"dump\": \"../outside\"}\n", f);
    std::fclose(f);
    Output o = RunQuorvell("sim " + scenario + " --screenshots " + dir + "/new");
    ASSERT_EQ(o.status, 0) << o.out;
    // This is where the label would lead if used as a path: "../outside" taken from
    // quorvell-shots/new is quorvell-shots/outside.png.
    EXPECT_EQ(std::fopen((::testing::TempDir() + "/quorvell-shots/outside.png").c_str(), "r"),
              nullptr);
    // The label "../outside" becomes "_._outside": the leading dot and the slash are each replaced
    // by an underscore, so nothing in the name can climb out of the folder.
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
    // Every write to /dev/full fails as on a full disk, though buffered output may meet the error
    // only when flushed. In the redirect, standard error is tied to the pipe before standard
    // output is moved; the other way round, the message would go to the full device too.
    for (const auto& [args, message] : cases) {
        // Standard error to the pipe, standard output to the full disk.
        Output o = RunQuorvell(args, "2>&1 >/dev/full");
        // Status 1 tells a failure while running from the 2 that bad arguments give.
        EXPECT_EQ(o.status, 1) << args << ": " << o.out;
        EXPECT_NE(o.out.find(message), std::string::npos) << args << " said: " << o.out;
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << "one line: " << o.out;
    }
}

TEST(Cli, HelpAndVersion) {
    EXPECT_NE(RunQuorvell("--help").out.find("quorvell sim FILE"), std::string::npos);
    Output v = RunQuorvell("--version");
    EXPECT_EQ(v.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(v.out.rfind("quorvell ", 0), 0u);
}

}  // namespace

namespace {

// A PNG file's width and height from its header; 0 x 0 for what is no PNG.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the height: an 8-byte signature, the first chunk's length and type
    // at 4 bytes each, then width and height at 4 bytes each.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file that is absent or shorter than 24 bytes leaves the stream failed, so it too gives 0 x
    // 0 and matches no expected size.
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    // PNG numbers are stored with the highest byte first: 0, 0, 1, 0 is 1 << 8, or 256.
    auto big = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    return {big(16), big(20)};
}

// For commands where only the exit code matters; it captures no output, so callers redirect what
// should not show.
int RunShell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Cli, IconWritesAPngOfTheSizeAskedFor) {
    const std::string file = testing::TempDir() + "quorvell-icon-test.png";
    ASSERT_EQ(RunQuorvell("icon " + file + " --size 48").status, 0);
    EXPECT_EQ(PngSize(file), (std::pair<int, int>{48, 48}));
    // With no size given the icon is 256 pixels a side. It is written over the 48-pixel file, so
    // the next check also shows that the old picture was replaced.
    EXPECT_EQ(RunQuorvell("icon " + file).status, 0);
    EXPECT_EQ(PngSize(file), (std::pair<int, int>{256, 256}));
    std::filesystem::remove(file);
    EXPECT_EQ(RunQuorvell("icon " + file + " --size 9").status, 2);
    EXPECT_EQ(RunQuorvell("icon").status, 2);
}

// scripts/play --install's second half: the program, its icons and a launcher in the user's
// XDG folders (here a scratch home with a space in its name), and all of it gone again.
TEST(Cli, TheDesktopInstallPutsALauncherAndIconsForTheUserAndTakesThemAway) {
    const std::filesystem::path home =
        std::filesystem::path(testing::TempDir()) / "quorvell install test";
    std::filesystem::remove_all(home);
    // The single quotes keep the spaces in the scratch path from splitting the assignments, and
    // the final space parts them from the script's name.
    const std::string env = "XDG_BIN_HOME='" + (home / "bin").string() + "' XDG_DATA_HOME='" +
                            (home / "share").string() + "' ";
    const std::string script = std::string(QUORVELL_SOURCE_DIR) + "/scripts/install-desktop";
    ASSERT_EQ(RunShell(env + script + " " + QUORVELL_BINARY + " >/dev/null"), 0);

    const auto program = home / "bin" / "quorvell";
    const auto launcher = home / "share" / "applications" / "quorvell.desktop";
    ASSERT_TRUE(std::filesystem::exists(program));
    std::ifstream in(launcher);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    // Each expected line includes its newline, so a value with anything added after it does not
    // match. The program's path is in double quotes because it contains spaces, which would
    // otherwise split it into several arguments.
    for (const std::string& line : std::vector<std::string>{"Type=Application\n", "Name=Quorvell Solitaire\n", "Icon=quorvell\n",
          "Exec=\"" + program.string() + "\"\n", "StartupWMClass=quorvell\n", "Terminal=false\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    for (int size : {48, 128, 256}) {
        const std::string side = std::to_string(size);
        // The folder's name promises a size, as in 48x48/apps, and the picture's own header must
        // agree with it.
        EXPECT_EQ(PngSize((home / "share/icons/hicolor" / (side + "x" + side) / "apps/quorvell.png")
                              .string()),
                  (std::pair<int, int>{size, size}));
    }
    // What the launcher starts is the program that was installed.
    EXPECT_EQ(RunShell("'" + program.string() + "' --version >/dev/null"), 0);

    // The same variables are passed again: without them the script would not be pointed at the
    // scratch folders.
    ASSERT_EQ(RunShell(env + script + " --uninstall >/dev/null"), 0);
    EXPECT_FALSE(std::filesystem::exists(program));
    EXPECT_FALSE(std::filesystem::exists(launcher));
    EXPECT_FALSE(std::filesystem::exists(home / "share/icons/hicolor/48x48/apps/quorvell.png"));
    std::filesystem::remove_all(home);
}

}  // namespace

namespace {

// A window on a machine with or without a sound card: whatever the sound libraries say while
// the device is looked for stays out of the output; the game's own line, if any, is all.
TEST(Cli, OnlyTheGamesOwnLineAboutTheSoundDevice) {
    // A data folder for this run alone keeps the test away from the player's own saved data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quorvell-sound-" + std::to_string(getpid()));
    // ALSA looks for a card (the suite's own runs use SDL's dummy device).
    const Output o = RunQuorvell("--frames 20 --data-dir " + data.string(), "2>&1 </dev/null",
                                 "SDL_AUDIODRIVER=alsa");
    // Removed before any check, so that a failing one leaves nothing behind.
    std::filesystem::remove_all(data);
    std::string line;
    std::istringstream lines(o.out);
    while (std::getline(lines, line))
        if (!line.empty()) {
            // Blank lines are let through; every other line must begin with the game's own prefix,
            // which a message from a sound library would lack.
            EXPECT_EQ(line.rfind("quorvell: ", 0), 0u) << "a line not the game's: " << line;
        }
    // The run must end well even where no sound card is found.
    EXPECT_EQ(o.status, 0) << o.out;
}

}  // namespace
