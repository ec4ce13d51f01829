/*
 * Launches the game scene and opens hands in it; OpenHand uses the host's engine, so a launch has
 * to come first.
 */
#include "sim/hand.h"

#include "screens/screen_manager.h"

namespace quorvell::sim {

void LaunchGameScene(Host& host, LaunchOptions options) {
    // options is a copy, so overriding its scene leaves the caller's value alone.
    options.scene = 1;
    host.Launch(options);
    host.Frames(2);
}

QuorvellSolitaire* OpenHand(Host& host, Constants::GameType type) {
    Engine::Scope scope(host.engine());
    ScreenManager* screens = ScreenManager::instance(host.engine());
    if (!screens) return nullptr;
    screens->gameType = type;
    screens->OpenGameScreen(screens->LastScreen);
    // A frame runs before the board is looked up.
    host.Frames(1);
    return host.engine().FindComponent<QuorvellSolitaire>();
}

}  // namespace quorvell::sim
