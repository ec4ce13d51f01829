#pragma once
// The headless host's view of the game flow and the services: the dump keys "loader",
// "lobby", "results", "highScores", "analytics" and "reports".

#include "sim/host.h"
#include "sim/json_util.h"

namespace quorvell::sim {

// Dump keys (null while their part is not there).
Json LoaderJson(Engine& engine);      // the loading bar's value and text, while it shows
Json LobbyJson(Engine& engine);       // whether the tournament lobby is open
Json ResultsJson(Engine& engine);     // the results popup's texts while it shows, and its
                                      // "analysis": caption, score, done, proved, and the
                                      // line watched (watching, taps)
Json HighScoresJson(Engine& engine);  // the high-score rows while the popup shows
Json AnalyticsJson(Engine& engine);   // the events sent to the publisher SDK this run
Json ReportsJson(Engine& engine);     // the final scores reported this run

}  // namespace quorvell::sim
