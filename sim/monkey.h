#pragma once
// Random play: the game from launch on the headless host, fed random inputs through the input
// seam (taps biased towards cards and controls, drags, turns of the screen, the Escape key, the
// services' callbacks, short and long frames), with the game's invariants checked after every
// frame:
//   "cards":         each of the 106 card objects of a hand is in exactly one of the piles,
//                    the deck and the stash;
//   "score":         the board's score never falls within a hand, except by an undo;
//   "display":       once nothing of the hand is in flight, the score shown is the board's;
//   "results":       an ended hand opens its results popup exactly once (if its screen stays);
//   "reports":       every match is reported exactly once;
//   "errors":        nothing is logged as an error.
// The run is fixed by its seed, so a failure is reproduced by running the same seed again with
// a recorder attached: the recording up to the failing frame is the scenario that shows it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sim/host.h"

namespace quorvell::sim {

struct MonkeyOptions {
    uint32_t seed = 1;
    long events = 1000;
    // Runs after every event: tests plant faults here, to see the checks fire.
    std::function<void(Host&, long event)> afterEvent;
};

struct MonkeyFailure {
    long event = 0;  // 1-based: the event during which the check failed
    int frame = 0;
    std::string invariant, detail;
};

struct MonkeyRun {
    long events = 0;
    long frames = 0;
    double gameTime = 0;
    // What the run went through: hands dealt and ended, results popups, matches, reports.
    long hands = 0, endedHands = 0, results = 0, matches = 0, reports = 0;
    std::optional<MonkeyFailure> failure;
};

// Plays `options.events` events, or up to the first failure. With `recording` set, the run is
// recorded there (to the end of the failing event, then a dump).
MonkeyRun RunMonkey(const MonkeyOptions& options, std::ostream* recording = nullptr);

}  // namespace quorvell::sim
