#include "screens/ui_canvas_resizer.h"

#include <string>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/float_text.h"
#include "screens/orientation_manager.h"

namespace quorvell {

float UICanvasResizer::MatchFor(float aspect, bool hasPayload, int orientation) {
    if (!hasPayload) return aspect < kWideAspect ? 0.f : 1.f;
    bool landscape = orientation == OrientationManager::LandscapeLeft;
    if (aspect < kNarrowAspect) return landscape ? 0.f : 0.5f;
    if (aspect > kNarrowAspect && aspect < kWideAspect) return landscape ? 0.f : 0.4f;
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
    scaler->SetMatchWidthOrHeight(
        MatchFor(aspect, !obj.IsNone(), orientation ? orientation->orientation : 0));
    EventManager::TriggerEvent(NotificationType::OrientationChanged, obj);
}

}  // namespace quorvell
