#pragma once
// The settings store kept in an SQLite file.
//
// One table maps each key to its type and value. Every statement is prepared once with bound
// values, and every write is its own transaction, committed before the setter returns, so a
// crash loses at most the write in progress. The constructor accepts a missing file (made, with
// its directory), an empty file, or a store this class wrote; anything else (a damaged file,
// another program's database, a file that is no database) raises StoreError naming the path
// and leaves the file exactly as it was. A read or write that fails later raises StoreError.

#include <memory>
#include <string>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quorvell {

class SqliteSettingsStore : public SettingsStore {
  public:
    explicit SqliteSettingsStore(const std::string& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // The store at path, or null with the reason in error when it cannot be opened.
    static std::unique_ptr<SettingsStore> OpenOrReport(const std::string& path, std::string& error);

    // SettingsStore; a value stored with another type than asked for reads as the fallback.
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.f) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    std::map<std::string, SettingValue> All() const override;

    const std::string& path() const { return path_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Opening: refuse anything that is not one of our stores, then prepare the statements.
    void Open(bool isNew);
    void CheckExisting();
    void CreateSchema();
    Statement Prepare(const char* sql) const;
    void Execute(const char* sql);

    // Reading and writing one row. StepToRow runs the key's select and tells whether a row
    // is there; the caller resets the statement. Find is the row's value, if it decodes.
    bool StepToRow(const std::string& key) const;
    std::optional<SettingValue> Find(const std::string& key) const;
    void Write(const std::string& key, const SettingValue& value);

    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
};

}  // namespace quorvell
