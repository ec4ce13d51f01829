// libFuzzer target: a data folder made from the bytes (files with any content, folders, links
// out of it, pipes, at the names the game uses), then everything the game writes there at a
// start: the settings store opened and written, the service files read and appended, both
// caches read and written. Nothing may crash or hang, and nothing outside the data folder may
// change: the folder beside it and the file the links point to are checked after each input.
//
//   build-fuzz/fuzz_data_folder -max_total_time=600 CORPUS

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/audio_clip.h"
#include "platform/clip_cache.h"
#include "platform/local_services.h"
#include "platform/log.h"
#include "platform/sdl/art_cache.h"
#include "platform/settings_store_open.h"

namespace fs = std::filesystem;
using namespace quorvell;

namespace {

// The names the game keeps in its data folder, and a few of the caches' own.
const char* const kNames[] = {
    "settings.db",          "settings.db-journal",    "settings.db-wal",
    "analytics.jsonl",      "tournament-ledger.jsonl", "hand-ledger.jsonl",
    "art-cache",            "sound-cache",             "sound-cache/ambient.pcm",
    "sound-cache/.ambient.pcm.0123456789abcdef.tmp",   "art-cache/00000000000000aa-00000000000000bb.art",
    "art-cache/sub",        "sound-cache/sub",
};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Folders {
    fs::path root, data, outside;
    Folders() {
        root = fs::temp_directory_path() / ("quorvell-fuzz-" + std::to_string(::getpid()));
        data = root / "data";
        outside = root / "outside";
    }
    void Reset() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::create_directories(data);
        fs::create_directories(outside / "folder");
        std::ofstream(outside / "precious") << "keep";
        std::ofstream(outside / "folder" / "inner") << "keep too";
    }
    bool OutsideUnchanged() const {
        size_t entries = 0;
        for (auto it = fs::recursive_directory_iterator(outside);
             it != fs::recursive_directory_iterator(); ++it)
            ++entries;
        return entries == 3 && Read(outside / "precious") == "keep" &&
               Read(outside / "folder" / "inner") == "keep too";
    }
};

// Each entry: a kind, a name and, for a file, its bytes (up to 255 of them).
void Plant(const Folders& f, const uint8_t* data, size_t size) {
    size_t i = 0;
    while (i + 3 <= size) {
        const uint8_t kind = data[i] % 6, name = data[i + 1] % kNameCount;
        const size_t length = std::min<size_t>(data[i + 2], size - i - 3);
        const fs::path at = f.data / kNames[name];
        const std::string bytes(reinterpret_cast<const char*>(data + i + 3), length);
        i += 3 + length;
        std::error_code ignored;
        // Planted in the data folder only: never through a link planted before.
        if (fs::is_symlink(fs::symlink_status(at.parent_path(), ignored))) continue;
        fs::create_directories(at.parent_path(), ignored);
        if (!fs::is_directory(fs::symlink_status(at.parent_path(), ignored))) continue;
        fs::remove_all(at, ignored);  // a link itself, never what it points to
        switch (kind) {
            case 0:
                std::ofstream(at, std::ios::binary) << bytes;
                break;
            case 1:
                fs::create_directories(at, ignored);
                break;
            case 2:
                fs::create_symlink(f.outside / "precious", at, ignored);
                break;
            case 3:
                fs::create_directory_symlink(f.outside / "folder", at, ignored);
                break;
            case 4:
                ::mkfifo(at.c_str(), 0644);
                break;
            case 5:
                fs::create_symlink(f.outside / "missing", at, ignored);
                break;
        }
    }
}

void StartTheGamesFiles(const Folders& f) {
    auto log = std::make_shared<Log>();
    OpenedSettingsStore opened = OpenSettingsStore((f.data / "settings.db").string(), log);
    opened.store->SetInt("tutorial", 1);
    opened.store->SetString("BESTSTATS", "{\"score\":260}");
    opened.store->GetFloat("Volume", 1.f);

    LocalServicesSetup setup;
    setup.settings = opened.store;
    setup.dataDirectory = f.data.string();
    setup.now = [] { return std::string("2026-12-30T12:00:00+01:00"); };
    LocalTournamentService tournament;
    tournament.Setup(setup, nullptr);
    tournament.LaunchLobby(nullptr);
    tournament.StartCashMatch();
    tournament.ReportFinalScore(1905);
    tournament.Close();
    LocalPublisherSdk publisher;
    publisher.Setup(setup, nullptr);
    publisher.MilestoneAchieved("firstPayedMatch");

    AudioClip clip;
    clip.name = "ambient";
    clip.length = 0.01f;
    clip.render = [](std::vector<int16_t>& out) { out = {1, 2, 3}; };
    ClipCache sounds((f.data / "sound-cache").string(), "build");
    sounds.Samples(clip);

    ArtCache art((f.data / "art-cache").string(), "build");
    PixelImage image;
    image.w = 1, image.h = 1, image.opaque = true;
    image.rowColor = {0xff00ff00u};
    ArtPlace place;
    place.fullW = place.fullH = 1;
    place.content = place.opaque = {0, 0, 1, 1};
    art.Store(7, image, place);
    ArtPlace loaded;
    art.Load(7, loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folders folders;
    folders.Reset();
    Plant(folders, data, size);
    StartTheGamesFiles(folders);
    if (!folders.OutsideUnchanged()) {
        std::fprintf(stderr, "a file outside the data folder changed\n");
        std::abort();
    }
    return 0;
}
