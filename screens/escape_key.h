#pragma once
// The Escape key (Android's back button) does what "back" means on what is showing: on a
// popup it presses the popup's own close control (so closing runs what closing always runs:
// the pause resumes the clock, the results go on to the next screen); with no popup it
// presses the screen's back control: pause on the game screen, "leave the game?" on the main
// screen. It goes through the controls' own actions only: no navigation of its own.
//
// A popup named with no control (an instruction to read, a choice to make) keeps Escape to
// itself. A control that is missing, hidden or not interactable is not pressed.

#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace quorvell {

class EscapeKey : public Component {
  public:
    static constexpr const char* kKey = "Escape";

    // Popup name -> the control Escape presses on it ("" for none); the popup drawn on top
    // among those showing is the one that answers.
    std::vector<std::pair<std::string, std::string>> popupControls;
    // Screen name -> the control Escape presses there when no popup shows.
    std::vector<std::pair<std::string, std::string>> screenControls;

    void Awake() override;
    // What a press of `key` does now.
    void OnKey(const std::string& key);

  private:
    // The popup of popupControls drawn last among those showing, and its control.
    const std::pair<std::string, std::string>* TopPopup() const;
    void Press(const std::string& holder, const std::string& control) const;
};

}  // namespace quorvell
