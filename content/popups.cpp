// The popups made from templates on every open. The game flow's ("GameOver", "HighScores",
// "ExitGame") are results_popups.cpp; "Pause" and "GameTips" are placed in the game scene
// (pause_popup.cpp, tips_popup.cpp); "EndOfTutorial" is end_of_tutorial_popup.cpp, "Settings"
// settings_popup.cpp, "Statistics" statistics_popup.cpp, "DailyDeal" daily_popup.cpp.
#include "content/scene_parts.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace quorvell::content {

void RegisterPopupTemplates(Engine& engine) {
    RegisterFlowPopupTemplates(engine);
    RegisterSettingsTemplate(engine);
    RegisterStatisticsTemplate(engine);
    RegisterDailyTemplate(engine);
    engine.resources().RegisterTemplate("UIScreens/EndOfTutorial", BuildEndOfTutorialPopup);
}

}  // namespace quorvell::content
