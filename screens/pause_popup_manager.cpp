/*
 * Keeps at most one pause variant active, matching the measured orientation. A variant swapped in
 * during a turn runs its own enabling step, so it loads the volume and score afresh.
 */
#include "screens/pause_popup_manager.h"

#include "bus/event_manager.h"
#include "screens/orientation_manager.h"

namespace quorvell {

void PausePopupManager::OnEnable() {
    ArrangeScreen({});
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &PausePopupManager::ArrangeScreen});
}

void PausePopupManager::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &PausePopupManager::ArrangeScreen});
}

void PausePopupManager::ArrangeScreen(const Payload&) {
    OrientationManager* orientation = OrientationManager::instance();
    // 0 matches neither variant, so both stay hidden until an orientation is known.
    const int now = orientation ? orientation->orientation : 0;
    if (GameObject* o = landscapePopup.get())
        o->SetActive(now == OrientationManager::LandscapeLeft);
    if (GameObject* o = portraitPopup.get()) o->SetActive(now == OrientationManager::Portrait);
}

}  // namespace quorvell
