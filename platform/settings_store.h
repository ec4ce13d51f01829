#pragma once
// The persistent key-value settings store: get and set int, float and string with defaults.
//
// Stores: SqliteSettingsStore keeps the values in an SQLite file, each write committed at
// once, and reports any failure through StoreError; FailSafeSettingsStore wraps it so that no
// failure ever reaches the game; MemorySettingsStore keeps the values in memory (tests, the
// headless host, and the game when no file can be used). OpenSettingsStore (in
// settings_store_open.h) gives the store the game runs on.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quorvell {

// Why a store operation failed, which decides what opening does about it.
enum class StoreProblem {
    Busy,         // another connection holds the file locked; the file may well be fine
    Damaged,      // the file cannot be used as a store (damaged, another program's, no file)
    Unavailable,  // the file or its directory cannot be made, read or written
};

class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const std::string& what, StoreProblem problem = StoreProblem::Unavailable)
        : std::runtime_error(what), problem_(problem) {}
    StoreProblem problem() const { return problem_; }

  private:
    StoreProblem problem_;
};

using SettingValue = std::variant<int, float, std::string>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // The stored value of key, if any.
    virtual std::optional<SettingValue> Find(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const SettingValue& value) = 0;
    // Every stored key with its value, in key order.
    virtual std::map<std::string, SettingValue> All() const = 0;
    // Called once a frame: a store that keeps unsaved changes tries to save them.
    virtual void Flush() {}

    // A value stored with another type than asked for reads as the default.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    bool HasKey(const std::string& key) const { return Find(key).has_value(); }
};

class MemorySettingsStore : public SettingsStore {
  public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(std::map<std::string, SettingValue> values)
        : values_(std::move(values)) {}

    std::optional<SettingValue> Find(const std::string& key) const override;
    void Set(const std::string& key, const SettingValue& value) override { values_[key] = value; }
    std::map<std::string, SettingValue> All() const override { return values_; }

  private:
    std::map<std::string, SettingValue> values_;
};

}  // namespace quorvell
