#pragma once
// The tutorial's part of the game screen: the dimming mask, the instruction panel with its
// next control, the marker beside the undo control, and the nodes the script moves.

namespace quorvell {
class Engine;
class GameObject;
namespace content {
struct HudRefs;

// `gameScreen` holds the board ("Board"), the tutorial ("Tutorial"), the HUD and the board's
// panel; call after the board is built.
void BuildTutorialLayout(Engine& engine, GameObject& gameScreen, const HudRefs& hud);

}  // namespace content
}  // namespace quorvell
