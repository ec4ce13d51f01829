/*
 * Every opening runs through OpenPopup, which finds or builds the popup, shows it in front and
 * records it in LastPopup and opened_. The named operations close the last popup first and, where
 * needed, pass data to a component inside the new one.
 */
#include "screens/popup_manager.h"

#include "flow/game_over.h"
#include "platform/engine.h"
#include "screens/screen_manager.h"
#include "screens/settings_popup.h"

namespace quorvell {

void PopupManager::Awake() {
    ClaimSingle(*this);
}

GameObject* PopupManager::OpenPopup(const std::string& name) {
    // Cleared first, so a failed open leaves it null while LastPopup keeps the earlier popup.
    thisPopup = nullptr;
    GameObject* popup = FindOrCreateScreen(engine(), PopupScreens, name);
    if (!popup) return nullptr;
    thisPopup = popup;
    popup->SetActive(true);
    // Drawn (and hit) above the popups opened before it.
    popup->SetAsLastSibling();
    LastPopup = popup;
    LastPopupName = popup->name();
    // Drops dead references and this popup's older entry, so the list has no duplicates and runs
    // in order of latest opening: reopening the first of two moves it to the end.
    std::erase_if(opened_, [popup](const Ref<GameObject>& o) { return !o || o.get() == popup; });
    opened_.push_back(popup);
    return popup;
}

void PopupManager::ClosePopup() {
    // LastPopup does not step back to the popup beneath, so a second call does not close that one.
    if (GameObject* last = LastPopup.get()) last->SetActive(false);
}

void PopupManager::CloseAll() {
    // A snapshot: a popup may be discarded as it closes.
    std::vector<Ref<GameObject>> opened = opened_;
    for (auto& ref : opened)
        if (GameObject* popup = ref.get(); popup && popup->activeSelf()) popup->SetActive(false);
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
    // Written on every opening, because a placed popup is reused and would otherwise keep the
    // value from its last use.
    if (auto* settings = popup->GetComponentInChildren<SettingsPopup>(true))
        settings->returnToPause = fromPause;
}

void PopupManager::OpenEndOfTutorial() {
    ClosePopup();
    OpenPopup("EndOfTutorial");
}

}  // namespace quorvell
