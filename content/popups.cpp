// The popups: "Pause" and "GameTips" are placed in the game scene, the others are templates
// made on every open. Their contents here are the named controls; the pause, tips, results
// and tutorial components fill them in.
#include "content/art.h"
#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/sound_button.h"
#include "screens/popup_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kButtonSize{330, 100};

void Later() {}  // the popup's own component gives this control its action

void Close() {
    if (auto* popups = PopupManager::instance()) popups->ClosePopup();
}

void OpenTips() {
    if (auto* popups = PopupManager::instance()) popups->OpenTips();
}

// Two buttons side by side near the panel's foot.
void AddButtonPair(GameObject& panel, const std::string& left, const std::string& leftCaption,
                   std::function<void()> leftAction, const std::string& right,
                   const std::string& rightCaption, std::function<void()> rightAction) {
    AddButton(panel, left, leftCaption, kBottom, {-180, 80}, kButtonSize, std::move(leftAction),
              kPlainColour);
    AddButton(panel, right, rightCaption, kBottom, {180, 80}, kButtonSize, std::move(rightAction),
              kPlayColour);
}

std::unique_ptr<GameObject> BuildEndOfTutorial(Engine& engine) {
    auto popup = MakePopupFrame(engine, "EndOfTutorial", "Tutorial complete");
    AddButtonPair(PopupPanel(*popup), "PlayOnButton", "Play on", Later, "ToTournamentButton",
                  "Tournament", Later);
    return popup;
}
}  // namespace

void RegisterPopupTemplates(Engine& engine) {
    Resources& r = engine.resources();
    RegisterFlowPopupTemplates(engine);
    r.RegisterTemplate("UIScreens/EndOfTutorial", BuildEndOfTutorial);
}

std::unique_ptr<GameObject> BuildPausePopup(Engine& engine) {
    auto popup = MakePopupFrame(engine, "Pause", "Paused");
    GameObject& panel = PopupPanel(*popup);
    AddLabel(panel, "SoundLabel", "Sound", 44, kCentre, {-120, 260}, {220, 64},
             Color::Rgb(0x3B2314));
    AddToggle(panel, "PauseSoundToggle", kCentre, {120, 260})
        .gameObject()
        .AddComponent<SoundButton>();
    AddSlider(panel, "VolumeSlider", kCentre, {0, 150});
    AddButton(panel, "GameRulesButton", "Game Rules", kCentre, {0, 20}, kButtonSize, OpenTips,
              kPlainColour);
    AddButton(panel, "PrivacyButton", "Privacy", kCentre, {0, -100}, kButtonSize, Later,
              kPlainColour);
    AddButtonPair(panel, "EndGameButton", "End Game", Later, "PauseCloseButton", "Resume", Close);
    return popup;
}

std::unique_ptr<GameObject> BuildTipsPopup(Engine& engine) {
    auto popup = MakePopupFrame(engine, "GameTips", "How to play");
    GameObject& panel = PopupPanel(*popup);
    AddButtonPair(panel, "TipsPrevButton", "Back", Later, "TipsNextButton", "Next", Later);
    AddIconButton(panel, "TipsCloseButton", art::kGlyphClose, {1, 1}, {-30, -30}, Close);
    return popup;
}

}  // namespace quorvell::content
