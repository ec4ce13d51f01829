#pragma once
// A settings store that never fails its caller: it wraps a store that may raise StoreError
// (an SQLite file another program holds locked, a disk that refuses writes) and rides out
// every failure, so that a setting read or written in the middle of a move never stops it.
//
// A read that fails gives the last value read or written for the key (every value is read
// once when the store is made), else the caller's default. A write that fails is kept and
// reads back at once; it is saved on a later read, write or Flush, and what is still unsaved
// when the store closes is dropped with a log line. The first failure of a spell is logged,
// once; the store then leaves the file alone for kRetrySeconds, so that a file locked for a
// long time costs one wait for the lock every few seconds instead of one per access.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace quorvell {

class FailSafeSettingsStore : public SettingsStore {
  public:
    // Seconds on a steady clock.
    using Clock = std::function<double()>;
    static constexpr double kRetrySeconds = 5.0;

    FailSafeSettingsStore(std::unique_ptr<SettingsStore> inner, std::shared_ptr<Log> log,
                          Clock clock = SteadySeconds);
    ~FailSafeSettingsStore() override;
    FailSafeSettingsStore(const FailSafeSettingsStore&) = delete;
    FailSafeSettingsStore& operator=(const FailSafeSettingsStore&) = delete;

    std::optional<SettingValue> Find(const std::string& key) const override;
    void Set(const std::string& key, const SettingValue& value) override;
    std::map<std::string, SettingValue> All() const override;
    void Flush() override;

    // Changes not saved yet.
    size_t unsaved() const { return unsaved_.size(); }

    static double SteadySeconds();

  private:
    // Whether the wrapped store may be tried now: no failure spell, or its pause is over.
    bool MayTry() const;
    // Saves the unsaved changes in key order; false when the store failed or is left alone.
    bool SaveUnsaved(bool whateverThePause = false) const;
    void Failed(const StoreError& error) const;
    void Answered() const;
    std::optional<SettingValue> Known(const std::string& key) const;

    std::unique_ptr<SettingsStore> inner_;
    std::shared_ptr<Log> log_;
    Clock clock_;
    // What the wrapped store last said, and the changes it has not taken yet.
    mutable std::map<std::string, SettingValue> known_;
    mutable std::map<std::string, SettingValue> unsaved_;
    // Set during a failure spell: when the wrapped store may be tried again.
    mutable std::optional<double> retryAt_;
};

}  // namespace quorvell
