#include "screens/popup_manager.h"

#include "flow/game_over.h"
#include "platform/engine.h"
#include "screens/screen_manager.h"
#include "screens/settings_popup.h"

namespace quorvell {

Ref<PopupManager> PopupManager::instance_;

void PopupManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

GameObject* PopupManager::OpenPopup(const std::string& name) {
    thisPopup = nullptr;
    GameObject* popup = FindOrCreateScreen(engine(), PopupScreens, name);
    if (!popup) return nullptr;
    thisPopup = popup;
    popup->SetActive(true);
    // Drawn (and hit) above the popups opened before it.
    popup->SetAsLastSibling();
    LastPopup = popup;
    LastPopupName = popup->name();
    return popup;
}

void PopupManager::ClosePopup() {
    if (GameObject* last = LastPopup.get()) last->SetActive(false);
}

void PopupManager::OpenTips() {
    ClosePopup();
    OpenPopup("GameTips");
}

void PopupManager::OpenGameOverPopup(const ResponseData& data) {
    ClosePopup();
    GameObject* popup = OpenPopup("GameOver");
    if (!popup) return;
    if (GameOver* results = popup->GetComponentInChildren<GameOver>(true))
        results->SetData(data);
}

void PopupManager::OpenScoresPopup() {
    ClosePopup();
    OpenPopup("HighScores");
}

void PopupManager::OpenExit() {
    ClosePopup();
    OpenPopup("ExitGame");
}

void PopupManager::OpenStatistics() {
    ClosePopup();
    OpenPopup("Statistics");
}

void PopupManager::OpenSettings(bool fromPause) {
    ClosePopup();
    GameObject* popup = OpenPopup("Settings");
    if (!popup) return;
    if (auto* settings = popup->GetComponentInChildren<SettingsPopup>(true))
        settings->returnToPause = fromPause;
}

void PopupManager::OpenEndOfTutorial() {
    ClosePopup();
    OpenPopup("EndOfTutorial");
}

}  // namespace quorvell
