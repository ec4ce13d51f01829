/*
 * Checks what a settings store must do, first as a shared contract and then as rules of the SQLite
 * store alone. The contract tests run once per StoreKind, each opening a store on a path in a
 * temporary directory and using it through the SettingsStore interface. The SQLite tests go on to
 * close and reopen files, feed the store ones it must refuse, and hold a lock against it. Errors
 * are expected as StoreError, thrown from the constructor for a bad path or file and from the
 * setter for a failed write.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "platform/settings_store.h"
#include "platform/settings_store_fail_safe.h"
#include "platform/sqlite_settings_store.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

namespace fs = std::filesystem;

// The same behaviour is required of every store.
struct StoreKind {
    // Also becomes the suffix of the generated test names, so it must be unique in the suite and
    // hold no spaces or punctuation.
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::string& path)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreKind. Without it a failure would show the parameter as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class AnyStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // The path is the same on each call within a test. A store held in a local of the test body is
    // closed before dir_ goes, since the fixture outlives the body.
    std::unique_ptr<SettingsStore> Open() { return GetParam().open(dir_.File("settings.db")); }
    TempDir dir_;
};

TEST_P(AnyStoreTest, EachTypeRoundTripsAndMissingKeysReadAsTheirDefaults) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("tutorial"), 0);
    EXPECT_EQ(store->GetInt("Voice", 1), 1);
    EXPECT_EQ(store->GetFloat("Volume", 1.0f), 1.0f);
    EXPECT_EQ(store->GetString("BESTSTATS"), "");
    EXPECT_EQ(store->GetString("BESTSTATS", "none"), "none");
    // Asked after the reads above, so it also shows that reading with a fallback does not create
    // the key.
    EXPECT_FALSE(store->HasKey("tutorial"));

    // Holds quotes, two- and three-byte UTF-8 characters and a zero byte. The zero is appended as
    // its own string because construction from a literal stops at the first one, which would drop
    // "tail" from the test.
    const std::string text = std::string("{\"score\":12,\"name\":\"J\xC3\xBCrgen \xE2\x99\xA0\"}") +
                             std::string(1, '\0') + "tail";
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetFloat("Volume", 0.1f);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value needs care in a store built on
    // it. NaN is unequal even to itself, hence the isnan check further down.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("BESTSTATS", text);
    store->SetString("empty", "");

    // The fallback differs from the stored value, so a lost key would give 7 and fail instead of
    // passing by chance.
    EXPECT_EQ(store->GetInt("min", 7), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max", 7), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 2.0f)));
    EXPECT_EQ(store->GetString("BESTSTATS"), text);
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_TRUE(store->HasKey("empty"));
}

TEST_P(AnyStoreTest, AValueOfAnotherTypeReadsAsTheFallbackAndALaterSetReplacesIt) {
    auto store = Open();
    store->SetInt("n", 3);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "7");

    // No conversion between types is allowed: the int 3 is not read as 3.0, and below, the string
    // "7" is not read as 7.
    EXPECT_EQ(store->GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("n", "x"), "x");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "x"), "x");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);

    store->SetString("n", "now text");
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetString("n"), "now text");

    // The whole map is compared, so "n" must appear once, with its new type, and no extra keys may
    // turn up.
    const std::map<std::string, SettingValue> expected = {
        {"f", SettingValue(2.5f)},
        {"n", SettingValue(std::string("now text"))},
        {"s", SettingValue(std::string("7"))}};
    EXPECT_EQ(store->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStoreTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::string&) {
                                    // The path is ignored, so a second Open() would start empty.
                                    // Tests that reopen a store therefore belong with the SQLite
                                    // ones.
                                    return std::make_unique<MemorySettingsStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::string& path) {
                                    return std::make_unique<SqliteSettingsStore>(path);
                                }},
                      StoreKind{"FailSafe",
                                [](const std::string& path) {
                                    // Wraps the same SQLite store as the case above, so the
                                    // wrapper must pass values, fallbacks and types through
                                    // unchanged.
                                    return std::make_unique<FailSafeSettingsStore>(
                                        std::make_unique<SqliteSettingsStore>(path), nullptr);
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStoreTest, ValuesSurviveAReopenAndTheDirectoryIsMadeWhenMissing) {
    TempDir dir;
    const std::string path = dir.File("nested/deeper/settings.db");
    {
        // The block closes this store before the file is opened again, so the values compared
        // below come from disk.
        SqliteSettingsStore store(path);
        store.SetInt("tutorial", 1);
        store.SetFloat("Volume", 0.25f);
        store.SetString("boardScores", "[]");
        // A second set of the same key must overwrite: the reopened store has 2 and a single
        // "tutorial" entry.
        store.SetInt("tutorial", 2);
    }
    ASSERT_TRUE(fs::is_regular_file(path));
    SqliteSettingsStore reopened(path);
    const std::map<std::string, SettingValue> expected = {
        {"Volume", SettingValue(0.25f)},
        {"boardScores", SettingValue(std::string("[]"))},
        {"tutorial", SettingValue(2)}};
    EXPECT_EQ(reopened.All(), expected);
}

TEST(SqliteSettingsStoreTest, AnEmptyFileIsTakenAsANewStore) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    WriteBytes(path, "");
    {
        SqliteSettingsStore store(path);
        store.SetInt("Voice", 0);
    }
    // The fallback 1 differs from the stored 0, so getting 0 proves the value was saved.
    EXPECT_EQ(SqliteSettingsStore(path).GetInt("Voice", 1), 0);
}

// Each maker leaves at the path a file the store must refuse.
struct UnreadableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const UnreadableFile& file, std::ostream* out) {
    *out << file.name;
}

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableFile> {};

TEST_P(UnreadableFileTest, IsReportedWithItsPathAndLeftByteForByteUnchanged) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    GetParam().make(path);
    const std::string before = ReadBytes(path);
    // Guards against a maker that wrote nothing: an empty file counts as a new store and would
    // rightly be opened.
    ASSERT_FALSE(before.empty());

    try {
        SqliteSettingsStore store(path);
        FAIL() << "opened a file it cannot read";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_EQ(e.problem(), StoreProblem::Damaged) << e.what();
    }

    EXPECT_EQ(ReadBytes(path), before);
    // Nothing was written beside it either (no journal, no replacement).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableFile{"GarbageBytes", [](const std::string& p) { WriteBytes(p, Garbage(8192)); }},
        UnreadableFile{"ShortText", [](const std::string& p) { WriteBytes(p, "Voice=1\n"); }},
        UnreadableFile{"ForeignDatabase",
                       [](const std::string& p) {
                           // This is a valid database, so SQLite itself opens it without
                           // complaint; the refusal has to come from looking at its tables.
                           ExecuteOn(p,
                                     "CREATE TABLE scores (name TEXT, points INTEGER);"
                                     "INSERT INTO scores VALUES ('a', 1);");
                       }},
        UnreadableFile{"OurStoreWithItsTableGone",
                       [](const std::string& p) {
                           // The temporary store is destroyed at the end of this statement, so its
                           // connection is closed before the table is dropped.
                           SqliteSettingsStore(p).SetInt("tutorial", 1);
                           ExecuteOn(p, "DROP TABLE settings");
                       }},
        UnreadableFile{"OurStoreWithDamagedPages",
                       [](const std::string& p) {
                           {
                               // Closed by the end of the block, before the raw bytes are read and
                               // rewritten beneath it.
                               SqliteSettingsStore store(p);
                               // Enough rows to spread the table over several pages.
                               for (int i = 0; i < 200; ++i)
                                   store.SetString("key" + std::to_string(i), Garbage(100));
                           }
                           std::string bytes = ReadBytes(p);
                           // Asks for more than 12288 bytes, so that there are pages to ruin after
                           // the first 4096. A failure here returns from this lambda only, not
                           // from the test that called it.
                           ASSERT_GT(bytes.size(), 4096u * 3);
                           // Page 1 holds the header; ruin the b-tree pages after it.
                           bytes.replace(4096, bytes.size() - 4096, Garbage(bytes.size() - 4096));
                           WriteBytes(p, bytes);
                       }}),
    [](const ::testing::TestParamInfo<UnreadableFile>& info) {
        return std::string(info.param.name);
    });

TEST(SqliteSettingsStoreTest, APathThatCannotHoldAStoreIsReported) {
    TempDir dir;
    const std::string blocker = dir.File("file");
    WriteBytes(blocker, "x");
    // In turn: a directory, a path whose parent is a regular file, and an empty path.
    for (const std::string& path : {dir.File(""), blocker + "/settings.db", std::string()}) {
        try {
            SqliteSettingsStore store(path);
            // Unlike FAIL, this does not return, so the remaining paths are still tried.
            ADD_FAILURE() << "opened " << path;
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("settings store"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ReadBytes(blocker), "x");
}

TEST(SqliteSettingsStoreTest, AWriteThatCannotBeCommittedRaisesStoreError) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    SqliteSettingsStore store(path);
    store.SetInt("Voice", 1);

    // Another connection holding the file locked stands in for a disk that refuses the write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once. A plain BEGIN waits for its first statement, so the write
    // below would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(store.SetInt("Voice", 0), StoreError);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The failed write left the old value, and the store works again once the file is free.
    EXPECT_EQ(store.GetInt("Voice"), 1);
    store.SetInt("Voice", 0);
    // Read through a second connection while the first is still open, which shows the value was
    // committed to the file and not just held by the store.
    EXPECT_EQ(SqliteSettingsStore(path).GetInt("Voice", 1), 0);
}

}  // namespace
}  // namespace quorvell
