#pragma once
// The dump key "tutorial": the script's step, the cards it marks, the panel's text and next
// control, the HUD marks, and the dimming mask with what is drawn over it. Null while no
// tutorial is in the scene.

#include "platform/engine.h"
#include "sim/json_util.h"

namespace quorvell::sim {

Json TutorialJson(Engine& engine);

}  // namespace quorvell::sim
