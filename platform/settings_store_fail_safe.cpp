/*
 * Stands between the caller and a store that may throw. A write lands in unsaved_ and moves to
 * known_ once the wrapped store has taken it, while a read tries to save first and falls back on
 * the two maps. Failed and Answered open and close a failure spell through retryAt_, which MayTry
 * consults. The maps and retryAt_ are mutable because even a const read may save changes or start
 * a spell.
 */
#include "platform/settings_store_fail_safe.h"

#include <chrono>

namespace quorvell {

// A null log is replaced by a default one, so the other methods use log_ unchecked.
FailSafeSettingsStore::FailSafeSettingsStore(std::unique_ptr<SettingsStore> inner,
                                             std::shared_ptr<Log> log, Clock clock)
    : inner_(std::move(inner)),
      log_(log ? std::move(log) : std::make_shared<Log>()),
      clock_(std::move(clock)) {
    // Every value once, so that a read failing later still gives what the player chose.
    All();
}

FailSafeSettingsStore::~FailSafeSettingsStore() {
    if (unsaved_.empty()) return;
    // This is the last chance to save, so a pause still running is ignored.
    if (SaveUnsaved(/*whateverThePause=*/true)) return;
    std::string keys;
    for (const auto& [key, value] : unsaved_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    log_->Warning("settings store: " + std::to_string(unsaved_.size()) +
                  " change(s) could not be saved and are dropped: " + keys);
}

double FailSafeSettingsStore::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// MayTry is asked separately because SaveUnsaved returns true at once when nothing is unsaved,
// even during a pause.
std::optional<SettingValue> FailSafeSettingsStore::Find(const std::string& key) const {
    // Unsaved changes go first: a read must never see the file's older value.
    if (!SaveUnsaved() || !MayTry()) return Known(key);
    try {
        std::optional<SettingValue> value = inner_->Find(key);
        Answered();
        // A key the store no longer has is forgotten here too, or a later failure would bring its
        // old value back.
        if (value)
            known_[key] = *value;
        else
            known_.erase(key);
        return value;
    } catch (const StoreError& error) {
        Failed(error);
        return Known(key);
    }
}

void FailSafeSettingsStore::Set(const std::string& key, const SettingValue& value) {
    // Several writes to one key during a spell leave just the last one to save.
    unsaved_[key] = value;
    SaveUnsaved();
}

std::map<std::string, SettingValue> FailSafeSettingsStore::All() const {
    if (MayTry() && SaveUnsaved()) {
        try {
            // If All throws, the assignment never happens and known_ keeps its earlier values.
            known_ = inner_->All();
            Answered();
        } catch (const StoreError& error) {
            Failed(error);
        }
    }
    std::map<std::string, SettingValue> values = known_;
    for (const auto& [key, value] : unsaved_) values[key] = value;
    return values;
}

void FailSafeSettingsStore::Flush() {
    SaveUnsaved();
}

bool FailSafeSettingsStore::MayTry() const {
    // After a failure at second 100 the store is left alone until 105: at 104.9 this is false, at
    // 105 true.
    return !retryAt_ || clock_() >= *retryAt_;
}

bool FailSafeSettingsStore::SaveUnsaved(bool whateverThePause) const {
    if (unsaved_.empty()) return true;
    if (!whateverThePause && !MayTry()) return false;
    while (!unsaved_.empty()) {
        auto first = unsaved_.begin();
        try {
            inner_->Set(first->first, first->second);
        } catch (const StoreError& error) {
            Failed(error);
            return false;
        }
        // Moved only after Set has returned, so the change that failed and those after it stay in
        // unsaved_ for the next try.
        known_[first->first] = std::move(first->second);
        unsaved_.erase(first);
    }
    Answered();
    return true;
}

void FailSafeSettingsStore::Failed(const StoreError& error) const {
    // retryAt_ stays set while a retry runs, so a retry that fails again lengthens the pause
    // without another log line.
    if (!retryAt_)
        log_->Warning(std::string(error.what()) +
                      "; playing on with the settings in memory until the store answers again");
    retryAt_ = clock_() + kRetrySeconds;
}

void FailSafeSettingsStore::Answered() const {
    if (!retryAt_) return;
    retryAt_.reset();
    log_->Info("settings store answers again");
}

std::optional<SettingValue> FailSafeSettingsStore::Known(const std::string& key) const {
    // An unsaved change is newer than what the store last said, so it wins.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    return std::nullopt;
}

}  // namespace quorvell
