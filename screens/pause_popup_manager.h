#pragma once
// The pause popup's root: shows the variant of the current orientation, and swaps them when
// the device turns while the popup is open.

#include "bus/payload.h"
#include "platform/object.h"

namespace quorvell {

class PausePopupManager : public Component {
  public:
    Ref<GameObject> portraitPopup;
    Ref<GameObject> landscapePopup;

    // Handler of OrientationChanged; the payload is ignored.
    void ArrangeScreen(const Payload& obj);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quorvell
