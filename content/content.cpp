/*
 * Ties resource names and scene numbers to the code that makes them, then starts a scene. Launch
 * registers everything before LoadScene, since a scene number needs its builder and cards fetch
 * their overlays by name. Card sheets are registered as functions, the logo as a finished
 * skeleton.
 */
#include "content/content.h"

#include "content/art.h"
#include "content/hud.h"
#include "content/language.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "hud/game_cards.h"
#include "presentation/player_options.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/scenes.h"

namespace quorvell::content {

void RegisterResources(Engine& engine) {
    // Two flags give four sheets; each lambda copies its flags, because it runs after the loops
    // have ended.
    Resources& r = engine.resources();
    // The player's other card faces are drawn when first chosen.
    for (bool fourColours : {false, true})
        for (bool largeIndices : {false, true})
            r.RegisterSheet(GameCards::SheetName(fourColours, largeIndices),
                            [=] { return art::CardSheet({fourColours, largeIndices}); });
    r.RegisterSkeleton("screens/logo", art::Logo());
    RegisterKitSprites(engine);
    RegisterLanguage(engine);
    RegisterCardTemplate(engine);
    RegisterPopupTemplates(engine);
    RegisterHudResources(engine);
}

void RegisterScenes(Engine& engine) {
    engine.scenes().Register(0, BuildLoadingScene);
    engine.scenes().Register(1, BuildGameScene);
}

void Launch(Engine& engine, int scene) {
    PlayerOptions(engine).ApplyMotion();
    RegisterResources(engine);
    RegisterScenes(engine);
    AddServiceScreens(engine);
    engine.scenes().LoadScene(scene);
}

}  // namespace quorvell::content
