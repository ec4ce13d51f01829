// Placeholder until the HUD arrives: an empty HUD and no sound controller.
#include "content/hud.h"

namespace quorvell::content {

void BuildHud(Engine&, GameObject&, HudRefs&) {}
void BuildSoundController(Engine&, GameObject&) {}
void RegisterHudResources(Engine&) {}

}  // namespace quorvell::content
