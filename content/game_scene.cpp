// Scene 1, the game scene: the bus, the shared components, the sound controller and the UI
// canvas with the orientation service, the two screens and the popup layer.
#include "bus/event_manager.h"
#include "content/hud.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "flow/utils.h"
#include "hud/game_cards.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "presentation/language_controller.h"
#include "screens/escape_key.h"
#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "screens/ui_canvas_resizer.h"

namespace quorvell::content {

namespace {
// Placed screens and popups start hidden: the navigators show them.
GameObject* AdoptHidden(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->SetActive(false);
    return parent.AdoptChild(std::move(child));
}
}  // namespace

void BuildGameScene(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots) {
    // The start-up configuration: upright only, as the title screen wants, until the first
    // screen change sets the orientations of its own.
    OrientationPolicy& startUp = engine.orientationPolicy();
    startUp = OrientationPolicy{};
    startUp.landscapeLeft = startUp.landscapeRight = false;

    // The start-up scene's controller normally carries on into this scene, and this one
    // removes itself; a launch straight into this scene keeps it. First, so that every
    // caption finds it.
    auto language = engine.CreateDetached("LanguageController");
    language->AddComponent<LanguageController>();

    auto bus = engine.CreateDetached("EventManager");
    bus->AddComponent<EventManager>();

    auto managers = engine.CreateDetached("Managers");
    auto& screens = managers->AddComponent<ScreenManager>();
    auto& popups = managers->AddComponent<PopupManager>();
    auto& utils = managers->AddComponent<Utils>();
    managers->AddComponent<GameCards>();
    auto& escape = managers->AddComponent<EscapeKey>();
    // The services' own screens (content/service_screens.cpp) cover the game like popups.
    escape.popupControls = {{"Pause", "PauseCloseButton"},
                            {"GameTips", "TipsCloseButton"},
                            {"GameOver", "ResultsCloseButton"},
                            {"HighScores", "HighScoresCloseButton"},
                            {"ExitGame", "ExitNoButton"},
                            {"EndOfTutorial", ""},
                            {"Settings", "SettingsCloseButton"},
                            {"Statistics", "StatisticsCloseButton"},
                            {"LineReplay", "ReplayLeaveButton"},
                            {"MatchInterrupted", "MatchInterruptedOkButton"},
                            {"DailyDeal", "DailyCloseButton"},
                            {"TournamentLobby", "LobbyLeaveButton"},
                            {"PrivacySettings", "PrivacySettingsCloseButton"},
                            {"PrivacyConsent", ""}};
    escape.screenControls = {{"GameScreen", "PauseButton"}};
    // What the main screen's exit control does, also where it has none (a page).
    escape.screenActions = {{"MainScreen", [] {
                                 if (auto* p = PopupManager::instance()) p->OpenExit();
                             }}};
    escape.awayControls = {{"GameScreen", "PauseButton"}};

    auto sound = engine.CreateDetached("SoundController");
    BuildSoundController(engine, *sound);

    auto canvasRoot = engine.CreateDetached("Canvas");
    canvasRoot->rect().Stretch();
    auto& canvas = canvasRoot->AddComponent<Canvas>();
    auto& camera = canvasRoot->AddComponent<Camera>();
    auto& scaler = canvasRoot->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    auto& resizer = canvasRoot->AddComponent<UICanvasResizer>();
    canvas.worldCamera = &camera;
    resizer.cam = &camera;
    resizer.scaler = &scaler;

    BuildScenery(engine, *canvasRoot);
    AddStretched(*canvasRoot, "OrientationManager")->AddComponent<OrientationManager>();

    Ref<GameObject> gameArea;
    GameObject* mainScreen = AdoptHidden(*canvasRoot, BuildMainScreen(engine));
    GameObject* gameScreen = AdoptHidden(*canvasRoot, BuildGameScreen(engine, gameArea));
    // After the screens, so that popups draw over them.
    GameObject* popupLayer = AddStretched(*canvasRoot, "Popups");
    GameObject* pause = AdoptHidden(*popupLayer, BuildPausePopup(engine, *gameScreen));
    GameObject* tips = AdoptHidden(*popupLayer, BuildTipsPopup(engine, *gameScreen));

    screens.GameScreens = {mainScreen, gameScreen};
    popups.PopupScreens = {pause, tips};
    utils.gameCanvas = &canvas;
    utils.gameArea = gameArea;

    roots.push_back(std::move(language));
    roots.push_back(std::move(bus));
    roots.push_back(std::move(managers));
    roots.push_back(std::move(sound));
    roots.push_back(std::move(canvasRoot));
}

}  // namespace quorvell::content
