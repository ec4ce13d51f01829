#pragma once
// The Escape key (Android's back button, the browser's back) does what "back" means on what
// the player sees on top: on a popup, or on one of the services' own screens over the game
// (the tournament lobby, the privacy settings), it presses that cover's own close control (so
// closing runs what closing always runs: the pause resumes the clock, the results go on to
// the next screen, the lobby is left as its Leave leaves it); with nothing over the screen it
// presses the screen's back control (pause on the game screen) or runs the screen's back
// action ("leave the game?" on the main screen, which a page shows without an exit control).
// It goes through the controls' and the screens' own actions only: no navigation of its own.
//
// The player going away (the window loses focus or is minimised, the page is hidden) presses
// the screen's away control when nothing covers the screen: the pause control of a hand.
// Whatever covers the screen already holds the hand or has no hand under it.
//
// A cover named with no control (an instruction to read, a choice to make) keeps Escape to
// itself. A control that is missing, hidden or not interactable is not pressed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace quorvell {

class EscapeKey : public Component {
  public:
    static constexpr const char* kKey = "Escape";
    using Controls = std::vector<std::pair<std::string, std::string>>;

    // Cover (popup or service screen) name -> the control Escape presses on it ("" for
    // none); the cover drawn on top among those showing is the one that answers.
    Controls popupControls;
    // Screen name -> the control Escape presses there when nothing covers it, or the action
    // it runs there.
    Controls screenControls;
    std::vector<std::pair<std::string, std::function<void()>>> screenActions;
    // Screen name -> the control pressed there when the player goes away and nothing covers
    // it.
    Controls awayControls;

    void Awake() override;
    // What a press of `key` does now.
    void OnKey(const std::string& key);
    // What the player's going away does now.
    void OnAway();

  private:
    // The cover of popupControls drawn last among those showing, and its control.
    const std::pair<std::string, std::string>* TopPopup() const;
    // The screen's control in `controls`, pressed; whether the screen showing has one there.
    bool PressOnScreen(const Controls& controls) const;
    void Press(const std::string& holder, const std::string& control) const;
};

}  // namespace quorvell
