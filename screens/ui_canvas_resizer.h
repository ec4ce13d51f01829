#pragma once
// Tunes the canvas scaler's width/height match to the camera's aspect ratio and the
// orientation on every ArrangeScale, then tells the layout components (OrientationChanged,
// with the same payload). When it starts it runs once without a payload, so every layout
// arranges itself at start.

#include "bus/payload.h"
#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class UICanvasResizer : public Component {
  public:
    // Single-precision bounds, compared strictly: an aspect equal to 0.7f takes match 1.
    static constexpr float kNarrowAspect = 0.7f;
    static constexpr float kWideAspect = 1.5f;

    Ref<Camera> cam;
    Ref<CanvasScaler> scaler;

    // The match factor for an aspect ratio: with no orientation (the start-up run) 0 below
    // 1.5 and 1 from it; otherwise 0 in landscape or 0.5 / 0.4 in portrait for narrow /
    // middle aspects, and 1 for exactly 0.7 or from 1.5 on.
    static float MatchFor(float aspect, bool hasPayload, int orientation);

    void ArrangeScale(const Payload& obj);

    void OnEnable() override;
    void Start() override { ArrangeScale({}); }
    void OnDisable() override;
};

}  // namespace quorvell
