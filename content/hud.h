#pragma once
// The game screen's HUD and the sound controller, built into the game scene.

#include "platform/ref.h"

namespace quorvell {

class Engine;
class GameObject;
class FoundedKey;
class ComboLights;
class Timer;
class Text;
class PileEndController;
class ScoreBoard;
class ScoreAnimationController;
class DudeAnimationController;
class GameScreenManager;
class EndOfHandBanner;

namespace content {

// What the board and the game-screen layout need from the HUD.
struct HudRefs {
    Ref<FoundedKey> foundedKey;
    Ref<ComboLights> comboLights;
    Ref<Timer> timer;
    Ref<PileEndController> pileEndController;
    Ref<ScoreBoard> scoreBoard;
    Ref<ScoreAnimationController> scoreAnimation;
    Ref<DudeAnimationController> dudeAnimation;
    Ref<EndOfHandBanner> endOfHand;  // its caption comes from the board
    // For the game-screen layout (GameScreenManager).
    Ref<GameObject> landscapeComboLights, portraitComboLights, comboLabel;
    Ref<GameObject> scoreBackground, scorePanel;
};

// Builds the HUD as children of `hud` (a stretched rectangle over the game screen), in a
// detached tree: components wake when the scene activates.
void BuildHud(Engine& engine, GameObject& hud, HudRefs& refs);

// Adds the sound controller (its sources, clips and the combo audio player) to `object`.
void BuildSoundController(Engine& engine, GameObject& object);

// Registers the HUD's sprites, skeletons and clips.
void RegisterHudResources(Engine& engine);

}  // namespace content
}  // namespace quorvell
