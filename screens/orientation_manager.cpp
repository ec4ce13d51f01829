#include "screens/orientation_manager.h"

#include "bus/event_manager.h"

namespace quorvell {

void OrientationManager::Awake() {
    rectTransform = &gameObject();
    // The first one stays the instance; later ones keep working but are not announced.
    ClaimSingle(*this, Duplicates::Stay);
    WatchRectSize();
}

void OrientationManager::SetOrientation() {
    GameObject* measured = rectTransform.get();
    if (!measured) return;
    Vec2 size = measured->rect().Size();
    orientation = size.x < size.y ? Portrait : LandscapeLeft;  // a square counts as landscape
    EventManager::TriggerEvent(NotificationType::ArrangeScale, orientation);
}

}  // namespace quorvell
