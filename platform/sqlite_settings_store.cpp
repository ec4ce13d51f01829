#include "platform/sqlite_settings_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace quorvell {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours in the SQLite header ("QVSS"), so another program's database is
// refused instead of being written into.
constexpr int kApplicationId = 0x51565353;
constexpr int kSchemaVersion = 1;
// Another connection holding the file briefly is waited for; longer is reported as a failure.
constexpr int kBusyTimeoutMs = 500;

// The type column of a row.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

// Resets a statement when a use of it ends, however it ends, so it never holds a lock.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// The row's value when its stored form matches its type column; a row written by hand or
// by a damaged write decodes to nothing and reads as the caller's fallback.
std::optional<SettingValue> Decode(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    if (sqlite3_column_type(statement, typeColumn) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(statement, valueColumn);
    switch (sqlite3_column_int64(statement, typeColumn)) {
        case kInt: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return std::nullopt;
            return SettingValue(static_cast<int>(value));
        }
        case kFloat:
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL)
                return SettingValue(std::numeric_limits<float>::quiet_NaN());
            if (storage != SQLITE_FLOAT) return std::nullopt;
            return SettingValue(static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        case kString: {
            if (storage != SQLITE_TEXT) return std::nullopt;
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, valueColumn));
            const int length = sqlite3_column_bytes(statement, valueColumn);
            return SettingValue(text != nullptr ? std::string(text, length) : std::string());
        }
        default:
            return std::nullopt;
    }
}

template <typename T>
T ValueOr(const std::optional<SettingValue>& value, const T& fallback) {
    if (!value) return fallback;
    const T* held = std::get_if<T>(&*value);
    return held != nullptr ? *held : fallback;
}

}  // namespace

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsStore::SqliteSettingsStore(const std::string& path) : path_(path) {
    if (path.empty()) throw StoreError("settings store: no file path given");
    const fs::path file(path);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) Fail("not a regular file");
    if (!exists && file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error) Fail("cannot create its directory: " + error.message());
    }
    // An empty file holds nothing to lose: it is what an interrupted first start leaves.
    const bool isNew = !exists || fs::file_size(file, error) == 0;

    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        Fail("cannot open: " + reason);
    }
    try {
        Open(isNew);
    } catch (...) {
        select_.reset();
        upsert_.reset();
        selectAll_.reset();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    select_.reset();
    upsert_.reset();
    selectAll_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<SettingsStore> SqliteSettingsStore::OpenOrReport(const std::string& path,
                                                                 std::string& error) {
    try {
        return std::make_unique<SqliteSettingsStore>(path);
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
}

void SqliteSettingsStore::Open(bool isNew) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (isNew) {
        CreateSchema();
    } else {
        CheckExisting();
    }
    select_ = Prepare("SELECT type, value FROM settings WHERE key = ?1");
    upsert_ = Prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    selectAll_ = Prepare("SELECT key, type, value FROM settings ORDER BY key");
}

void SqliteSettingsStore::CheckExisting() {
    // Only reads happen here, so a file that fails a check is never changed.
    auto readInt = [this](const char* sql) {
        Statement statement = Prepare(sql);
        if (sqlite3_step(statement.get()) != SQLITE_ROW)
            Fail(std::string("cannot read: ") + sqlite3_errmsg(db_));
        return sqlite3_column_int64(statement.get(), 0);
    };
    // A journal left by a crash during the first start rolls the file back to no pages.
    if (readInt("PRAGMA page_count") == 0) {
        CreateSchema();
        return;
    }
    if (readInt("PRAGMA application_id") != kApplicationId)
        Fail("not a settings store of this game (another program's database?)");
    const auto version = readInt("PRAGMA user_version");
    if (version != kSchemaVersion) Fail("unknown store format version " + std::to_string(version));

    Statement check = Prepare("PRAGMA quick_check");
    if (sqlite3_step(check.get()) != SQLITE_ROW)
        Fail(std::string("cannot read: ") + sqlite3_errmsg(db_));
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string verdict = result != nullptr ? result : "";
    if (verdict != "ok") Fail("the file is damaged: " + verdict);
}

void SqliteSettingsStore::CreateSchema() {
    Execute("BEGIN IMMEDIATE");
    try {
        Execute(
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "value)");
        // Pragma arguments cannot be bound; these are the constants above, written out.
        static_assert(kApplicationId == 1364611923 && kSchemaVersion == 1);
        Execute("PRAGMA application_id = 1364611923");
        Execute("PRAGMA user_version = 1");
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

SqliteSettingsStore::Statement SqliteSettingsStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail(std::string("not a readable settings store: ") + sqlite3_errmsg(db_));
    }
    return Statement(statement);
}

void SqliteSettingsStore::Execute(const char* sql) {
    Statement statement = Prepare(sql);
    int rc = sqlite3_step(statement.get());
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE) Fail(std::string("cannot write: ") + sqlite3_errmsg(db_));
}

bool SqliteSettingsStore::StepToRow(const std::string& key) const {
    sqlite3_stmt* statement = select_.get();
    int rc =
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail("cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
    return rc == SQLITE_ROW;
}

std::optional<SettingValue> SqliteSettingsStore::Find(const std::string& key) const {
    ResetOnExit reset(select_.get());
    if (!StepToRow(key)) return std::nullopt;
    return Decode(select_.get(), 0, 1);
}

void SqliteSettingsStore::Write(const std::string& key, const SettingValue& value) {
    sqlite3_stmt* statement = upsert_.get();
    ResetOnExit reset(statement);
    int rc =
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(statement, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            rc = sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
    }
    // Outside a transaction the step commits the row before it returns.
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Fail("cannot write \"" + key + "\": " + sqlite3_errmsg(db_));
}

int SqliteSettingsStore::GetInt(const std::string& key, int fallback) const {
    return ValueOr(Find(key), fallback);
}

float SqliteSettingsStore::GetFloat(const std::string& key, float fallback) const {
    return ValueOr(Find(key), fallback);
}

std::string SqliteSettingsStore::GetString(const std::string& key,
                                           const std::string& fallback) const {
    return ValueOr(Find(key), fallback);
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    ResetOnExit reset(select_.get());
    return StepToRow(key);
}

std::map<std::string, SettingValue> SqliteSettingsStore::All() const {
    std::map<std::string, SettingValue> values;
    sqlite3_stmt* statement = selectAll_.get();
    ResetOnExit reset(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int length = sqlite3_column_bytes(statement, 0);
        std::optional<SettingValue> value = Decode(statement, 1, 2);
        if (key != nullptr && value) values.emplace(std::string(key, length), std::move(*value));
    }
    if (rc != SQLITE_DONE) Fail(std::string("cannot read: ") + sqlite3_errmsg(db_));
    return values;
}

void SqliteSettingsStore::Fail(const std::string& what) const {
    throw StoreError("settings store " + path_ + ": " + what);
}

}  // namespace quorvell
