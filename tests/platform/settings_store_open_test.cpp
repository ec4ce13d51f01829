// The store the game runs on: damaged, foreign, busy and unwritable files, a second program
// holding the file locked, two copies of the game starting and writing at once. Everything
// runs on real files, with real second connections and processes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store_fail_safe.h"
#include "platform/settings_store_open.h"
#include "platform/sqlite_settings_store.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

using Values = std::map<std::string, SettingValue>;

struct LoggedOpen {
    OpenedSettingsStore opened;
    std::vector<std::string> warnings;
};

// The log is fresh for each opening and its warnings are copied right after it, so lines logged
// later by the store do not show in the result.
LoggedOpen OpenLogged(const std::string& path) {
    auto log = std::make_shared<Log>();
    auto lines = std::make_shared<MemoryLogSink>();
    log->AddSink(lines);
    LoggedOpen result{OpenSettingsStore(path, log), {}};
    result.warnings = lines->Texts(LogLevel::Warning);
    return result;
}

// The entries of a directory other than the store itself.
std::vector<fs::path> Others(const TempDir& dir) {
    // An empty result means that no file was set aside and no journal or temporary was left beside
    // the store.
    std::vector<fs::path> others;
    for (const auto& entry : fs::directory_iterator(dir.File("")))
        if (entry.path().filename() != "settings.db") others.push_back(entry.path());
    return others;
}

// Each maker leaves at the path something that cannot be used as a store, and says which
// values must come through into the fresh store (none given: whatever can be read).
struct DamagedStore {
    const char* name;
    std::function<void(const std::string& path)> make;
    // An empty map is a claim too: the fresh store must then hold nothing. Only a missing one
    // skips the comparison, for damage where it is not fixed which rows survive.
    std::optional<Values> kept;
};

// GoogleTest finds this by its name and prints the case's name in place of the object's raw bytes.
void PrintTo(const DamagedStore& store, std::ostream* out) {
    *out << store.name;
}

// Makes the store if there is none. It goes out of scope on return, so callers can then read or
// change the file's bytes without a connection of this process in the way.
void OurStoreWith(const std::string& path, const Values& values) {
    SqliteSettingsStore store(path);
    for (const auto& [key, value] : values) store.Set(key, value);
}

// One value of each type: int, float and string. 0.5 is exact in binary, so it can be compared for
// equality after going through the file.
const Values kPlayerValues = {{"Voice", SettingValue(0)},
                              {"Volume", SettingValue(0.5f)},
                              {"BESTSTATS", SettingValue(std::string("{\"score\":260}"))}};

const Values kIndexedValues = {{"BESTSTATS", SettingValue(std::string("{\"score\":260}"))},
                               {"tutorial", SettingValue(1)},
                               {"Voice", SettingValue(0)}};

// Changes one byte of `key` where the store's key index holds it.
void FlipInIndex(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                                 "tbl_name = 'settings'",
                                 -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // SQLite counts pages from 1, so page n starts at (n - 1) * 4096. With so few keys the index
    // fits in its root page, which is then the page that holds them.
    const int page = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::string bytes = ReadBytes(path);
    const size_t from = size_t(page - 1) * 4096;
    // The search starts at the index page because the table's rows hold the same text; a hit there
    // would damage the row and not the index.
    const size_t at = bytes.find(key, from);
    ASSERT_LT(at, from + 4096) << "the key lies in its index page";
    // For "tutorial" this turns t (0x74) into u (0x75). The key still sorts after "BESTSTATS" and
    // "Voice", so the index stays in order and only disagrees with its table.
    bytes[at] ^= 0x01;
    WriteBytes(path, bytes);
}

class DamagedStoreTest : public ::testing::TestWithParam<DamagedStore> {};

TEST_P(DamagedStoreTest, IsMovedAsideUnchangedAndAFreshStoreKeepsWhatCouldBeRead) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    GetParam().make(path);
    // Bytes are read from regular files only: reading a directory makes no sense, and opening a
    // pipe would wait for a writer. For those the type alone is compared.
    const bool regular = fs::is_regular_file(fs::symlink_status(path));
    const fs::file_type type = fs::symlink_status(path).type();
    const std::string before = regular ? ReadBytes(path) : "";

    LoggedOpen open = OpenLogged(path);
    ASSERT_NE(open.opened.store, nullptr);
    EXPECT_NE(open.opened.notice.find("kept as " + path + ".unusable-"), std::string::npos)
        << open.opened.notice;
    EXPECT_NE(open.opened.notice.find("a fresh store is made"), std::string::npos)
        << open.opened.notice;
    EXPECT_EQ(open.warnings, std::vector<std::string>{open.opened.notice}) << "said once";

    // The old file lies beside the new one exactly as it was.
    const std::vector<fs::path> others = Others(dir);
    // Exactly one: the old file was moved, not copied more than once, and no journal or temporary
    // stays behind.
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(fs::symlink_status(others[0]).type(), type);
    if (regular) {
        EXPECT_EQ(ReadBytes(others[0].string()), before);
    }
    if (GetParam().kept) {
        EXPECT_EQ(open.opened.store->All(), *GetParam().kept);
    }
    // Written and closed before the second opening, so the value found there comes from the file.
    // It equals the "tutorial" in kIndexedValues, so the comparison of kept values below still
    // holds for that case.
    open.opened.store->SetInt("tutorial", 1);
    open.opened.store.reset();

    LoggedOpen again = OpenLogged(path);
    EXPECT_EQ(again.opened.notice, "") << "the fresh store is a good one";
    EXPECT_EQ(again.opened.store->GetInt("tutorial"), 1);
    if (GetParam().kept) {
        for (const auto& [key, value] : *GetParam().kept)
            EXPECT_EQ(again.opened.store->Find(key), value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreTest,
    ::testing::Values(
        DamagedStore{"TruncatedFile",
                     [](const std::string& p) {
                         OurStoreWith(p, kPlayerValues);
                         for (int i = 0; i < 100; ++i)
                             SqliteSettingsStore(p).SetString("k" + std::to_string(i),
                                                              Garbage(200));
                         std::string bytes = ReadBytes(p);
                         // The file consists of whole pages, so half of it plus 100 bytes ends in
                         // the middle of one. Which rows lie before the cut is not fixed, hence no
                         // expected values.
                         WriteBytes(p, bytes.substr(0, bytes.size() / 2 + 100));
                     },
                     std::nullopt},
        DamagedStore{"RandomBytes", [](const std::string& p) { WriteBytes(p, Garbage(8192)); },
                     Values{}},
        DamagedStore{"ShortText", [](const std::string& p) { WriteBytes(p, "Voice=1\n"); },
                     Values{}},
        DamagedStore{"ForeignDatabase",
                     [](const std::string& p) {
                         ExecuteOn(p,
                                   "CREATE TABLE scores (name TEXT, points INTEGER);"
                                   "INSERT INTO scores VALUES ('a', 1);");
                     },
                     Values{}},
        DamagedStore{"ForeignDatabaseWithKeysAndValues",
                     [](const std::string& p) {
                         // The column names fit but there is no type column, so the type of a
                         // value has to come from how SQLite stores it. The row with a blob as its
                         // key and the one with a blob as its value are passed over; the other
                         // three are kept.
                         ExecuteOn(p,
                                   "CREATE TABLE settings (key TEXT, value);"
                                   "INSERT INTO settings VALUES ('Voice', 0), ('Volume', 0.5),"
                                   "('BESTSTATS', '{\"score\":260}'), (x'07', 'no text key'),"
                                   "('blob', x'00');");
                     },
                     kPlayerValues},
        DamagedStore{"OurStoreWithItsTableGone",
                     [](const std::string& p) {
                         OurStoreWith(p, kPlayerValues);
                         ExecuteOn(p, "DROP TABLE settings");
                     },
                     Values{}},
        DamagedStore{"OurStoreWithAWrongTable",
                     [](const std::string& p) {
                         OurStoreWith(p, kPlayerValues);
                         // With the type column gone, just the stored values tell the int, the
                         // float and the string apart, and all three must still come through.
                         ExecuteOn(p, "ALTER TABLE settings DROP COLUMN type");
                     },
                     kPlayerValues},
        DamagedStore{"OurStoreOfAnotherVersion",
                     [](const std::string& p) {
                         OurStoreWith(p, kPlayerValues);
                         // The rows are intact and only the version number differs: the file is
                         // not used as it is, but its values are taken over.
                         ExecuteOn(p, "PRAGMA user_version = 7");
                     },
                     kPlayerValues},
        DamagedStore{"OurStoreWithDamagedPages",
                     [](const std::string& p) {
                         {
                             SqliteSettingsStore store(p);
                             for (int i = 0; i < 200; ++i)
                                 store.SetString("key" + std::to_string(i), Garbage(100));
                         }
                         std::string bytes = ReadBytes(p);
                         // The third page is overwritten below, so it has to exist. The first
                         // page, with the file's header, stays good, and the file still looks like
                         // a store at its start.
                         ASSERT_GT(bytes.size(), 4096u * 3);
                         bytes.replace(4096 * 2, 4096, Garbage(4096));
                         WriteBytes(p, bytes);
                     },
                     std::nullopt},
        // One key in the index changed: the quick check passes it, and a lookup through the
        // index would read the key as missing.
        DamagedStore{"OurStoreWithADamagedIndex",
                     [](const std::string& p) {
                         OurStoreWith(p, kIndexedValues);
                         FlipInIndex(p, "tutorial");
                     },
                     kIndexedValues},
        DamagedStore{"Directory",
                     [](const std::string& p) {
                         fs::create_directory(p);
                         WriteBytes(p + "/inside", "kept");
                     },
                     Values{}},
        DamagedStore{"Pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                     Values{}}),
    [](const ::testing::TestParamInfo<DamagedStore>& info) {
        // GoogleTest puts this into the test's name, so each case needs a unique name made of
        // letters, digits or underscores.
        return std::string(info.param.name);
    });

// A store set aside because it was a link: the file it pointed to is left exactly as it was.
TEST(OpenSettingsStoreTest, AStoreReachedThroughALinkIsNeverWritten) {
    TempDir dir;
    const std::string outside = dir.File("elsewhere.db");
    OurStoreWith(outside, kPlayerValues);
    const std::string before = ReadBytes(outside);
    fs::create_symlink(outside, dir.File("settings.db"));
    LoggedOpen open = OpenLogged(dir.File("settings.db"));
    EXPECT_NE(open.opened.notice.find("link"), std::string::npos) << open.opened.notice;
    EXPECT_NE(open.opened.notice.find("a fresh store is made with the 3 values"),
              std::string::npos)
        << open.opened.notice;
    EXPECT_EQ(open.opened.store->All(), kPlayerValues);
    // Changes a value that came through the link, to show that the write lands in the new regular
    // file and not in the one the link pointed to.
    open.opened.store->SetInt("Voice", 1);
    open.opened.store.reset();
    EXPECT_EQ(ReadBytes(outside), before);
    // A journal there would mean that SQLite had begun to write to the linked file, even if its
    // bytes came out the same.
    EXPECT_FALSE(fs::exists(outside + "-journal"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.File("settings.db"))));
}

// A header asking for a newer writer makes SQLite read the file and refuse every write: that
// is said when it opens, and the game plays with its values in memory, leaving it unchanged.
TEST(OpenSettingsStoreTest, AStoreThatCanOnlyBeReadIsSaidOnceAndLeftAsItIs) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    OurStoreWith(path, kPlayerValues);
    std::string bytes = ReadBytes(path);
    // The read version in the next byte stays as it was, so the values can still be loaded.
    bytes[18] = 3;  // the file format's write version
    WriteBytes(path, bytes);
    LoggedOpen open = OpenLogged(path);
    EXPECT_NE(open.opened.notice.find("cannot be written"), std::string::npos)
        << open.opened.notice;
    EXPECT_NE(open.opened.notice.find("in memory"), std::string::npos) << open.opened.notice;
    EXPECT_EQ(open.warnings.size(), 1u);
    EXPECT_EQ(open.opened.store->All(), kPlayerValues);
    open.opened.store->SetInt("Voice", 1);
    EXPECT_EQ(open.opened.store->GetInt("Voice"), 1);
    open.opened.store.reset();
    // The change to "Voice" was readable a moment ago, yet it must not reach the file, not even
    // when the store closes.
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_TRUE(Others(dir).empty());
}

TEST(OpenSettingsStoreTest, AJournalLeftBesideAnUnusableFileGoesAsideWithIt) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    fs::create_directory(path);
    // Left in place, this would lie exactly where SQLite looks for the fresh store's own journal,
    // and could be taken for one to roll back.
    WriteBytes(path + "-journal", Garbage(512));
    LoggedOpen open = OpenLogged(path);
    open.opened.store->SetInt("Voice", 0);
    ASSERT_EQ(Others(dir).size(), 2u);
    for (const fs::path& other : Others(dir))
        EXPECT_EQ(other.string().rfind(path + ".unusable-", 0), 0u) << other;
    // The default of 1 differs from the stored 0, so a value that was lost would show.
    EXPECT_EQ(OpenLogged(path).opened.store->GetInt("Voice", 1), 0);
}

// SQLite opens a journal before the store itself: a pipe or a link there would hold the start
// for ever or be written through. The store goes aside with it, and its values come along.
TEST(OpenSettingsStoreTest, APipeOrALinkAsItsJournalIsSetAsideWithTheStore) {
    // The pipe stands at the -journal name and the link at the -wal name, which covers both side
    // files and both kinds of obstacle.
    for (const char* kind : {"pipe", "link"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const std::string path = dir.File("settings.db");
        OurStoreWith(path, kPlayerValues);
        WriteBytes(dir.File("outside"), "keep");
        if (std::string(kind) == "pipe")
            ASSERT_EQ(mkfifo((path + "-journal").c_str(), 0600), 0);
        else
            fs::create_symlink(dir.File("outside"), path + "-wal");
        LoggedOpen open = OpenLogged(path);
        EXPECT_NE(open.opened.notice.find("is not a regular file"), std::string::npos)
            << open.opened.notice;
        EXPECT_EQ(open.opened.store->All(), kPlayerValues);
        open.opened.store->SetInt("Voice", 1);
        EXPECT_EQ(ReadBytes(dir.File("outside")), "keep");
        // The first store is still open here; the second opening must find a good file and nothing
        // more to set aside.
        EXPECT_EQ(OpenLogged(path).opened.notice, "");
    }
}

TEST(OpenSettingsStoreTest, AFileHeldLockedAtStartLeavesItAloneAndPlaysInMemory) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    OurStoreWith(path, kPlayerValues);
    const std::string before = ReadBytes(path);
    {
        // Declared before the opened store and so released after it: even the closing of the store
        // happens while the file is locked, and the unchanged bytes below cover that too.
        LockHolder lock(path);
        LoggedOpen open = OpenLogged(path);
        EXPECT_NE(open.opened.notice.find("held by another program"), std::string::npos)
            << open.opened.notice;
        EXPECT_NE(open.opened.notice.find("in memory"), std::string::npos);
        EXPECT_EQ(open.warnings.size(), 1u);
        open.opened.store->SetInt("Voice", 1);
        EXPECT_EQ(open.opened.store->GetInt("Voice"), 1);
    }
    EXPECT_TRUE(Others(dir).empty());
    EXPECT_EQ(ReadBytes(path), before);
}

// Runs f where the directory cannot be written: as another user when the tests run as root
// (who writes anywhere), else in place. f's result is the child's exit status.
int WithoutWriteAccess(const std::string& dir, const std::function<int()>& f) {
    chmod(dir.c_str(), 0555);
    // Permission bits do not hold root back, so for root f has to run under another user. That
    // needs a child process, since a process that gave up root could not take it back for the
    // tests that follow.
    if (geteuid() != 0) {
        int status = f();
        chmod(dir.c_str(), 0755);
        return status;
    }
    pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused. Status
        // 90 keeps a failure here apart from the numbers f returns.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        // _exit skips the child's copies of the test's destructors and GoogleTest's own shutdown;
        // leaving the usual way could remove the directory the parent still looks at.
        _exit(f());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The directory gets its write permission back so that its files can be removed afterwards. A
    // child ended by a signal has no exit status and is reported as 99.
    chmod(dir.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(OpenSettingsStoreTest, WhereNothingCanBeWrittenItPlaysInMemoryWithWhatItCouldRead) {
    TempDir dir;
    // The checks may run as another user, who must be able to enter the directory and read both
    // files. Otherwise they would test unreadable files and not unwritable ones.
    chmod(dir.File("").c_str(), 0755);
    const std::string damaged = dir.File("settings.db");
    ExecuteOn(damaged,
              "CREATE TABLE settings (key TEXT, value); INSERT INTO settings VALUES ('Voice', 0)");
    const std::string good = dir.File("good.db");
    OurStoreWith(good, kPlayerValues);
    chmod(damaged.c_str(), 0644);
    chmod(good.c_str(), 0644);
    const std::string damagedBefore = ReadBytes(damaged), goodBefore = ReadBytes(good);

    // Exit statuses name the first check that failed.
    const int status = WithoutWriteAccess(dir.File(""), [&] {
        // Plain conditions and numbered returns take the place of EXPECT here, because a failure
        // recorded in a forked child would not reach the parent's test result.
        auto inMemory = [](const LoggedOpen& open) {
            return open.warnings.size() == 1 &&
                   open.opened.notice.find("in memory") != std::string::npos;
        };
        LoggedOpen first = OpenLogged(damaged);
        if (!inMemory(first)) return 1;
        if (first.opened.store->GetInt("Voice", 1) != 0) return 2;
        LoggedOpen second = OpenLogged(good);
        if (!inMemory(second) || second.opened.store->All() != kPlayerValues) return 3;
        second.opened.store->SetInt("Voice", 1);
        if (second.opened.store->GetInt("Voice") != 1) return 4;
        // Its folder does not exist and cannot be made either, so there is nothing to read and the
        // game still gets a store.
        LoggedOpen third = OpenLogged(dir.File("sub/settings.db"));
        if (!inMemory(third)) return 5;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(damaged), damagedBefore);
    EXPECT_EQ(ReadBytes(good), goodBefore);
    // Just the two files made above: no copy set aside, no journal and no sub folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 2);
}

// Starts `count` processes that wait at a common gate, then all run f at once; returns how
// many exited with status 0.
int RunTogether(int count, const std::function<bool()>& f) {
    int gate[2];
    if (pipe(gate) != 0) return -1;
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t child = fork();
        if (child == 0) {
            // Each child inherits the writing end. If it kept it open, its own read would never
            // see the end of the pipe and the gate would stay shut.
            close(gate[1]);
            char c;
            // Nothing is ever written: read blocks while a writing end is open and returns 0 once
            // the last one is closed, which happens for all the waiting children together.
            while (read(gate[0], &c, 1) > 0) {
            }
            bool ok = false;
            try {
                // An exception must not leave the child's branch, or the child would go on running
                // the parent's tests. It is printed and counts as a failure through the exit
                // status.
                ok = f();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "process %d: %s\n", int(getpid()), e.what());
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);  // opens the gate
    int succeeded = 0;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child that was ended by a signal does not count as succeeded, whatever else its status
        // holds.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
    }
    return succeeded;
}

// The two-program tests check that programs take turns and lose nothing, not how long a turn
// takes: on a loaded machine a disk sync can hold the other program past the game's wait.
constexpr std::chrono::milliseconds kPatientLockWait = std::chrono::seconds(30);

TEST(SqliteSettingsStoreTest, TwoFirstStartsAtOnceBothOpenTheStore) {
    // Whether the two starts really collide is a matter of timing, so it is tried repeatedly, each
    // time in a new directory where neither the data folder nor the store exists yet.
    for (int round = 0; round < 15; ++round) {
        TempDir dir;
        const std::string path = dir.File("data/settings.db");
        const int opened = RunTogether(2, [&] {
            SqliteSettingsStore store(path, kPatientLockWait);
            store.SetInt("Voice", 1);
            return store.GetInt("Voice") == 1;
        });
        ASSERT_EQ(opened, 2) << "round " << round;
        EXPECT_EQ(OpenLogged(path).opened.notice, "");
    }
}

TEST(SqliteSettingsStoreTest, TwoWritersAtOnceWaitTheirTurnAndLoseNothing) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    // The store is made beforehand, so the processes contend over writes alone and not over
    // creating the file.
    SqliteSettingsStore(path).SetInt("Voice", 1);
    constexpr int kWrites = 100;
    const int finished = RunTogether(2, [&] {
        // Besides the shared toggle, each process writes keys of its own, to count them after.
        const std::string me = "writer" + std::to_string(getpid());
        SqliteSettingsStore store(path, kPatientLockWait);
        for (int i = 0; i < kWrites; ++i) {
            // Reading and writing are two separate steps, so the other process can write in
            // between. The final value of "Voice" is therefore not fixed, and no check looks at
            // it.
            store.SetInt("Voice", store.GetInt("Voice") == 1 ? 0 : 1);
            store.SetInt(me + "." + std::to_string(i), i);
            // Far faster than a player toggles, but not a loop that never lets go of the
            // file: SQLite's locks are not fair, and such a loop can starve any waiter.
            usleep(1000);
        }
        return true;
    });
    EXPECT_EQ(finished, 2) << "a write failed instead of waiting";
    const Values all = SqliteSettingsStore(path).All();
    // "Voice" plus 100 keys from each of the two processes: 201. A lost write would leave one of
    // the keys out.
    EXPECT_EQ(all.size(), 1u + 2u * kWrites);
}

// A manual clock for the fail-safe store's pause after a failure.
struct ManualClock {
    double now = 100;
    // The function keeps a pointer to this object, so the clock must stay in place for as long as
    // a store uses it. Moving now forward is then seen at the store's next look.
    FailSafeSettingsStore::Clock clock() {
        return [this] { return now; };
    }
};

class FailSafeStoreTest : public ::testing::Test {
  protected:
    FailSafeStoreTest() {
        // The members below, path included, are already initialised when this runs, and the file
        // is closed again before a test opens or locks it.
        OurStoreWith(path, kPlayerValues);
        log->AddSink(lines);
    }
    std::unique_ptr<FailSafeSettingsStore> Open() {
        return std::make_unique<FailSafeSettingsStore>(std::make_unique<SqliteSettingsStore>(path),
                                                       log, time.clock());
    }
    TempDir dir;
    std::string path = dir.File("settings.db");
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<MemoryLogSink> lines = std::make_shared<MemoryLogSink>();
    ManualClock time;
};

TEST_F(FailSafeStoreTest, WhileTheFileIsLockedReadsGiveTheLastValuesAndWritesWaitToBeSaved) {
    // Opened before the lock is taken, so the store has had its chance to read the file's values,
    // which are what the reads below fall back on.
    auto store = Open();
    LockHolder lock(path);

    EXPECT_EQ(store->GetInt("Voice", 1), 0) << "the value read at start, not the default";
    EXPECT_EQ(store->GetFloat("Volume", 1.f), 0.5f);
    EXPECT_EQ(store->GetInt("tutorial", 3), 3) << "never read: the default";
    store->SetInt("Voice", 1);
    store->SetString("BESTSTATS", "{\"score\":300}");
    EXPECT_EQ(store->GetInt("Voice"), 1) << "a change reads back at once";
    EXPECT_EQ(store->All().at("BESTSTATS"), SettingValue(std::string("{\"score\":300}")));
    // Counts the two changed keys, "Voice" and "BESTSTATS"; the reads during the lock add nothing.
    EXPECT_EQ(store->unsaved(), 2u);
    store->Flush();
    EXPECT_EQ(lines->Texts(LogLevel::Warning).size(), 1u) << "one line for the whole spell";

    lock.Release();
    store->Flush();
    EXPECT_EQ(store->unsaved(), 2u) << "the file is left alone during the pause";
    // The clock has stood still since the failure, so this lands exactly on the end of the pause,
    // and that moment already counts as over.
    time.now += FailSafeSettingsStore::kRetrySeconds;
    store->Flush();
    EXPECT_EQ(store->unsaved(), 0u);
    EXPECT_TRUE(lines->Contains("answers again"));
    // A second connection reads the file itself, since the store's own answers were right even
    // while nothing had been saved.
    SqliteSettingsStore file(path);
    EXPECT_EQ(file.GetInt("Voice"), 1);
    EXPECT_EQ(file.GetString("BESTSTATS"), "{\"score\":300}");
}

TEST_F(FailSafeStoreTest, ChangesStillUnsavedWhenItClosesAreDroppedWithALogLine) {
    {
        auto store = Open();
        LockHolder lock(path);
        store->SetInt("tutorial", 1);
        // Closed by hand while the lock is held. Left to the end of the block, the lock would be
        // released first, being declared later, and the last attempt to save could succeed.
        store.reset();
    }
    const std::vector<std::string> warnings = lines->Texts(LogLevel::Warning);
    // One line for the failure that began the spell and one for the change dropped at closing,
    // which names the key.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("dropped: \"tutorial\""), std::string::npos) << warnings[1];
    EXPECT_FALSE(SqliteSettingsStore(path).HasKey("tutorial"));
}

TEST_F(FailSafeStoreTest, ALaterFailureStartsANewSpellWithItsOwnLine) {
    auto store = Open();
    {
        LockHolder lock(path);
        store->SetInt("Voice", 1);
    }
    time.now += FailSafeSettingsStore::kRetrySeconds;
    // No Flush is needed: once the pause is over, a plain read turns to the file again and the
    // waiting change is saved along with it.
    EXPECT_EQ(store->GetInt("Voice"), 1);
    EXPECT_EQ(store->unsaved(), 0u);
    {
        LockHolder lock(path);
        store->SetInt("Voice", 0);
    }
    // The successful save in between ended the first spell. Without that, the second failure would
    // count as part of it and stay silent.
    EXPECT_EQ(lines->Texts(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace quorvell
