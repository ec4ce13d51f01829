#pragma once
// The board on the game screen: the board controller with its undo button, the deck count
// text and the card pools, wired to the HUD.

#include "content/hud.h"

namespace quorvell {
class Engine;
class GameObject;
namespace content {

// `gamePanel` holds the board's game area `gameArea` (top-left anchored, the parent of every
// card); `layoutArea` is the rectangle whose size enters the board's offsets.
void BuildBoard(Engine& engine, GameObject& gameScreen, GameObject& gameArea,
                GameObject& layoutArea, const HudRefs& hud);

}  // namespace content
}  // namespace quorvell
