#pragma once
// Starting a hand on the headless host, as tests and benchmarks do: the game scene launched,
// the game type set and the game screen opened, so that the board deals.

#include "board/board.h"
#include "rules/constants.h"
#include "sim/host.h"

namespace quorvell::sim {

// Launches the game scene (scene 1) with `options` and runs its first frames.
void LaunchGameScene(Host& host, LaunchOptions options = {});
// Opens the game screen for a hand of `type` (dealing anew if it shows already) and returns
// the board; nullptr when the scene has none.
QuorvellSolitaire* OpenHand(Host& host, Constants::GameType type);

}  // namespace quorvell::sim
