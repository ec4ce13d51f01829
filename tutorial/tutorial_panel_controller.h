#pragma once
// The tutorial's instruction panel: the step's instruction in the player's language inside a
// text box, and the next control for the steps advanced by hand. The box is sized and placed
// by the screen's shape: one layout for portrait, two for landscape by the aspect ratio.

#include <string>

#include "bus/payload.h"
#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class TutorialPanelController : public Component {
  public:
    // Set in the layout.
    Ref<Camera> cam;             // its aspect ratio (width / height) picks the layout
    Ref<GameObject> textImage;   // the text box
    Ref<Text> tutorialText;      // inside a row laid out by a HorizontalLayoutGroup
    Ref<GameObject> nextButton;  // its action: the board's OnClickNextTutorialButton

    // The text box's size delta and anchored position for a shape. In portrait the height
    // part of the size delta stays as it was (`height`).
    struct BoxLayout {
        Vec2 sizeDelta, anchoredPosition;
    };
    static BoxLayout LayoutFor(bool portrait, float aspect, float height);

    // Shows step `step`'s text (none for an empty key) and, when the step has one, the next
    // control.
    void NextTutorial(int step);
    void OnOrientationChange(const Payload& payload);
    // OptionsChanged: a language chosen meanwhile shows the instruction in it.
    void OnOptionsChanged(const Payload& payload);

    void OnEnable() override;
    void OnDisable() override;

  private:
    float Aspect() const;
    void ShowText();

    std::string shownKey_;  // the instruction showing
};

}  // namespace quorvell
