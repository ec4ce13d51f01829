/*
 * Arranges the game screen from two triggers: orientation events switch the lights and the label,
 * and each frame moves the score background. The listener exists only while the component is
 * enabled.
 */
#include "screens/game_screen_manager.h"

#include "bus/event_manager.h"
#include "screens/orientation_manager.h"

namespace quorvell {

void GameScreenManager::OnEnable() {
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &GameScreenManager::ArrangeScreen});
    // Run once by hand, since a turn made while the component was disabled was not heard.
    ArrangeScreen({});
}

void GameScreenManager::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &GameScreenManager::ArrangeScreen});
}

void GameScreenManager::Update(float) {
    FollowScorePanel();
}

void GameScreenManager::FollowScorePanel() {
    GameObject* background = scoreBackground.get();
    GameObject* panel = scorePanel.get();
    if (!background || !panel) return;
    Vec3 p = panel->rect().LocalPosition();
    // Copies x and sets z to 0: a panel at (10, 300) puts the background at (10, 420). Both are
    // local positions, so the parents need matching frames.
    background->rect().SetLocalPosition({p.x, p.y + 120, 0});
}

void GameScreenManager::ArrangeScreen(const Payload&) {
    FollowScorePanel();
    OrientationManager* orientation = OrientationManager::instance();
    // Without a manager, or while its orientation is still 0, the landscape variant shows.
    isPortrait = orientation && orientation->orientation == OrientationManager::Portrait;
    if (GameObject* o = portraitComboLights.get()) o->SetActive(isPortrait);
    if (GameObject* o = landscapeComboLights.get()) o->SetActive(!isPortrait);
    if (GameObject* o = comboLabel.get()) o->SetActive(!isPortrait);
}

}  // namespace quorvell
