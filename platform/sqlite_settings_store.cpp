#include "platform/sqlite_settings_store.h"

#include <sqlite3.h>

#include <cctype>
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

StoreProblem ProblemOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreProblem::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // no such table or column: not our schema
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return StoreProblem::Damaged;
        default:
            return StoreProblem::Unavailable;
    }
}

std::optional<SettingValue> IntValue(sqlite3_int64 value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return SettingValue(static_cast<int>(value));
}

std::string TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, length) : std::string();
}

// The row's value when its stored form matches its type column; a row written by hand or
// by a damaged write decodes to nothing and reads as the caller's fallback.
std::optional<SettingValue> Decode(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    if (sqlite3_column_type(statement, typeColumn) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(statement, valueColumn);
    switch (sqlite3_column_int64(statement, typeColumn)) {
        case kInt:
            if (storage != SQLITE_INTEGER) return std::nullopt;
            return IntValue(sqlite3_column_int64(statement, valueColumn));
        case kFloat:
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL)
                return SettingValue(std::numeric_limits<float>::quiet_NaN());
            if (storage != SQLITE_FLOAT) return std::nullopt;
            return SettingValue(static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        case kString:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return SettingValue(TextColumn(statement, valueColumn));
        default:
            return std::nullopt;
    }
}

// A value typed by how SQLite stored it, for rows without a usable type column.
std::optional<SettingValue> Infer(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return IntValue(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return SettingValue(static_cast<float>(sqlite3_column_double(statement, column)));
        case SQLITE_TEXT:
            return SettingValue(TextColumn(statement, column));
        default:
            return std::nullopt;
    }
}

// The column names of the "settings" table, in order; empty when there is none.
std::vector<std::string> SettingsColumns(sqlite3* db) {
    std::vector<std::string> names;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &info, nullptr) == SQLITE_OK)
        while (sqlite3_step(info) == SQLITE_ROW) names.push_back(TextColumn(info, 1));
    sqlite3_finalize(info);
    return names;
}

// A path as the path part of a file: URI, every byte but the plain ones escaped.
std::string UriPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (sqlite3_stricmp(n.c_str(), name) == 0) return true;
    return false;
}

}  // namespace

void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Waits for a lock by looking every millisecond, until the store's lock wait has passed since
// the first look. SQLite's own waiting sleeps longer and longer (up to 100 ms at a time), so a
// waiter keeps missing the short gaps between another program's writes and gives up although
// the lock was free many times. The time is measured rather than counted in looks, because a
// sleep of 1 ms lasts longer on a busy machine.
struct SqliteSettingsStore::LockWait {
    std::chrono::milliseconds limit;
    std::chrono::steady_clock::time_point firstLook;
};

int SqliteSettingsStore::WaitForLock(void* context, int attempts) {
    auto& wait = *static_cast<LockWait*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0) wait.firstLook = now;
    if (now - wait.firstLook >= wait.limit) return 0;
    sqlite3_sleep(1);
    return 1;
}

SqliteSettingsStore::SqliteSettingsStore(const std::string& path, std::chrono::milliseconds lockWait)
    : path_(path), lockWait_(std::make_unique<LockWait>(LockWait{lockWait, {}})) {
    if (path.empty())
        throw StoreError("settings store: no file path given", StoreProblem::Unavailable);
    const fs::path file(path);
    std::error_code error;
    // Never written through: the file it points to lies outside the game's folder.
    if (fs::is_symlink(fs::symlink_status(file, error)))
        Fail("it is a link, which the game does not write through", StoreProblem::Damaged);
    const fs::file_status status = fs::status(file, error);
    const bool exists = fs::exists(status);
    // Never opened: a pipe would block the start-up for ever.
    if (exists && !fs::is_regular_file(status)) Fail("not a regular file", StoreProblem::Damaged);
    // A journal in the way is opened before anything else: a pipe there would hold the start
    // for ever, a link would be written through.
    for (const char* suffix : kStoreCompanions) {
        const fs::file_status companion = fs::symlink_status(path + suffix, error);
        if (fs::exists(companion) && !fs::is_regular_file(companion))
            Fail(std::string("its ") + (suffix + 1) + " file is not a regular file",
                 StoreProblem::Damaged);
    }
    if (!exists && file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error)
            Fail("cannot create its directory: " + error.message(), StoreProblem::Unavailable);
    }

    const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        Fail("cannot open: " + reason, StoreProblem::Unavailable);
    }
    try {
        Open();
    } catch (...) {
        Close();
        throw;
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

void SqliteSettingsStore::Close() {
    select_.reset();
    upsert_.reset();
    selectAll_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::Open() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, WaitForLock, lockWait_.get());
    if (sqlite3_db_readonly(db_, "main") == 1)
        Fail("the file is read-only", StoreProblem::Unavailable);
    if (IsEmpty()) CreateSchema();
    CheckExisting();
    CheckWritable();
    select_ = Prepare("SELECT type, value FROM settings WHERE key = ?1");
    upsert_ = Prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    selectAll_ = Prepare("SELECT key, type, value FROM settings ORDER BY key");
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
}

// A new file, an empty one (what an interrupted first start leaves), or one whose journal from
// a crash during the first start rolls it back to no pages.
bool SqliteSettingsStore::IsEmpty() {
    return ReadInt("PRAGMA page_count") == 0;
}

void SqliteSettingsStore::CreateSchema() {
    Execute("BEGIN IMMEDIATE");
    try {
        // Another copy of the game starting at the same moment may have made it meanwhile.
        // (Within the write transaction the page count already counts the first page.)
        if (ReadInt("SELECT count(*) FROM sqlite_master") == 0) {
            Execute(
                "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                "value)");
            // Pragma arguments cannot be bound; these are the constants above, written out.
            static_assert(kApplicationId == 1364611923 && kSchemaVersion == 1);
            Execute("PRAGMA application_id = 1364611923");
            Execute("PRAGMA user_version = 1");
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteSettingsStore::CheckExisting() {
    // Only reads happen here, so a file that fails a check is never changed.
    if (ReadInt("PRAGMA application_id") != kApplicationId)
        Fail("not a settings store of this game (another program's database?)",
             StoreProblem::Damaged);
    const auto version = ReadInt("PRAGMA user_version");
    if (version != kSchemaVersion)
        Fail("unknown store format version " + std::to_string(version), StoreProblem::Damaged);

    // The whole check, not the quick one: a damaged index page passes the quick check, and
    // a key looked up through it reads as missing (the finished tutorial shown again).
    Statement check = Prepare("PRAGMA integrity_check(1)");
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) Fail(std::string("cannot read: ") + sqlite3_errmsg(db_), rc);
    const std::string verdict = TextColumn(check.get(), 0);
    if (verdict != "ok")
        Fail("the file is damaged: " + verdict.substr(0, 200), StoreProblem::Damaged);
}

void SqliteSettingsStore::CheckWritable() {
    // A header that asks for a newer writer makes SQLite keep the file read-only, and a folder
    // where no journal can be made refuses every write: either shows only at the first write,
    // when the player's change would be lost. So one page is written now and rolled back: the
    // journal is made and removed, the file itself is left as it was. A lock held elsewhere
    // says nothing about the file; a refusal then comes with a later write, which the
    // fail-safe store rides out.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        static_assert(kSchemaVersion == 1);
        rc = sqlite3_exec(db_, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if (ProblemOf(rc) != StoreProblem::Busy)
            Fail("the file cannot be written: " + reason, StoreProblem::Unavailable);
    } else if (ProblemOf(rc) != StoreProblem::Busy) {
        Fail(std::string("the file cannot be written: ") + sqlite3_errmsg(db_),
             StoreProblem::Unavailable);
    }
}

long long SqliteSettingsStore::ReadInt(const char* sql) {
    Statement statement = Prepare(sql);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) Fail(std::string("cannot read: ") + sqlite3_errmsg(db_), rc);
    return sqlite3_column_int64(statement.get(), 0);
}

SqliteSettingsStore::Statement SqliteSettingsStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail(std::string("not a readable settings store: ") + sqlite3_errmsg(db_), rc);
    }
    return Statement(statement);
}

void SqliteSettingsStore::Execute(const char* sql) {
    Statement statement = Prepare(sql);
    int rc = sqlite3_step(statement.get());
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE) Fail(std::string("cannot write: ") + sqlite3_errmsg(db_), rc);
}

void SqliteSettingsStore::Step(sqlite3_stmt* statement, const std::string& what) {
    ResetOnExit reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Fail(what + ": " + sqlite3_errmsg(db_), rc);
}

std::optional<SettingValue> SqliteSettingsStore::Find(const std::string& key) const {
    sqlite3_stmt* statement = select_.get();
    ResetOnExit reset(statement);
    int rc =
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("cannot read \"" + key + "\": " + sqlite3_errmsg(db_), rc);
    return Decode(statement, 0, 1);
}

void SqliteSettingsStore::Set(const std::string& key, const SettingValue& value) {
    // The write lock is taken at the start: a transaction that read first and then asked for
    // it could be refused at once, without waiting, while another program writes.
    Step(begin_.get(), "cannot write \"" + key + "\"");
    try {
        Write(key, value);
        Step(commit_.get(), "cannot write \"" + key + "\"");
    } catch (...) {
        if (sqlite3_get_autocommit(db_) == 0) {
            ResetOnExit reset(rollback_.get());
            sqlite3_step(rollback_.get());
        }
        throw;
    }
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
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Fail("cannot write \"" + key + "\": " + sqlite3_errmsg(db_), rc);
}

std::map<std::string, SettingValue> SqliteSettingsStore::All() const {
    std::map<std::string, SettingValue> values;
    sqlite3_stmt* statement = selectAll_.get();
    ResetOnExit reset(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::optional<SettingValue> value = Decode(statement, 1, 2);
        // Rows come in key order: each goes at the end.
        if (sqlite3_column_type(statement, 0) == SQLITE_TEXT && value)
            values.emplace_hint(values.end(), TextColumn(statement, 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) Fail(std::string("cannot read: ") + sqlite3_errmsg(db_), rc);
    return values;
}

std::map<std::string, SettingValue> SqliteSettingsStore::Salvage(const std::string& path) {
    std::map<std::string, SettingValue> values;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return values;
    sqlite3* db = nullptr;
    // Immutable: read as it lies, with no lock, journal or shared-memory file made beside it
    // (it may be reached through a link, and another program's database may use a log).
    const std::string uri = "file:" + UriPath(path) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        const std::vector<std::string> columns = SettingsColumns(db);
        const bool typed = Has(columns, "type");
        if (Has(columns, "key") && Has(columns, "value")) {
            sqlite3_stmt* rows = nullptr;
            const char* sql =
                typed ? "SELECT key, value, type FROM settings" : "SELECT key, value FROM settings";
            if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) == SQLITE_OK) {
                // A damaged page ends the walk; the rows before it are kept.
                while (sqlite3_step(rows) == SQLITE_ROW) {
                    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) continue;
                    std::optional<SettingValue> value;
                    if (typed) value = Decode(rows, 2, 1);
                    if (!value) value = Infer(rows, 1);
                    if (value) values[TextColumn(rows, 0)] = std::move(*value);
                }
            }
            sqlite3_finalize(rows);
        }
    }
    sqlite3_close_v2(db);
    return values;
}

void SqliteSettingsStore::Fail(const std::string& what, int rc) const {
    Fail(what, ProblemOf(rc));
}

void SqliteSettingsStore::Fail(const std::string& what, StoreProblem problem) const {
    throw StoreError("settings store " + path_ + ": " + what, problem);
}

}  // namespace quorvell
