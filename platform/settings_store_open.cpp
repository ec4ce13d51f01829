/*
 * Picks the store to run on by trying the SQLite file first and sorting a refusal by its
 * StoreProblem. A damaged file goes through Replace, which salvages its values, moves it aside and
 * fills a new store; the other refusals end in a memory store. The notice is built up along the
 * way, each step adding what it did, and is logged once at the end.
 */
#include "platform/settings_store_open.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/settings_store_fail_safe.h"
#include "platform/sqlite_settings_store.h"

namespace quorvell {

namespace fs = std::filesystem;

namespace {

// The files SQLite may keep beside a database (kStoreCompanions) go with it, or a fresh store
// at the old path would be rolled back with the old file's journal.

bool Present(const std::string& path) {
    // Examines a link itself, not its target, so a dangling symbolic link still counts as holding
    // the name.
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A name beside path that nothing holds yet: "settings.db.unusable-20261230-023700", then
// "...-2", "...-3" when the same second already has one.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".unusable-" + UtcStamp();
    std::string name = base;
    // The journal name is tested as well, because MoveAside puts the companions beside the new
    // name and a rename could replace a file already there.
    for (int n = 2; Present(name) || Present(name + "-journal"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its companions aside; the new name, or nothing with the reason.
std::optional<std::string> MoveAside(const std::string& path, std::string& why) {
    const std::string aside = AsideName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    // One companion that cannot be moved fails the whole move: the caller then plays from memory
    // and opens no new store beside the leftover.
    for (const char* suffix : kStoreCompanions) {
        if (!Present(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, error);
        if (error) {
            // Skips the suffix's first character, so "-journal" is reported as "journal".
            why = std::string("cannot move its ") + (suffix + 1) + " file: " + error.message();
            return std::nullopt;
        }
    }
    return aside;
}

std::string Count(size_t n) {
    return n == 1 ? "1 value" : std::to_string(n) + " values";
}

OpenedSettingsStore InMemory(std::map<std::string, SettingValue> values, std::string notice) {
    // The count has to be taken before values is moved into the store below.
    if (!values.empty()) notice += " (" + Count(values.size()) + " read from the file)";
    return {std::make_shared<MemorySettingsStore>(std::move(values)),
            notice + "; playing with the settings in memory, changes will not be kept"};
}

OpenedSettingsStore Replace(const std::string& path, const std::shared_ptr<Log>& log,
                            const StoreError& refusal) {
    // Must come before MoveAside, since it reads the file at its old path.
    std::map<std::string, SettingValue> values = SqliteSettingsStore::Salvage(path);
    std::string why;
    const std::optional<std::string> aside = MoveAside(path, why);
    if (!aside)
        return InMemory(std::move(values),
                        std::string(refusal.what()) + "; cannot move it aside: " + why);
    std::string notice = std::string(refusal.what()) + "; kept as " + *aside;
    try {
        auto fresh = std::make_unique<SqliteSettingsStore>(path);
        // Written straight to the SQLite store, before it is wrapped: a failing write then raises
        // StoreError here and leads to the memory store, where the wrapper would have held it back
        // as unsaved. values is only read in this block, so the handler still has all of it.
        for (const auto& [key, value] : values) fresh->Set(key, value);
        notice += ", a fresh store is made";
        if (!values.empty()) notice += " with the " + Count(values.size()) + " that could be read";
        return {std::make_shared<FailSafeSettingsStore>(std::move(fresh), log), notice};
    } catch (const StoreError& error) {
        return InMemory(std::move(values), notice + "; " + error.what());
    }
}

OpenedSettingsStore Open(const std::string& path, const std::shared_ptr<Log>& log) {
    try {
        return {std::make_shared<FailSafeSettingsStore>(std::make_unique<SqliteSettingsStore>(path),
                                                        log),
                ""};
    } catch (const StoreError& error) {
        switch (error.problem()) {
            case StoreProblem::Damaged:
                return Replace(path, log, error);
            case StoreProblem::Busy:
                // A locked file may be perfectly good, so it is neither moved nor salvaged, and
                // the game starts with no stored values.
                return InMemory({}, std::string(error.what()) + " (held by another program)");
            case StoreProblem::Unavailable:
                break;
        }
        // The file stays where it is; whatever can be read from it is used for this run.
        return InMemory(SqliteSettingsStore::Salvage(path), error.what());
    }
}

}  // namespace

OpenedSettingsStore OpenSettingsStore(const std::string& path, const std::shared_ptr<Log>& log) {
    OpenedSettingsStore opened = Open(path, log);
    // A null log is allowed; the caller still gets the notice.
    if (!opened.notice.empty() && log) log->Warning(opened.notice);
    return opened;
}

}  // namespace quorvell
