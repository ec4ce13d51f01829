// The window started on data folders a careless or hostile user prepared: links in place of the
// caches' folders and files, links planted where temporaries and journals go, folders where
// files go. The game starts every time, and nothing outside the data folder changes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sqlite_settings_store.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

// A small window's first start: through the loader to the main screen and its music, so that
// both caches and the store are written. `beforeStart` runs in the game's own process, with
// the game's process id, just before the game starts.
GameRun RunWindow(const std::string& dataDir,
                  const std::function<void(int pid)>& beforeStart = nullptr) {
    GameRun run;
    int output[2];
    if (::pipe(output) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], 1);
        ::dup2(output[1], 2);
        ::close(output[0]);
        ::close(output[1]);
        if (beforeStart) beforeStart(::getpid());
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(QUORVELL_BINARY, QUORVELL_BINARY, "--size", "135x240", "--frames", "150",
                "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    char buffer[512];
    ssize_t n;
    while ((n = ::read(output[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Everything under a folder: each entry's kind, and its bytes (their hash) or where it points.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> all;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& p = it->path();
        const std::string name = fs::relative(p, root).string();
        const fs::file_status status = fs::symlink_status(p);
        if (fs::is_symlink(status))
            all[name] = "link to " + fs::read_symlink(p).string();
        else if (fs::is_directory(status))
            all[name] = "folder";
        else if (fs::is_regular_file(status))
            all[name] = "file of " + std::to_string(fs::file_size(p)) + " bytes, hash " +
                        std::to_string(std::hash<std::string>()(ReadBytes(p.string())));
        else
            all[name] = "other";
    }
    return all;
}

struct Folders {
    TempDir root;
    fs::path data = root.File("data"), outside = root.File("outside");
    std::vector<fs::path> planted;

    Folders() {
        fs::create_directories(data);
        fs::create_directories(outside / "sub");
        WriteBytes((outside / "precious.txt").string(), "keep me\n");
        WriteBytes((outside / "sub" / "inner.txt").string(), "and me\n");
        // Names and a header the caches would take for their own, outside their folders.
        WriteBytes((outside / "00000000000000aa-00000000000000bb.art").string(), "QART....");
        WriteBytes((outside / "ambient.pcm").string(), "QCLP....");
        {
            SqliteSettingsStore theirs((outside / "theirs.db").string());
            theirs.SetInt("Voice", 0);
        }
        // A player past the consent and the tutorial: the main screen and its music come up.
        SqliteSettingsStore store((data / "settings.db").string());
        store.SetInt("publisherSdk.privacyConsent", 1);
        store.SetInt("tutorial", 1);
    }
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        for (const char* cache : {"art-cache", "sound-cache"})
            for (const auto& entry : fs::directory_iterator(data / cache))
                files.push_back(entry.path());
        return files;
    }
};

struct Hostile {
    const char* name;
    bool warmFirst;  // a first start before, so that the caches' files exist
    std::function<void(Folders&)> plant;
    std::function<void(Folders&)> check;  // besides: the game ran, nothing outside changed
    // In the game's process before it starts, knowing its id.
    std::function<void(Folders&, int pid)> beforeStart = nullptr;
};

void PrintTo(const Hostile& h, std::ostream* out) {
    *out << h.name;
}

class HostileDataFolder : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileDataFolder, TheGameStartsAndNothingOutsideChanges) {
    Folders folders;
    if (GetParam().warmFirst) {
        const GameRun warm = RunWindow(folders.data.string());
        ASSERT_EQ(warm.status, 0) << warm.output;
        ASSERT_GE(folders.CacheFiles().size(), 3u) << "both caches were written";
    }
    GetParam().plant(folders);
    const auto before = Snapshot(folders.outside);
    std::function<void(int)> beforeStart;
    if (GetParam().beforeStart)
        beforeStart = [&](int pid) { GetParam().beforeStart(folders, pid); };
    const GameRun run = RunWindow(folders.data.string(), beforeStart);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Snapshot(folders.outside), before) << run.output;
    if (GetParam().check) GetParam().check(folders);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDataFolder,
    ::testing::Values(
        Hostile{"ArtCacheFolderIsALink", false,
                [](Folders& f) { fs::create_directory_symlink(f.outside, f.data / "art-cache"); },
                nullptr},
        Hostile{"SoundCacheFolderIsALink", false,
                [](Folders& f) {
                    fs::create_directory_symlink(f.outside, f.data / "sound-cache");
                },
                nullptr},
        // Links where the store's journal goes, where the service files go, and at the
        // names the game's own process would have given its temporaries.
        Hostile{"LinksAtTemporaryNames", false,
                [](Folders& f) {
                    const fs::path target = f.outside / "precious.txt";
                    fs::create_symlink(target, f.data / "settings.db-journal");
                    fs::create_symlink(target, f.data / "analytics.jsonl");
                    fs::create_symlink(target, f.data / "tournament-ledger.jsonl");
                },
                nullptr,
                [](Folders& f, int pid) {
                    std::error_code ignored;
                    fs::create_directories(f.data / "sound-cache", ignored);
                    for (const char* clip : {"ambient.pcm", "logo.pcm"})
                        fs::create_symlink(f.outside / "precious.txt",
                                           f.data / "sound-cache" /
                                               (std::string(clip) + ".partial-" +
                                                std::to_string(pid)),
                                           ignored);
                }},
        Hostile{"CacheFilesAreLinks", true,
                [](Folders& f) {
                    int n = 0;
                    for (const fs::path& file : f.CacheFiles()) {
                        const fs::path target = f.outside / ("garbage-" + std::to_string(n++));
                        WriteBytes(target.string(), Garbage(64));
                        fs::remove(file);
                        fs::create_symlink(target, file);
                    }
                },
                [](Folders& f) {
                    // The clips are made at every start they are not read: their files come
                    // back in place of the links. (A picture not shown at rest this time keeps
                    // its link, untouched.)
                    for (const auto& entry : fs::directory_iterator(f.data / "sound-cache"))
                        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.path())))
                            << entry.path() << " is made again in its place";
                }},
        Hostile{"FoldersInTheFilesPlaces", true,
                [](Folders& f) {
                    f.planted = f.CacheFiles();
                    for (const char* name : {"analytics.jsonl", "tournament-ledger.jsonl"})
                        f.planted.push_back(f.data / name);
                    fs::remove(f.data / "settings.db");  // set aside: tested with the store
                    fs::create_directories(f.data / "settings.db");
                    for (const fs::path& place : f.planted) {
                        fs::remove(place);
                        fs::create_directories(place);
                        WriteBytes((place / "inside.txt").string(), "kept");
                    }
                },
                [](Folders& f) {
                    for (const fs::path& place : f.planted)
                        EXPECT_EQ(ReadBytes((place / "inside.txt").string()), "kept") << place;
                }},
        Hostile{"TheStoreIsALinkToAnotherStore", false,
                [](Folders& f) {
                    fs::remove(f.data / "settings.db");
                    fs::create_symlink(f.outside / "theirs.db", f.data / "settings.db");
                },
                [](Folders& f) {
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.data / "settings.db")));
                }}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvell
