// The "EndOfTutorial" popup: the tutorial is over; play this hand on with the clock running,
// or go to the tournament lobby.
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "platform/engine.h"
#include "tutorial/tutorial.h"

namespace quorvell::content {

namespace {
// The game screen's tutorial, found when the control is pressed.
std::function<void()> TutorialAction(Engine& engine, void (Tutorial::*action)()) {
    return [&engine, action] {
        if (Tutorial* tutorial = engine.FindComponent<Tutorial>()) (tutorial->*action)();
    };
}
}  // namespace

std::unique_ptr<GameObject> BuildEndOfTutorialPopup(Engine& engine) {
    auto popup = MakePopupFrame(engine, "EndOfTutorial", "tutorialComplete");
    GameObject& panel = PopupPanel(*popup);
    AddCaption(panel, "EndOfTutorialText", "endOfTutorialText", kPanelText, kCentre, {0, 80},
               {700, 500});
    AddButton(panel, "PlayOnButton", "playOn", kBottomCentre, {-180, 80}, {330, 100},
              TutorialAction(engine, &Tutorial::PlayTutorial));
    AddButton(panel, "ToTournamentButton", "tournament", kBottomCentre, {180, 80}, {330, 100},
              TutorialAction(engine, &Tutorial::FinishTutorial), ButtonStyle::Play);
    return popup;
}

}  // namespace quorvell::content
