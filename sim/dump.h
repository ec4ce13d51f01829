#pragma once
// The state dump of the headless host: one JSON object per dump command. Keys whose part of
// the game is not in the scene are null.

#include "sim/host.h"
#include "sim/json_util.h"

namespace quorvell::sim {

Json Dump(Host& host, const std::string& label);

}  // namespace quorvell::sim
