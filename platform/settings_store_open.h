#pragma once
// Opening the settings store the game runs on. The game always starts:
//   - a store that opens is used through FailSafeSettingsStore;
//   - a file that cannot be used as a store (damaged, another program's, a directory or a pipe
//     in its place) is moved aside under a dated name next to it, never deleted, and a fresh
//     store is made holding whatever values could still be read from the old file;
//   - where that cannot be done (a read-only directory, the file held locked by another
//     program), the game plays with the settings in memory.
// Anything but the first case is said once, in the log and in the returned notice.

#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace quorvell {

struct OpenedSettingsStore {
    std::shared_ptr<SettingsStore> store;  // never null
    std::string notice;                    // empty when the file opened as it was
};

OpenedSettingsStore OpenSettingsStore(const std::string& path, const std::shared_ptr<Log>& log);

}  // namespace quorvell
