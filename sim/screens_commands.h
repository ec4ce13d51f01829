#pragma once
// The headless host's view of the navigators and the orientation: the dump keys "screen",
// "popups", "gameType" and "orientation" (null while their component is not in the scene),
// and the test-helper commands "open" and "gameType".

#include "sim/host.h"
#include "sim/json_util.h"

namespace quorvell::sim {

// Dump keys.
Json ScreenNameJson(Engine& engine);   // LastScreenName
Json ShownPopupsJson(Engine& engine);  // names of the popups shown, in hierarchy order
Json GameTypeValueJson(Engine& engine);
Json OrientationValueJson(Engine& engine);

// {"open": "GameScreen" | "MainScreen"}: OpenGameScreen / OpenMainScreen with the screen
// showing, as a control would; no frame runs. {"gameType": 0..3}. Throw CommandError.
void OpenCommand(Host& host, const Json& command);
void GameTypeCommand(Host& host, const Json& command);

}  // namespace quorvell::sim
