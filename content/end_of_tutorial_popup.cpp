// The "EndOfTutorial" popup: the tutorial is over; play this hand on with the clock running,
// or go to the tournament lobby.
#include "content/scene_parts.h"
#include "content/screen_kit.h"
#include "platform/engine.h"
#include "tutorial/tutorial.h"

namespace quorvell::content {

namespace {
constexpr Color kInk = Color::Rgb(0x3B2314);

// The game screen's tutorial, found when the control is pressed.
std::function<void()> TutorialAction(Engine& engine, void (Tutorial::*action)()) {
    return [&engine, action] {
        if (Tutorial* tutorial = engine.FindComponent<Tutorial>()) (tutorial->*action)();
    };
}
}  // namespace

std::unique_ptr<GameObject> BuildEndOfTutorialPopup(Engine& engine) {
    auto popup = MakePopupFrame(engine, "EndOfTutorial", "Tutorial complete");
    GameObject& panel = PopupPanel(*popup);
    Text& text = AddLabel(panel, "EndOfTutorialText",
                          "Well done! You know the rules now. Play this hand to the end against "
                          "the clock, or go straight to a tournament.",
                          44, {0.5f, 0.5f}, {0, 80}, {700, 500}, kInk);
    text.verticalAlignment = VerticalAlign::Middle;
    AddButton(panel, "PlayOnButton", "Play on", {0.5f, 0}, {-180, 80}, {330, 100},
              TutorialAction(engine, &Tutorial::PlayTutorial), kPlainColour);
    AddButton(panel, "ToTournamentButton", "Tournament", {0.5f, 0}, {180, 80}, {330, 100},
              TutorialAction(engine, &Tutorial::FinishTutorial), kPlayColour);
    return popup;
}

}  // namespace quorvell::content
