// The "Pause" popup, placed in the game scene: a portrait and a landscape variant of the same
// controls (same names in both), each with its own PausePopup wired to the game screen's
// countdown, score display and board.
#include "screens/pause_popup.h"
#include "board/board.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "presentation/sound_button.h"
#include "screens/pause_popup_manager.h"

namespace quorvell::content {

namespace {

// Where each control of a variant sits on its panel, from the panel's centre.
// Controls stand at least kMinTapSize apart, so that no two hit areas meet.
struct PauseLayout {
    Vec2 panelSize;
    // y grows upwards: in portrait the score's 390 is the top row and -450 the bottom one.
    Vec2 score, sound, volume, rules, privacy, settings, endGame, close;
};
// One column down to the settings, then the last two side by side: at x -180 and 180, buttons 330
// wide leave a 30-unit gap.
constexpr PauseLayout kPortrait{{810, 1160}, {0, 390},    {0, 270},    {0, 130},  {0, -10},
                                {0, -150},   {0, -290},   {-180, -450}, {180, -450}};
// Two columns of four rows, 140 units apart, which leaves 40 between buttons 100 high.
constexpr PauseLayout kLandscape{{1400, 800}, {-330, 215}, {-330, 75}, {-330, -65}, {330, 215},
                                 {330, 75},   {330, -65},  {-330, -205}, {330, -205}};
constexpr Vec2 kButtonSize{330, 100};

// Builds one variant's panel and sets the pointers to its own controls. What comes from the game
// screen (timer, scoreBoard, endHand, clockHeldByTutorial) is left to BuildPausePopup.
PausePopup& BuildVariant(GameObject& root, const std::string& name, const PauseLayout& at) {
    GameObject& panel = AddPopupPanel(root, name, "paused", at.panelSize);
    auto& pause = panel.AddComponent<PausePopup>();
    // The callbacks below hold this Ref and test it first, so a call that comes after the popup is
    // gone does nothing.
    Ref<PausePopup> self(&pause);

    AddCaption(panel, "ScoreLabel", "pauseScore", kPanelText, kCentre, at.score + Vec2{-110, 0},
               {220, 64});
    TextStyle scoreStyle = WithSize(kPanelText, 56);
    scoreStyle.bold = true;
    Text& score = AddValueText(panel, "ScoreText", "0", scoreStyle, {260, 70}, kCentre,
                               at.score + Vec2{110, 0});

    AddCaption(panel, "SoundLabel", "sound", kPanelText, kCentre, at.sound + Vec2{-110, 0},
               {220, 64});
    Toggle& toggle = AddToggle(panel, "PauseSoundToggle", kCentre, at.sound + Vec2{110, 0});
    toggle.onValueChanged = [self](bool on) {
        if (self) self->SetSound(on);
    };
    auto& soundButton = toggle.gameObject().AddComponent<SoundButton>();

    Slider& slider = AddSlider(panel, "VolumeSlider", kCentre, at.volume);
    // The slider's new value is dropped here, as SetVolume takes no argument; the popup has the
    // slider itself through volumeSlider, set below.
    slider.onValueChanged = [self](float) {
        if (self) self->SetVolume();
    };

    // Turns a PausePopup method into a button callback: action(&PausePopup::EndGame) yields a
    // function that calls EndGame on this variant's popup.
    auto action = [self](void (PausePopup::*method)()) {
        return [self, method] {
            if (PausePopup* p = self.get()) (p->*method)();
        };
    };
    AddButton(panel, "GameRulesButton", "gameRules", kCentre, at.rules, kButtonSize,
              action(&PausePopup::OpenGameRules));
    AddButton(panel, "PrivacyButton", "privacy", kCentre, at.privacy, kButtonSize,
              action(&PausePopup::OpenPrivacyPolicy));
    AddButton(panel, "PauseSettingsButton", "settings", kCentre, at.settings, kButtonSize,
              action(&PausePopup::OpenSettings));
    AddButton(panel, "EndGameButton", "endGame", kCentre, at.endGame, kButtonSize,
              action(&PausePopup::EndGame), ButtonStyle::Alert);
    AddButton(panel, "PauseCloseButton", "resume", kCentre, at.close, kButtonSize,
              action(&PausePopup::ClosePopup), ButtonStyle::Play);

    pause.soundButton = &soundButton;
    pause.volumeSlider = &slider;
    pause.scoreText = &score;
    return pause;
}
}  // namespace

// The timer, score board and board are looked up once, here, so gameScreen must already hold them;
// both variants then share the same three.
std::unique_ptr<GameObject> BuildPausePopup(Engine& engine, GameObject& gameScreen) {
    auto popup = MakePopupRoot(engine, "Pause");
    auto& manager = popup->AddComponent<PausePopupManager>();
    auto* timer = gameScreen.GetComponentInChildren<Timer>(true);
    auto* scoreBoard = gameScreen.GetComponentInChildren<ScoreBoard>(true);
    auto* board = gameScreen.GetComponentInChildren<QuorvellSolitaire>(true);
    // The name also picks the manager's slot below: "PausePortrait" goes to portraitPopup,
    // anything else to landscapePopup. Renaming it in this list alone would send both panels to
    // landscapePopup.
    for (auto [name, layout] :
         {std::pair{"PausePortrait", &kPortrait}, std::pair{"PauseLandscape", &kLandscape}}) {
        PausePopup& pause = BuildVariant(*popup, name, *layout);
        pause.timer = timer;
        pause.scoreBoard = scoreBoard;
        Ref<QuorvellSolitaire> hand(board);
        pause.endHand = [hand] {
            if (hand) hand->EndGame(true);
        };
        // With no board this answers false, so the clock counts as not held.
        pause.clockHeldByTutorial = [hand] { return hand && hand->ClockHeldByTutorial(); };
        (std::string(name) == "PausePortrait" ? manager.portraitPopup : manager.landscapePopup) =
            &pause.gameObject();
    }
    return popup;
}

}  // namespace quorvell::content
