#pragma once
// The settings store kept in an SQLite file.
//
// One table maps each key to its type and value. Every statement is prepared once with bound
// values, and every write is its own transaction, begun with the write lock taken (so that two
// programs writing at once wait their turn instead of failing) and committed before the setter
// returns, so a crash loses at most the write in progress. The constructor accepts a missing
// file (made, with its directory), an empty file, or a store this class wrote that passes
// SQLite's integrity check; anything else (a damaged file or index, another program's
// database, a file that is no database, a directory, a pipe or a link in its place or in the
// place of one of its companions, which SQLite would open and wait on or write through) raises
// StoreError naming the path and leaves the file exactly as it was. A store that SQLite would
// only read (its permissions, or a header asking for a newer writer) raises StoreError
// (Unavailable) at once instead of failing at the first write. Two programs
// making the same new store at once both succeed. A read or write that fails later raises
// StoreError; FailSafeSettingsStore keeps the game from ever seeing one.

#include <chrono>
#include <memory>
#include <string>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorvell {

// Files SQLite may keep beside a store, named by what follows the store's path.
inline constexpr const char* kStoreCompanions[] = {"-journal", "-wal", "-shm"};

class SqliteSettingsStore : public SettingsStore {
  public:
    // Another connection holding the file briefly (the other copy of the game committing a
    // write, whose sync to disk can take a second on a busy machine) is waited for up to
    // lockWait; longer is reported as a failure, which the fail-safe store rides out.
    static constexpr std::chrono::milliseconds kDefaultLockWait{2000};

    explicit SqliteSettingsStore(const std::string& path,
                                 std::chrono::milliseconds lockWait = kDefaultLockWait);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Whatever keys and values can still be read from a file this class refused: the rows of
    // a table named "settings" with "key" and "value" columns, typed by the "type" column where
    // it is ours and by the stored value otherwise. Opens the file read-only and never throws;
    // anything that is not a regular file gives nothing.
    static std::map<std::string, SettingValue> Salvage(const std::string& path);

    // SettingsStore; a value stored with another type than asked for reads as the fallback.
    std::optional<SettingValue> Find(const std::string& key) const override;
    void Set(const std::string& key, const SettingValue& value) override;
    std::map<std::string, SettingValue> All() const override;

    const std::string& path() const { return path_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Opening: make the schema of a new file, refuse anything that is not one of our stores,
    // then prepare the statements.
    void Open();
    bool IsEmpty();
    void CreateSchema();
    void CheckExisting();
    void CheckWritable();
    long long ReadInt(const char* sql);
    Statement Prepare(const char* sql) const;
    void Execute(const char* sql);
    void Close();

    void Write(const std::string& key, const SettingValue& value);
    void Step(sqlite3_stmt* statement, const std::string& what);

    [[noreturn]] void Fail(const std::string& what, int rc) const;
    [[noreturn]] void Fail(const std::string& what, StoreProblem problem) const;

    std::string path_;
    struct LockWait;
    static int WaitForLock(void* context, int attempts);

    std::unique_ptr<LockWait> lockWait_;  // the busy handler's context, at a fixed address
    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace quorvell
