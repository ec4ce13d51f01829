#pragma once
// Playing the game from outside, as a player would: every tap goes through the input seam in
// the host's coordinates, so a recorder sees it. For tests, random play and benchmarks.

#include <optional>
#include <string>

#include "platform/math.h"
#include "sim/host.h"

namespace quorvell::sim {

// A good next move on the board showing now, as a world point to tap: the uncovered pile
// card that goes onto the stash (lowest pile first), else the deck's top card; none when
// there is no board or neither exists.
std::optional<Vec2> GreedyMove(Engine& engine);

// Taps the middle of the active control of that name; false when there is none.
bool PressControl(Host& host, const std::string& name);

// Presses PracticeButton on the main screen and plays the hand greedily, `pause` seconds
// between taps, until it ends (or `maxTaps` taps); then waits `settle` seconds. Returns
// whether the hand ended.
bool PlayPracticeHand(Host& host, double pause = 0.25, int maxTaps = 400, double settle = 3.2);

// From the main screen: Play, a cash match from the service's lobby, played greedily to its
// end, and the results left to close by themselves (which reports the score). Returns whether
// the hand ended.
bool PlayCashMatch(Host& host, double pause = 0.25, int maxTaps = 400);

}  // namespace quorvell::sim
