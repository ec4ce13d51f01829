/*
 * Reads the screen, popup, game type and orientation state of a running engine into JSON values,
 * and carries out two commands that change it. The readers answer null when their manager is
 * absent, so a dump works in any scene. The commands are strict instead: they check that the game
 * is launched, then the argument, then that a ScreenManager exists, and throw CommandError before
 * changing anything.
 */
#include "sim/screens_commands.h"

#include <algorithm>
#include <string>

#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/scenario.h"

namespace quorvell::sim {

namespace {
const char* const kPopupNames[] = {"Pause",      "GameTips",   "GameOver",
                                   "HighScores", "ExitGame",   "EndOfTutorial",
                                   "Settings",   "Statistics", "MatchInterrupted",
                                   "DailyDeal"};

bool IsPopupName(const std::string& name) {
    return std::find(std::begin(kPopupNames), std::end(kPopupNames), name) != std::end(kPopupNames);
}

// Turns a missing instance into a CommandError that starts with the command's name, so callers can
// use the reference without a null check.
ScreenManager& Screens(const std::string& command) {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) throw CommandError(command + ": there is no screen navigator in the scene");
    return *screens;
}
}  // namespace

Json ScreenNameJson(Engine& engine) {
    ScreenManager* screens = ScreenManager::instance(engine);
    // A manager with no LastScreen also gives null, whatever LastScreenName holds.
    if (!screens || !screens->LastScreen) return nullptr;
    return screens->LastScreenName;
}

Json ShownPopupsJson(Engine& engine) {
    PopupManager* popups = PopupManager::instance(engine);
    if (!popups) return nullptr;
    // The placed popups and the top-level ones made from their templates.
    Json out = Json::array();
    engine.ForEachActive([&](GameObject& o) {
        if (!IsPopupName(o.name())) return;
        bool placed = std::find(popups->PopupScreens.begin(), popups->PopupScreens.end(),
                                Ref<GameObject>(&o)) != popups->PopupScreens.end();
        // The name alone is not enough: an object with a popup's name that sits under a parent and
        // is not in PopupScreens is left out.
        if (placed || o.parent() == nullptr) out.push_back(o.name());
    });
    return out;
}

Json GameTypeValueJson(Engine& engine) {
    ScreenManager* screens = ScreenManager::instance(engine);
    if (!screens) return nullptr;
    return static_cast<int>(screens->gameType);
}

Json OrientationValueJson(Engine& engine) {
    OrientationManager* orientation = OrientationManager::instance(engine);
    if (!orientation) return nullptr;
    return orientation->orientation;
}

void OpenCommand(Host& host, const Json& command) {
    if (!host.launched()) throw CommandError("open: the game has not been launched");
    const Json& name = command["open"];
    if (!name.is_string() || (name != "GameScreen" && name != "MainScreen"))
        throw CommandError("open: needs \"GameScreen\" or \"MainScreen\"");
    // Looked up outside Guard, so a missing manager fails the command rather than being logged.
    ScreenManager& screens = Screens("open");
    // As a control's action: a fault in the game is logged, not a failed command.
    host.engine().Guard("open " + name.get<std::string>(), [&] {
        if (name == "GameScreen")
            screens.OpenGameScreen(screens.LastScreen);
        else
            screens.OpenMainScreen(screens.LastScreen);
    });
}

void GameTypeCommand(Host& host, const Json& command) {
    if (!host.launched()) throw CommandError("gameType: the game has not been launched");
    const Json& value = command["gameType"];
    // The range is tested as long long before narrowing to int; otherwise 4294967297 could wrap to
    // 1 and pass. 2.0 is refused because it is not an integer.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 3)
        throw CommandError(
            "gameType: needs 0 (Tutorial), 1 (SinglePlay), 2 (MultiPlay) or 3 (Daily)");
    Screens("gameType").gameType = static_cast<Constants::GameType>(value.get<int>());
}

}  // namespace quorvell::sim
