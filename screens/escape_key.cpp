/*
 * Turns two input events, a key press and the player going away, into the click of an existing
 * button. Both handlers ask TopPopup first, so a cover blocks the screen beneath it. After that
 * OnKey tries screenControls and then screenActions, while OnAway tries awayControls alone.
 */
#include "screens/escape_key.h"

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/input_seam.h"
#include "screens/screen_manager.h"

namespace quorvell {

void EscapeKey::Awake() {
    engine().input().ListenForKeys(*this, [this](const std::string& key) { OnKey(key); });
    engine().input().ListenForAway(*this, [this] { OnAway(); });
}

const std::pair<std::string, std::string>* EscapeKey::TopPopup() const {
    const std::pair<std::string, std::string>* top = nullptr;
    engine().ForEachActive([&](GameObject& o) {
        // Each match replaces the one before, so the last object visited wins. The pointer leads
        // into popupControls and holds until that list changes.
        for (auto& entry : popupControls)
            if (entry.first == o.name()) top = &entry;
    });
    return top;
}

void EscapeKey::Press(const std::string& holder, const std::string& control) const {
    if (control.empty()) return;
    Button* found = nullptr;
    engine().ForEachActive([&](GameObject& o) {
        if (found || o.name() != control) return;
        // Climbs the parents so that a control of the same name under another screen or popup is
        // not taken.
        for (const GameObject* p = o.parent(); p; p = p->parent()) {
            if (p->name() != holder) continue;
            auto* button = o.GetComponent<Button>();
            if (button && button->isActiveAndEnabled() && button->interactable) found = button;
            return;
        }
    });
    // Clicked after the walk has ended, because the action may show, hide or create objects.
    if (found && found->onClick) found->onClick();
}

bool EscapeKey::PressOnScreen(const Controls& controls) const {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) return false;
    for (auto& [screen, control] : controls) {
        if (screen != screens->LastScreenName) continue;
        Press(screen, control);
        // True even when Press found no usable button, so OnKey does not go on to screenActions.
        return true;
    }
    return false;
}

void EscapeKey::OnKey(const std::string& key) {
    if (key != kKey) return;
    if (const auto* popup = TopPopup()) return Press(popup->first, popup->second);
    if (PressOnScreen(screenControls)) return;
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) return;
    for (auto& [screen, action] : screenActions)
        if (screen == screens->LastScreenName && action) return action();
}

void EscapeKey::OnAway() {
    if (TopPopup()) return;
    PressOnScreen(awayControls);
}

}  // namespace quorvell
