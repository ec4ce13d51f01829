// The "Pause" popup, placed in the game scene: a portrait and a landscape variant of the same
// controls (same names in both), each with its own PausePopup wired to the game screen's
// countdown, score display and board.
#include "content/popup_variants.h"
#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "presentation/sound_button.h"
#include "rules/board.h"
#include "screens/pause_popup.h"
#include "screens/pause_popup_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kInk = Color::Rgb(0x3B2314);

// Where each control of a variant sits on its panel, from the panel's centre.
struct PauseLayout {
    Vec2 panelSize;
    Vec2 score, sound, volume, rules, privacy, endGame, close;
};
constexpr PauseLayout kPortrait{{810, 1160}, {0, 370},    {0, 250},   {0, 140},
                                {0, 0},      {0, -130},   {-180, -440}, {180, -440}};
constexpr PauseLayout kLandscape{{1400, 800}, {-330, 190}, {-330, 60}, {-330, -60},
                                 {330, 190},  {330, 60},   {330, -80},  {0, -300}};
constexpr Vec2 kButtonSize{330, 100};

PausePopup& BuildVariant(GameObject& root, const std::string& name, const PauseLayout& at) {
    GameObject& panel = AddVariantPanel(root, name, "Paused", at.panelSize);
    auto& pause = panel.AddComponent<PausePopup>();
    Ref<PausePopup> self(&pause);

    AddLabel(panel, "ScoreLabel", "Score", 44, kCentre, at.score + Vec2{-110, 0}, {220, 64}, kInk);
    Text& score = AddLabel(panel, "ScoreText", "0", 56, kCentre, at.score + Vec2{110, 0},
                           {260, 70}, kInk);
    score.bold = true;

    AddLabel(panel, "SoundLabel", "Sound", 44, kCentre, at.sound + Vec2{-110, 0}, {220, 64}, kInk);
    Toggle& toggle = AddToggle(panel, "PauseSoundToggle", kCentre, at.sound + Vec2{110, 0});
    toggle.onValueChanged = [self](bool on) {
        if (self) self->SetSound(on);
    };
    auto& soundButton = toggle.gameObject().AddComponent<SoundButton>();

    Slider& slider = AddSlider(panel, "VolumeSlider", kCentre, at.volume);
    slider.onValueChanged = [self](float) {
        if (self) self->SetVolume();
    };

    auto action = [self](void (PausePopup::*method)()) {
        return [self, method] {
            if (PausePopup* p = self.get()) (p->*method)();
        };
    };
    AddButton(panel, "GameRulesButton", "Game Rules", kCentre, at.rules, kButtonSize,
              action(&PausePopup::OpenGameRules), kPlainColour);
    AddButton(panel, "PrivacyButton", "Privacy", kCentre, at.privacy, kButtonSize,
              action(&PausePopup::OpenPrivacyPolicy), kPlainColour);
    AddButton(panel, "EndGameButton", "End Game", kCentre, at.endGame, kButtonSize,
              action(&PausePopup::EndGame), kAlertColour);
    AddButton(panel, "PauseCloseButton", "Resume", kCentre, at.close, kButtonSize,
              action(&PausePopup::ClosePopup), kPlayColour);

    pause.soundButton = &soundButton;
    pause.volumeSlider = &slider;
    pause.scoreText = &score;
    return pause;
}
}  // namespace

std::unique_ptr<GameObject> BuildPausePopup(Engine& engine, GameObject& gameScreen) {
    auto popup = MakeVariantPopup(engine, "Pause");
    auto& manager = popup->AddComponent<PausePopupManager>();
    auto* timer = gameScreen.GetComponentInChildren<Timer>(true);
    auto* scoreBoard = gameScreen.GetComponentInChildren<ScoreBoard>(true);
    auto* board = gameScreen.GetComponentInChildren<QuorvellSolitaire>(true);
    for (auto [name, layout] : {std::pair{"PausePortrait", &kPortrait},
                                std::pair{"PauseLandscape", &kLandscape}}) {
        PausePopup& pause = BuildVariant(*popup, name, *layout);
        pause.timer = timer;
        pause.scoreBoard = scoreBoard;
        pause.quorvellSolitaire = board;
        (std::string(name) == "PausePortrait" ? manager.portraitPopup : manager.landscapePopup) =
            &pause.gameObject();
    }
    return popup;
}

}  // namespace quorvell::content
