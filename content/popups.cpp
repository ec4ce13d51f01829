// The popups made from templates on every open; their contents here are the named controls,
// which the results component fills in. "Pause" and "GameTips" are placed in the game scene
// (pause_popup.cpp, tips_popup.cpp); "EndOfTutorial" is end_of_tutorial_popup.cpp.
#include "content/art.h"
#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/popup_manager.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kButtonSize{330, 100};

void Later() {}  // the popup's own component gives this control its action

void Close() {
    if (auto* popups = PopupManager::instance()) popups->ClosePopup();
}

void CloseResults() {
    if (auto* popups = PopupManager::instance()) popups->CloseGameOverPopup();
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

std::unique_ptr<GameObject> BuildGameOver(Engine& engine) {
    auto popup = MakePopupFrame(engine, "GameOver", "Results");
    AddButtonPair(PopupPanel(*popup), "ReplayButton", "Replay", Later, "ResultsCloseButton", "OK",
                  CloseResults);
    return popup;
}

std::unique_ptr<GameObject> BuildHighScores(Engine& engine) {
    auto popup = MakePopupFrame(engine, "HighScores", "High Scores");
    AddButton(PopupPanel(*popup), "HighScoresCloseButton", "Close", kBottom, {0, 80}, kButtonSize,
              Close, kPlainColour);
    return popup;
}

std::unique_ptr<GameObject> BuildExitGame(Engine& engine) {
    auto popup = MakePopupFrame(engine, "ExitGame", "Leave the game?");
    AddButtonPair(PopupPanel(*popup), "ExitNoButton", "No", Close, "ExitYesButton", "Yes", Later);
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
