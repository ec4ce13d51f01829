#pragma once
// The popup navigator: opens popups by name over the screens and closes the one opened last.
// Only one popup is tracked: the Open* operations that close first replace the popup showing,
// OpenPopup and OpenPausePopup open over it, and ClosePopup hides only the last one opened.
// A popup is found among the placed popups (PopupScreens) or made from "UIScreens/<name>"
// like a screen (ScreenManager); an opened popup is brought in front of its siblings.
// Popups belong to the screen they open over: when a screen is left (ScreenManager), every
// popup still showing closes (CloseAll), so that none survives into the next screen or hand.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/single_instance.h"

namespace quorvell {

struct ResponseData;

class PopupManager : public Component, public SingleInstance<PopupManager> {
  public:
    // The game's one (instance()) is the first navigator created; a later one destroys its own
    // object.

    std::vector<Ref<GameObject>> PopupScreens;  // placed in the scene
    Ref<GameObject> thisPopup;                  // working value of OpenPopup
    Ref<GameObject> LastPopup;                  // never cleared
    std::string LastPopupName;

    // Shows the popup of that name without closing another; nullptr (logged) for an unknown
    // name.
    GameObject* OpenPopup(const std::string& name);
    // Hides LastPopup when it is live.
    void ClosePopup();
    // Hides every popup opened that still shows.
    void CloseAll();

    // Close the last popup, then open the named one.
    void OpenTips();                                   // "GameTips"
    void OpenGameOverPopup(const ResponseData& data);  // "GameOver", with the hand's record
    void OpenScoresPopup();                            // "HighScores"
    void OpenExit();                                   // "ExitGame"
    void OpenEndOfTutorial();                          // "EndOfTutorial"
    void OpenStatistics();                             // "Statistics"
    // "Settings"; from the pause popup, closing it goes back to the pause popup.
    void OpenSettings(bool fromPause = false);
    void CloseGameOverPopup() { ClosePopup(); }
    // "Pause", over whatever popup is showing.
    void OpenPausePopup() { OpenPopup("Pause"); }

    void Awake() override;

  private:
    std::vector<Ref<GameObject>> opened_;  // every popup opened, live or not
};

}  // namespace quorvell
