// The popups: "Pause" and "GameTips" are placed in the game scene, the others are templates
// made on every open. Their contents here are the named controls; the pause, tips, results
// and tutorial components fill them in.
#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/sound_button.h"
#include "screens/popup_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kBottom = kBottomCentre;
constexpr Vec2 kButtonSize{330, 100};

void Later() {}  // the popup's own component gives this control its action

void Close() {
    if (auto* popups = PopupManager::instance()) popups->ClosePopup();
}

void OpenTips() {
    if (auto* popups = PopupManager::instance()) popups->OpenTips();
}

// Two buttons side by side near the panel's foot.
void AddButtonPair(GameObject& panel, const std::string& left, const std::string& leftKey,
                   std::function<void()> leftAction, const std::string& right,
                   const std::string& rightKey, std::function<void()> rightAction) {
    AddButton(panel, left, leftKey, kBottom, {-180, 80}, kButtonSize, std::move(leftAction));
    AddButton(panel, right, rightKey, kBottom, {180, 80}, kButtonSize, std::move(rightAction),
              ButtonStyle::Play);
}

std::unique_ptr<GameObject> BuildEndOfTutorial(Engine& engine) {
    auto popup = MakePopupFrame(engine, "EndOfTutorial", "tutorialComplete");
    AddButtonPair(PopupPanel(*popup), "PlayOnButton", "playOn", Later, "ToTournamentButton",
                  "tournament", Later);
    return popup;
}
}  // namespace

void RegisterPopupTemplates(Engine& engine) {
    Resources& r = engine.resources();
    RegisterFlowPopupTemplates(engine);
    r.RegisterTemplate("UIScreens/EndOfTutorial", BuildEndOfTutorial);
}

std::unique_ptr<GameObject> BuildPausePopup(Engine& engine) {
    auto popup = MakePopupFrame(engine, "Pause", "paused");
    GameObject& panel = PopupPanel(*popup);
    AddCaption(panel, "SoundLabel", "sound", kPanelText, kCentre, {-120, 260}, {220, 64});
    AddToggle(panel, "PauseSoundToggle", kCentre, {120, 260})
        .gameObject()
        .AddComponent<SoundButton>();
    AddSlider(panel, "VolumeSlider", kCentre, {0, 150});
    AddButton(panel, "GameRulesButton", "gameRules", kCentre, {0, 20}, kButtonSize, OpenTips);
    AddButton(panel, "PrivacyButton", "privacy", kCentre, {0, -100}, kButtonSize, Later);
    AddButtonPair(panel, "EndGameButton", "endGame", Later, "PauseCloseButton", "resume", Close);
    return popup;
}

std::unique_ptr<GameObject> BuildTipsPopup(Engine& engine) {
    auto popup = MakePopupFrame(engine, "GameTips", "howToPlay");
    GameObject& panel = PopupPanel(*popup);
    AddButtonPair(panel, "TipsPrevButton", "previous", Later, "TipsNextButton", "next", Later);
    AddIconButton(panel, "TipsCloseButton", art::kGlyphClose, {1, 1}, {-30, -30}, Close);
    return popup;
}

}  // namespace quorvell::content
