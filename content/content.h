#pragma once
// The game's content: every resource by name (sprites, sheets, skeletons, clips, templates,
// the language text) and the two scenes. Call both before the first scene loads, or call
// Launch, which does everything a start of the game needs.

namespace quorvell {
class Engine;
namespace content {

void RegisterResources(Engine& engine);
void RegisterScenes(Engine& engine);

// The one way to start the game, for the window, the headless host and the benchmarks: the
// resources, the scenes, the stand-in services' screens, then scene `scene` at once (0, the
// loading scene with its privacy gate, as the game starts; 1, the game scene directly, a
// shortcut for tests).
void Launch(Engine& engine, int scene = 0);

}  // namespace content
}  // namespace quorvell
