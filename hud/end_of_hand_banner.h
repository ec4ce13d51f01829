#pragma once
// The moment a hand ends by itself: "TIME'S UP!", "BOARD CLEARED!" or "NO MOVES LEFT" pops
// up over the board and fades before the results open (they open 3.1 s after the end).
//
// The banner asks `captionNow` every frame: empty while the hand goes on, the caption once it
// has ended (and empty for an end that opens the results at once, such as leaving from the
// pause popup). It shows when the caption appears and hides when it goes (a new hand) or when
// the banner is disabled; its animation is its own, run from its update.

#include <functional>
#include <string>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class EndOfHandBanner : public Component {
  public:
    static constexpr float kPopIn = 0.25f, kFadeStart = 2.4f, kFadeEnd = 2.9f;  // seconds

    std::function<std::string()> captionNow;
    Ref<GameObject> banner;  // shown while the moment lasts; scaled as it pops in
    Ref<Text> text;
    Ref<Image> plate;
    float plateOpacity = 0.75f;

    bool showing() const { return showing_; }

    void Update(float deltaTime) override;
    void OnEnable() override { Hide(); }
    void OnDisable() override { Hide(); }

  private:
    void Show(const std::string& caption);
    void Hide();
    void Animate();

    bool showing_ = false;
    std::string shown_;
    float elapsed_ = 0;
};

}  // namespace quorvell
