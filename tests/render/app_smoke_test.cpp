// The built game, run as a process: SDL's offscreen video and dummy sound drivers stand in for
// a display and a sound card.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/sqlite_settings_store.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

namespace fs = std::filesystem;

// Runs the game binary through a shell and judges it from outside, by its exit status, its printed
// text and the files it leaves. A test passes RunGame an environment prefix and arguments, and
// gets both output streams and the status back in one GameRun. The fixture gives each test a data
// directory of its own, which the game is pointed to with --data-dir. That directory is also where
// a test plants a bad settings store before a run and looks at what became of it afterwards.
struct GameRun {
    // Stays -1 when the pipe cannot be opened, so a run that never started cannot pass for exit
    // status 0 or 1.
    int status = -1;
    std::string output;
};

// The environment text goes first on the command line and is itself a command, such as "env
// NAME=value". Standard error is joined to standard output, so messages on either stream land in
// output.
GameRun RunGame(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " " QUORVELL_BINARY " " + arguments + " 2>&1";
    GameRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // pclose waits for the command to end and returns a wait status, not the exit code, so an exit
    // with 1 has to be unpacked with WEXITSTATUS. The pipe is read to its end first, so that the
    // game is not cut off while still writing.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test processes running at the same time out of
        // each other's directories.
        dir = fs::temp_directory_path() /
              ("quorvell_app_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an earlier run that ended before
        // TearDown are removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    const std::string offscreen = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    fs::path dir;
};

TEST_F(AppTest, RunsFramesAndQuitsCleanlyKeepingItsSettings) {
    const GameRun run = RunGame(offscreen, "--frames 120 --data-dir " + dir.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "settings.db")) << run.output;
}

TEST_F(AppTest, PracticeOpensAHandAndQuits) {
    const GameRun run =
        RunGame(offscreen, "--practice --frames 60 --seed 5 --data-dir " + dir.string());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(AppTest, WithoutADisplayItSaysHowToGoOn) {
    // Besides the display variables, the SDL driver choice is unset, so that one inherited from
    // the caller does not supply a display. The runtime directory is pointed at the empty test
    // directory, where no Wayland socket can be found.
    const GameRun run = RunGame(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.string(),
        "--frames 1 --data-dir " + dir.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorvell sim"), std::string::npos) << run.output;
}

// The window starts whatever is in the settings store's place, says once what it did, and
// never deletes the file.
TEST_F(AppTest, AnUnusableSettingsStoreNeverStopsTheGame) {
    const std::string store = (dir / "settings.db").string();
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
        // Two means the old entry under its new name plus one more beside it. One means the locked
        // store stays alone, as that run keeps its settings in memory.
        int besideIt;  // entries in the data directory afterwards, besides caches and window
    } cases[] = {
        {"text", [&] { WriteBytes(store, "this is not a settings store\n"); }, "kept as", 2},
        {"directory", [&] { fs::create_directory(store); }, "kept as", 2},
        {"locked", [&] { SqliteSettingsStore(store).SetInt("Voice", 0); }, "in memory", 1},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        // Empty for the directory case, which has no bytes to compare and so skips the byte check
        // at the end.
        const std::string before = fs::is_regular_file(store) ? ReadBytes(store) : "";
        std::unique_ptr<LockHolder> lock;
        // Taken after make has created the store and its bytes were read, and held across the
        // whole run. It is let go before the directory is examined.
        if (std::string(c.name) == "locked") lock = std::make_unique<LockHolder>(store);
        const GameRun run = RunGame(offscreen, "--frames 5 --data-dir " + dir.string());
        lock.reset();
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << ": " << run.output;
        // Counts the newlines of both streams together, so a second message on either one fails
        // the case.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1)
            << c.name << " says it once: " << run.output;
        // The caches of made sounds and pictures, and the window's place, aside.
        const auto entries = std::count_if(
            fs::directory_iterator(dir), fs::directory_iterator(), [](const fs::directory_entry& e) {
                const std::string name = e.path().filename().string();
                return name != "art-cache" && name != "sound-cache" && name != "window.json";
            });
        EXPECT_EQ(entries, c.besideIt) << c.name;
        if (!before.empty()) {
            bool kept = false;
            // The name the old file is kept under is left open, so the bytes are looked for in
            // every regular file of the directory.
            for (const auto& entry : fs::directory_iterator(dir))
                kept = kept || (entry.is_regular_file() && ReadBytes(entry.path()) == before);
            EXPECT_TRUE(kept) << c.name << ": the old file is kept byte for byte";
        }
    }
}

}  // namespace
}  // namespace quorvell
