// The main screen: the title and the play controls. Play, the sound switch and the exit
// question get their full behaviour with the game flow; practice starts a local hand.
#include "content/logo.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "presentation/logo_animation_controller.h"
#include "presentation/sound_button.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kButtonSize{400, 110};

void Later() {}  // the game flow gives this control its action

void OpenScores() {
    if (auto* popups = PopupManager::instance()) popups->OpenScoresPopup();
}

void OpenExit() {
    if (auto* popups = PopupManager::instance()) popups->OpenExit();
}

void PlayPractice() {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) return;
    screens->gameType = Constants::GameType::SinglePlay;
    screens->OpenGameScreen(screens->LastScreen);
}
}  // namespace

std::unique_ptr<GameObject> BuildMainScreen(Engine& engine) {
    auto screen = engine.CreateDetached("MainScreen");
    screen->rect().Stretch();

    // The title plays at the first showing; each later visit's start comes with the main
    // screen's own controller.
    BuildLogo(engine, *screen).PlayAnimation();

    // A column that fits the 1080-unit height of a landscape window too.
    AddButton(*screen, "PlayButton", "play", kCentre, {0, 200}, kButtonSize, Later,
              ButtonStyle::Play);
    AddButton(*screen, "PracticeButton", "practice", kCentre, {0, 70}, kButtonSize, PlayPractice);
    AddButton(*screen, "HighScoresButton", "highScores", kCentre, {0, -60}, kButtonSize,
              OpenScores);
    Button& exit = AddButton(*screen, "ExitButton", "exit", kCentre, {0, -190}, kButtonSize,
                             OpenExit, ButtonStyle::Alert);
    // Leaving means nothing where the host cannot quit (a browser tab).
    exit.gameObject().SetActive(engine.hostCanQuit());
    AddCaption(*screen, "SoundLabel", "sound", WithSize(kHudText, 44), kCentre, {-100, -310},
               {220, 64});
    AddToggle(*screen, "SoundToggle", kCentre, {90, -310}).gameObject().AddComponent<SoundButton>();
    return screen;
}

}  // namespace quorvell::content
