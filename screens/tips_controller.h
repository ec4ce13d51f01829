#pragma once
// The tips popup: pages through the tip pages with a page counter ("2/5") and a row of page
// dots, wrapping at both ends. It has a portrait and a landscape variant showing the same
// page; the one of the current orientation shows. It holds the countdown while open; closing
// it raises TipsPopupClosed, on which the board lets the countdown run again.

#include <vector>

#include "bus/payload.h"
#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class Timer;

class TipsController : public Component {
  public:
    // Set in the scene. The portrait list's count is the number of tips; the landscape list
    // and both dot lists hold at least as many.
    Ref<Timer> timer;
    Ref<GameObject> portraitPanel, landscapePanel;
    std::vector<Ref<GameObject>> portraitTips, landscapeTips;
    std::vector<Ref<Image>> portraitNavigationImages, landscapeNavigationImages;
    Ref<Text> portraitNavigationText, landscapeNavigationText;
    SpritePtr offImage, onImage;

    void ArrangeScreen(const Payload& obj);
    void NextTip();
    void PrevTip();
    void ClosePopup();
    int tipNumber() const { return tipNumber_; }

    // Holds the countdown, shows the variant of the orientation and opens on page 1.
    void OnEnable() override;
    void OnDisable() override;

  private:
    int Count() const { return static_cast<int>(portraitTips.size()); }
    // Shows or hides page k of both variants with its dot.
    void SetPage(int k, bool shown);
    void ShowPage(int k);

    int tipNumber_ = 0;
};

}  // namespace quorvell
