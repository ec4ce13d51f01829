/*
 * Typed reads on top of the virtual Find, and the in-memory store's own lookup.
 */
#include "platform/settings_store.h"

namespace quorvell {

namespace {

// The value when it holds a T, else the fallback.
template <typename T>
T ValueOr(const std::optional<SettingValue>& value, const T& fallback) {
    if (!value) return fallback;
    // get_if matches the exact type held and converts nothing: a stored int 3 asked for by
    // GetFloat gives the fallback, not 3.0.
    const T* held = std::get_if<T>(&*value);
    return held != nullptr ? *held : fallback;
}

}  // namespace

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    return ValueOr(Find(key), fallback);
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    return ValueOr(Find(key), fallback);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    return ValueOr(Find(key), fallback);
}

std::optional<SettingValue> MemorySettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace quorvell
