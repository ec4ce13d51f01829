// The game screen: the board's panel and game area, the HUD over them, the screen's own
// layout component and its pause and back controls.
#include "content/art.h"
#include "content/board_layout.h"
#include "content/hud.h"
#include "content/scene_parts.h"
#include "content/tutorial_layout.h"
#include "content/ui_kit.h"
#include "platform/engine.h"
#include "screens/game_screen_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell::content {

namespace {
void Pause() {
    if (auto* popups = PopupManager::instance()) popups->OpenPausePopup();
}

// Back to the main screen from a practice hand only.
void Back() {
    ScreenManager* screens = ScreenManager::instance();
    if (screens && screens->gameType == Constants::GameType::SinglePlay)
        screens->OpenMainScreen(screens->LastScreen);
}
}  // namespace

std::unique_ptr<GameObject> BuildGameScreen(Engine& engine, Ref<GameObject>& gameArea) {
    auto screen = engine.CreateDetached("GameScreen");
    screen->rect().Stretch();
    auto& layout = screen->AddComponent<GameScreenManager>();

    // The area spans the canvas with its pivot at the top-left corner, so that the cards'
    // local positions equal their anchored positions (y negative downwards).
    GameObject* panel = AddStretched(*screen, "GamePanel");
    GameObject* area = AddStretched(*panel, "GameArea");
    area->rect().pivot = {0, 1};
    gameArea = area;

    // Over the cards, so that the flying points and keys pass above them.
    GameObject* hud = AddStretched(*screen, "HUD");
    HudRefs refs;
    BuildHud(engine, *hud, refs);
    BuildBoard(engine, *screen, *area, *panel, refs);
    BuildTutorialLayout(engine, *screen, refs);

    layout.landscapeComboLights = refs.landscapeComboLights;
    layout.portraitComboLights = refs.portraitComboLights;
    layout.comboLabel = refs.comboLabel;
    layout.scoreBackground = refs.scoreBackground;
    layout.scorePanel = refs.scorePanel;

    AddIconButton(*screen, "PauseButton", art::kGlyphPause, {1, 1}, {-20, -20}, Pause);
    AddIconButton(*screen, "BackButton", art::kGlyphBack, {0, 1}, {20, -20}, Back);
    return screen;
}

}  // namespace quorvell::content
