#pragma once
// The persistent key-value settings store: get and set int, float and string with defaults.
//
// Two stores: SqliteSettingsStore keeps the values in an SQLite file, each write committed at
// once; MemorySettingsStore keeps them in memory (tests, the headless host). A store that
// cannot be opened or read reports the problem through StoreError and never overwrites the
// file it could not read.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quorvell {

class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};

using SettingValue = std::variant<int, float, std::string>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // A value stored with another type than asked for reads as the default.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Every stored key with its value, in key order.
    virtual std::map<std::string, SettingValue> All() const = 0;
};

class MemorySettingsStore : public SettingsStore {
  public:
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.f) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::map<std::string, SettingValue> All() const override { return values_; }

  private:
    std::map<std::string, SettingValue> values_;
};

}  // namespace quorvell
