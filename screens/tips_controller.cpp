/*
 * Pages through tips that exist twice, as portrait and landscape widgets, under a single page
 * index. A page change is written to both sets, so an orientation change just swaps the panels and
 * the new one is already on the right page. NextTip and PrevTip hide the page at tipNumber_, move
 * the index, then show the new page; hiding after the move would leave the old page on. The
 * OrientationChanged listener is added on enable and removed on disable.
 */
#include "screens/tips_controller.h"

#include <string>

#include "bus/event_manager.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"

namespace quorvell {

namespace {
// Gives null past the end of the list, so a shorter landscape or dot list just misses that entry.
template <class T>
T* At(const std::vector<Ref<T>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)].get()
                                                       : nullptr;
}
}  // namespace

void TipsController::OnEnable() {
    if (timer) timer->isPlaying = false;
    ArrangeScreen({});
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &TipsController::ArrangeScreen});
    if (Count() == 0) {
        engine().log().Error(DebugName() + ": no tip pages to show");
        return;
    }
    // Disabling leaves the last page on, so a reopened popup could otherwise show that page
    // together with page 1.
    for (int i = 0; i < Count(); ++i) SetPage(i, false);
    tipNumber_ = 0;
    ShowPage(0);
}

void TipsController::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &TipsController::ArrangeScreen});
}

void TipsController::ArrangeScreen(const Payload&) {
    OrientationManager* orientation = OrientationManager::instance();
    // Without an OrientationManager the landscape panel shows.
    const bool portrait = orientation && orientation->IsPortrait();
    if (GameObject* o = portraitPanel.get()) o->SetActive(portrait);
    if (GameObject* o = landscapePanel.get()) o->SetActive(!portrait);
}

void TipsController::SetPage(int k, bool shown) {
    const SpritePtr& dot = shown ? onImage : offImage;
    for (auto* tips : {&portraitTips, &landscapeTips})
        if (GameObject* page = At(*tips, k)) page->SetActive(shown);
    for (auto* dots : {&portraitNavigationImages, &landscapeNavigationImages})
        if (Image* image = At(*dots, k)) image->sprite = dot;
}

void TipsController::ShowPage(int k) {
    SetPage(k, true);
    const std::string counter = std::to_string(k + 1) + "/" + std::to_string(Count());
    if (portraitNavigationText) portraitNavigationText->text = counter;
    if (landscapeNavigationText) landscapeNavigationText->text = counter;
}

void TipsController::NextTip() {
    if (Count() == 0) return;
    SetPage(tipNumber_, false);
    // With five tips, index 4 gives 5 >= 5 and wraps to 0; PrevTip turns 0 into 4 the same way.
    tipNumber_ = tipNumber_ + 1 >= Count() ? 0 : tipNumber_ + 1;
    ShowPage(tipNumber_);
}

void TipsController::PrevTip() {
    if (Count() == 0) return;
    SetPage(tipNumber_, false);
    tipNumber_ = tipNumber_ - 1 < 0 ? Count() - 1 : tipNumber_ - 1;
    ShowPage(tipNumber_);
}

void TipsController::ClosePopup() {
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup();
    EventManager::TriggerEvent(NotificationType::TipsPopupClosed);
}

}  // namespace quorvell
