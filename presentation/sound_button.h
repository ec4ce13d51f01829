#pragma once
// The sound on/off toggle: sits beside a Toggle on the same object, shows the stored setting
// and writes it when the toggle changes. Switching sound on also restores full volume;
// switching it off stores volume 0.

#include "platform/object.h"

namespace quorvell {

class SoundButton : public Component {
  public:
    // Shows the stored sound setting on the toggle without running its change action. Also
    // called by the pause popup after it changes the setting.
    void SetToggle();
    // The toggle's change action: the setting and the volume follow the toggle.
    void SetSound();

    // Binds SetSound to the toggle's change unless the scene bound something already.
    void Awake() override;
    void Start() override { SetToggle(); }
};

}  // namespace quorvell
