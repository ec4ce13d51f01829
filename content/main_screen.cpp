// The main screen: the logo, the play controls in a column, the sound panel, the exit
// question, and round buttons in the top corners for the statistics and the settings.
// Positions come from one table per orientation: in portrait the logo stands above the
// column, in landscape beside it. Controls that are hidden (the daily deal, practice and high
// scores before the tutorial is done) leave no gap in the column.
#include <array>

#include "content/art.h"
#include "content/logo.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "flow/daily_popup.h"
#include "flow/interrupted_match.h"
#include "flow/mainscreen_controller.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "presentation/logo_animation_controller.h"
#include "presentation/sound_button.h"
#include "screens/popup_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kButtonSize{520, 124};
// Far enough apart that the buttons' press areas (kMinTapSize) never meet.
constexpr float kButtonStep = 140;

// Where things stand, from the canvas centre, for one orientation.
struct MainLayout {
    Vec2 logo;
    Vec2 firstButton;  // the top of the column; the others follow kButtonStep below
    Vec2 soundPanel;
};
constexpr MainLayout kPortrait{{0, 560}, {0, 330}, {0, -540}};
constexpr MainLayout kLandscape{{-430, 150}, {450, 300}, {-430, -270}};

struct MainRefs {
    Ref<GameObject> logo, soundPanel;
    std::array<Ref<GameObject>, 5> column;  // play, daily deal, practice, high scores, exit
};

void Arrange(const MainRefs& refs, int orientation) {
    const MainLayout& at = orientation == 3 ? kLandscape : kPortrait;
    if (GameObject* logo = refs.logo.get()) logo->rect().anchoredPosition = at.logo;
    if (GameObject* panel = refs.soundPanel.get()) panel->rect().anchoredPosition = at.soundPanel;
    Vec2 next = at.firstButton;
    for (const Ref<GameObject>& ref : refs.column) {
        GameObject* button = ref.get();
        if (!button || !button->activeSelf()) continue;
        button->rect().anchoredPosition = next;
        next.y -= kButtonStep;
    }
}

void OpenScores() {
    if (auto* popups = PopupManager::instance()) popups->OpenScoresPopup();
}

void OpenExit() {
    if (auto* popups = PopupManager::instance()) popups->OpenExit();
}

void OpenSettings() {
    if (auto* popups = PopupManager::instance()) popups->OpenSettings();
}

void OpenStatistics() {
    if (auto* popups = PopupManager::instance()) popups->OpenStatistics();
}

// The daily deal's control, with a tick at its end once today's deal is played.
GameObject& AddDailyButton(GameObject& screen, std::function<void()> open) {
    Button& button =
        AddButton(screen, "DailyButton", "dailyDeal", kCentre, {}, kButtonSize, std::move(open));
    TextStyle tick = WithSize(kHudText, 60);
    Text& mark = AddValueText(button.gameObject(), "PlayedMark", "\u2713", tick, {80, 80},
                              {1, 0.5f}, {-62, 0});
    mark.raycastTarget = false;
    button.gameObject().AddComponent<DailyButtonMark>().mark = &mark.gameObject();
    return button.gameObject();
}
}  // namespace

std::unique_ptr<GameObject> BuildMainScreen(Engine& engine) {
    auto screen = engine.CreateDetached("MainScreen");
    screen->rect().Stretch();
    auto& controller = screen->AddComponent<MainscreenController>();
    // A tournament match left before its report, told at the first showing.
    screen->AddComponent<InterruptedMatchReport>();
    Ref<MainscreenController> self(&controller);

    LogoAnimationController& logo = BuildLogo(engine, *screen);
    logo.gameObject().rect().AnchorAndPivot(kCentre);
    controller.logoAnimation = &logo;

    auto act = [self](void (MainscreenController::*action)()) {
        return [self, action] {
            if (MainscreenController* c = self.get()) (c->*action)();
        };
    };
    MainRefs refs;
    refs.logo = &logo.gameObject();
    refs.column[0] = &AddButton(*screen, "PlayButton", "play", kCentre, {}, kButtonSize,
                                act(&MainscreenController::PlayMultiplayerGame), ButtonStyle::Play)
                          .gameObject();
    refs.column[1] = &AddDailyButton(*screen, act(&MainscreenController::OpenDaily));
    refs.column[2] = &AddButton(*screen, "PracticeButton", "practice", kCentre, {}, kButtonSize,
                                act(&MainscreenController::PlayPractice))
                          .gameObject();
    refs.column[3] =
        &AddButton(*screen, "HighScoresButton", "highScores", kCentre, {}, kButtonSize, OpenScores)
             .gameObject();
    refs.column[4] = &AddButton(*screen, "ExitButton", "exit", kCentre, {}, kButtonSize, OpenExit,
                                ButtonStyle::Alert)
                          .gameObject();
    // Leaving means nothing where the host cannot quit (a browser tab).
    refs.column[4]->SetActive(engine.hostCanQuit());
    controller.dailyButton = refs.column[1];
    controller.practiceButton = refs.column[2];
    controller.highScoresButton = refs.column[3];

    // The sound panel: a card whose top edge stands 190 units above the switch row.
    GameObject* backdrop = AddRect(*screen, "SoundBackdrop", kCentre, {}, {520, 300});
    backdrop->rect().pivot = {0.5f, 1};
    AddImage(*backdrop, "screens/panel");
    TextStyle title = WithSize(kPanelText, 46);
    title.bold = true;
    AddCaption(*backdrop, "SoundTitle", "sound", title, kTopCentre, {0, -30}, {440, 70});
    GameObject* row = AddRect(*screen, "SoundPanel", kCentre, {}, {440, 100});
    TextStyle label = WithSize(kPanelText, 38);
    label.alignment = TextAlign::Left;
    AddCaption(*row, "SoundLabel", "soundMusicAndEffects", label, {0, 0.5f}, {0, 0}, {290, 80});
    AddToggle(*row, "SoundToggle", {1, 0.5f}, {0, 0}).gameObject().AddComponent<SoundButton>();
    controller.muteBackground = backdrop;
    controller.mutePanel = row;
    refs.soundPanel = row;

    // Where the game screen has its back and pause controls.
    AddRoundButton(*screen, "StatisticsButton", "screens/icon_statistics", kTopLeft, {20, -20},
                   OpenStatistics);
    AddIconButton(*screen, "SettingsButton", art::kGlyphSettings, kTopRight, {-20, -20},
                  OpenSettings);

    controller.arrangeControls = [refs](int orientation) { Arrange(refs, orientation); };
    return screen;
}

}  // namespace quorvell::content
