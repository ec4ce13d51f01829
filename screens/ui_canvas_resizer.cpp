/*
 * Sets how far the canvas scale follows the width (0) or the height (1) when ArrangeScale is
 * raised, and then raises OrientationChanged. The order matters: listeners arrange themselves
 * against the new scale.
 */
#include "screens/ui_canvas_resizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/float_text.h"
#include "screens/orientation_manager.h"

namespace quorvell {

namespace {
// The canvas width is 1920 * (kReferenceAspect * aspect) ^ match: the match that keeps it at
// 1080 (kReferenceAspect * 1920) for this aspect.
float TallPhoneMatch(float aspect) {
    // At aspect 0.46 the base is 0.5625 * 0.46 = 0.259, and ln 0.5625 / ln 0.259 = 0.426; at
    // 0.5625 the result is 0.5.
    const double base = double(UICanvasResizer::kReferenceAspect) * aspect;
    // The logarithm needs a positive base.
    if (base <= 0) return 0.5f;
    return float(std::log(double(UICanvasResizer::kReferenceAspect)) / std::log(base));
}
}  // namespace

float UICanvasResizer::MatchFor(float aspect, bool hasPayload, int orientation) {
    if (!hasPayload) return aspect < kWideAspect ? 0.f : 1.f;
    if (orientation == OrientationManager::LandscapeLeft)
        return aspect < kLandscapeFitHeightAspect ? 0.f : 1.f;
    // Between 9:16 and 0.7 the formula passes 0.5 (0.53 at 0.6), so the minimum holds it there.
    if (aspect < kNarrowAspect) return std::min(0.5f, TallPhoneMatch(aspect));
    if (aspect < kWideAspect) return 0.4f;  // exactly 0.7 too: match 1 would cut the piles off
    return 1.f;
}

void UICanvasResizer::OnEnable() {
    EventManager::StartListening(NotificationType::ArrangeScale,
                                 {this, &UICanvasResizer::ArrangeScale});
}

void UICanvasResizer::OnDisable() {
    EventManager::StopListening(NotificationType::ArrangeScale,
                                {this, &UICanvasResizer::ArrangeScale});
}

void UICanvasResizer::ArrangeScale(const Payload& obj) {
    float aspect = cam->aspect();
    engine().log().Debug("ASPECT " + ShortestFloatText(aspect));
    OrientationManager* orientation = OrientationManager::instance();
    // A missing payload marks the start-up run, in which the orientation is ignored.
    scaler->SetMatchWidthOrHeight(
        MatchFor(aspect, !obj.IsNone(), orientation ? orientation->orientation : 0));
    EventManager::TriggerEvent(NotificationType::OrientationChanged, obj);
}

}  // namespace quorvell
