#pragma once
// The headless host's view of the daily deal: the dump key "daily".

#include "sim/json_util.h"

namespace quorvell {
class Engine;
}

namespace quorvell::sim {

// {"today": "2026-12-30", "playable": true, "record": the stored record's object or null,
//  "mark": whether the main screen's control shows today's deal played (null off the main
//  screen), "popup": what the "DailyDeal" popup shows (null while it does not), "results":
//  the results' daily part (null without results; "daily" false on other hands), "shared":
//  the last line handed to the host (null before any)}.
Json DailyJson(Engine& engine);

}  // namespace quorvell::sim
