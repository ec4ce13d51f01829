#include "platform/settings_store.h"

namespace quorvell {

namespace {

// The stored value when it holds a T, else the fallback.
template <typename T>
T Lookup(const std::map<std::string, SettingValue>& values, const std::string& key,
         const T& fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : fallback;
}

}  // namespace

int MemorySettingsStore::GetInt(const std::string& key, int fallback) const {
    return Lookup(values_, key, fallback);
}

float MemorySettingsStore::GetFloat(const std::string& key, float fallback) const {
    return Lookup(values_, key, fallback);
}

std::string MemorySettingsStore::GetString(const std::string& key,
                                           const std::string& fallback) const {
    return Lookup(values_, key, fallback);
}

}  // namespace quorvell
