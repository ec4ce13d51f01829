#pragma once
// Decides whether the screen is portrait or landscape from its full-screen rectangle and
// announces every size change (ArrangeScale with the orientation).

#include "platform/object.h"
#include "platform/single_instance.h"

namespace quorvell {

class OrientationManager : public Component, public SingleInstance<OrientationManager> {
  public:
    static constexpr int Portrait = 1;
    static constexpr int LandscapeLeft = 3;

    // The game's one (instance()) is the first manager created; later ones neither replace it
    // nor remove themselves.

    Ref<GameObject> rectTransform;  // the measured rectangle: this object's own
    int orientation = 0;            // 0 until the first size change

    void Awake() override;
    void OnRectSizeChanged() override { SetOrientation(); }
    void SetOrientation();
    bool IsPortrait() const { return orientation == Portrait; }
};

}  // namespace quorvell
