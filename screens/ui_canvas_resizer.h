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
    // Single-precision bounds, compared strictly.
    static constexpr float kNarrowAspect = 0.7f;
    static constexpr float kWideAspect = 1.5f;
    // A landscape canvas keeps at least the 1920 x 1080 reference: below 16:9 it fits the
    // width, from there the height, so the HUD beside the board always has its 620 units.
    static constexpr float kLandscapeFitHeightAspect = 16.f / 9.f;
    // The reference resolution's height over its width (the scene's 1920 x 1080).
    static constexpr float kReferenceAspect = 1080.f / 1920.f;

    Ref<Camera> cam;
    Ref<CanvasScaler> scaler;

    // The match factor for an aspect ratio: with no orientation (the start-up run) 0 below
    // 1.5 and 1 from it. In landscape 0 below 16:9 and 1 from it. In portrait 0.5 for phones
    // (below 0.7), lowered on phones narrower than 9:16 just enough that the canvas stays
    // 1080 wide, as on a 9:16 phone (the seven piles and the HUD need that width); 0.4 for
    // tablets from 0.7 up to 1.5, and 1 from there.
    static float MatchFor(float aspect, bool hasPayload, int orientation);

    void ArrangeScale(const Payload& obj);

    void OnEnable() override;
    void Start() override { ArrangeScale({}); }
    void OnDisable() override;
};

}  // namespace quorvell
