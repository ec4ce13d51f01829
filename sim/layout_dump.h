#pragma once
// The dump key "layout": where the board, the controls, the HUD and the tutorial's text box
// are on screen, in screen
// pixels with the origin at the top-left corner and y down, each rectangle as
// [x, y, width, height] of what is drawn. Null for what is not shown.
//
// It reads only the engine, so the window's host and the headless host can be compared
// with it shape for shape.

#include "platform/engine.h"
#include "sim/json_util.h"

namespace quorvell::sim {

Json LayoutJson(Engine& engine);

}  // namespace quorvell::sim
