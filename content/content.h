#pragma once
// The game's content: every resource by name (sprites, sheets, skeletons, clips, templates,
// the language text) and the two scenes. Call both before the first scene loads.

namespace quorvell {
class Engine;
namespace content {

void RegisterResources(Engine& engine);
void RegisterScenes(Engine& engine);

}  // namespace content
}  // namespace quorvell
