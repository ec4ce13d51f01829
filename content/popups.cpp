// The popups made from templates on every open; their contents here are the named controls,
// which the results component fills in. "Pause" and "GameTips" are placed in the game scene
// (pause_popup.cpp, tips_popup.cpp); "EndOfTutorial" is end_of_tutorial_popup.cpp.
#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/popup_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kBottom = kBottomCentre;
constexpr Vec2 kButtonSize{330, 100};

void Later() {}  // the popup's own component gives this control its action

void Close() {
    if (auto* popups = PopupManager::instance()) popups->ClosePopup();
}

void CloseResults() {
    if (auto* popups = PopupManager::instance()) popups->CloseGameOverPopup();
}

// Two buttons side by side near the panel's foot.
void AddButtonPair(GameObject& panel, const std::string& left, const std::string& leftKey,
                   std::function<void()> leftAction, const std::string& right,
                   const std::string& rightKey, std::function<void()> rightAction) {
    AddButton(panel, left, leftKey, kBottom, {-180, 80}, kButtonSize, std::move(leftAction));
    AddButton(panel, right, rightKey, kBottom, {180, 80}, kButtonSize, std::move(rightAction),
              ButtonStyle::Play);
}

std::unique_ptr<GameObject> BuildGameOver(Engine& engine) {
    auto popup = MakePopupFrame(engine, "GameOver", "results");
    AddButtonPair(PopupPanel(*popup), "ReplayButton", "replay", Later, "ResultsCloseButton", "ok",
                  CloseResults);
    return popup;
}

std::unique_ptr<GameObject> BuildHighScores(Engine& engine) {
    auto popup = MakePopupFrame(engine, "HighScores", "highScores");
    AddButton(PopupPanel(*popup), "HighScoresCloseButton", "close", kBottom, {0, 80}, kButtonSize,
              Close);
    return popup;
}

std::unique_ptr<GameObject> BuildExitGame(Engine& engine) {
    auto popup = MakePopupFrame(engine, "ExitGame", "exitQuestion");
    AddButtonPair(PopupPanel(*popup), "ExitNoButton", "no", Close, "ExitYesButton", "yes", Later);
    return popup;
}

}  // namespace

void RegisterPopupTemplates(Engine& engine) {
    Resources& r = engine.resources();
    r.RegisterTemplate("UIScreens/GameOver", BuildGameOver);
    r.RegisterTemplate("UIScreens/HighScores", BuildHighScores);
    r.RegisterTemplate("UIScreens/ExitGame", BuildExitGame);
    r.RegisterTemplate("UIScreens/EndOfTutorial", BuildEndOfTutorialPopup);
}

}  // namespace quorvell::content
