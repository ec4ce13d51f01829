#pragma once
// The pieces the two scenes are built from: the card template, the screens and popups, and
// the scene builders themselves. content.cpp registers them.

#include <memory>
#include <vector>

#include "platform/object.h"

namespace quorvell {
class Engine;
namespace content {

// Template "Card" (and the card overlays' skeletons "card/key", "card/lock", "card/highlight").
void RegisterCardTemplate(Engine& engine);
// Templates "UIScreens/GameOver", "UIScreens/HighScores", "UIScreens/ExitGame",
// "UIScreens/Settings", "UIScreens/Statistics", "UIScreens/DailyDeal" and
// "UIScreens/EndOfTutorial".
void RegisterPopupTemplates(Engine& engine);
// The game flow's templates: "UIScreens/GameOver", "UIScreens/HighScores", "UIScreens/ExitGame".
void RegisterFlowPopupTemplates(Engine& engine);
// "UIScreens/Settings": the player's options.
void RegisterSettingsTemplate(Engine& engine);
// "UIScreens/Statistics": the hands played, for tournament matches and practice.
void RegisterStatisticsTemplate(Engine& engine);
// "UIScreens/DailyDeal": the daily deal's date, figures and play control.
void RegisterDailyTemplate(Engine& engine);

// Detached screens and the popups placed in the game scene.
std::unique_ptr<GameObject> BuildMainScreen(Engine& engine);
// The game area (the parent of every card) is returned through `gameArea`.
std::unique_ptr<GameObject> BuildGameScreen(Engine& engine, Ref<GameObject>& gameArea);
// The pause and tips popups hold the game screen's countdown and read its score and board.
std::unique_ptr<GameObject> BuildPausePopup(Engine& engine, GameObject& gameScreen);
std::unique_ptr<GameObject> BuildTipsPopup(Engine& engine, GameObject& gameScreen);
// Template "UIScreens/EndOfTutorial": play the tutorial hand on, or go to the tournament.
std::unique_ptr<GameObject> BuildEndOfTutorialPopup(Engine& engine);
// The scenery behind every screen, first child of the canvas.
void BuildScenery(Engine& engine, GameObject& canvasRoot);

// The stand-in services' screens, one top-level object kept across scenes.
void AddServiceScreens(Engine& engine);

// Scene 0, the loading scene, and scene 1, the game scene.
void BuildLoadingScene(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots);
void BuildGameScene(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots);

}  // namespace content
}  // namespace quorvell
