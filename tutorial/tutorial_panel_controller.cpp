/*
 * Shows one instruction at a time and fits its box to the screen. NextTutorial picks a step's text
 * key and remembers it in shownKey_, from which ShowText fetches the wording, so a language change
 * can redraw the same instruction. Orientation changes go through LayoutFor, which holds the box's
 * sizes and positions. Both notifications are heard only between OnEnable and OnDisable.
 */
#include "tutorial/tutorial_panel_controller.h"

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "presentation/language_controller.h"
#include "rules/tutorial_cards.h"
#include "screens/orientation_manager.h"

namespace quorvell {

// A 1080 by 1920 portrait screen has aspect 0.5625 and gets y 20; a 1024 by 768 landscape one has
// 1.33 and gets the last layout.
TutorialPanelController::BoxLayout TutorialPanelController::LayoutFor(bool portrait, float aspect,
                                                                      float height) {
    if (portrait) return {{0, height}, {0, aspect < 0.7f ? 20.f : -200.f}};
    if (aspect > 1.4f) return {{-1475, 230}, {-735, -100}};
    return {{-1025, 225}, {-480, -350}};
}

void TutorialPanelController::OnEnable() {
    if (!cam) cam = engine().FindComponent<Camera>();
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &TutorialPanelController::OnOrientationChange});
    EventManager::StartListening(NotificationType::OptionsChanged,
                                 {this, &TutorialPanelController::OnOptionsChanged});
    if (GameObject* box = textImage.get()) box->SetActive(false);
    if (GameObject* next = nextButton.get()) next->SetActive(false);
    // Applied once by hand, because a change of orientation while the panel was disabled was not
    // heard.
    OnOrientationChange({});
}

void TutorialPanelController::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &TutorialPanelController::OnOrientationChange});
    EventManager::StopListening(NotificationType::OptionsChanged,
                                {this, &TutorialPanelController::OnOptionsChanged});
}

// With no instruction showing there is nothing to redraw; the next step looks its text up in the
// new language anyway.
void TutorialPanelController::OnOptionsChanged(const Payload&) {
    GameObject* box = textImage.get();
    if (box && box->activeSelf() && !shownKey_.empty()) ShowText();
}

// Without a camera the screen size is used, and a height of zero gives 1 rather than a division by
// zero.
float TutorialPanelController::Aspect() const {
    if (cam) return cam->aspect();
    Vec2 screen = engine().screenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.f;
}

// The tables are read with at(), so a step outside them throws; a negative step becomes a huge
// index and throws too. The box is hidden first and comes back only for a non-empty key.
void TutorialPanelController::NextTutorial(int step) {
    const auto index = static_cast<size_t>(step);
    GameObject* box = textImage.get();
    if (box) box->SetActive(false);
    const std::string& key = TutorialCards::texts.at(index);
    shownKey_ = key;
    if (!key.empty() && box) {
        box->SetActive(true);
        ShowText();
    }
    if (GameObject* next = nextButton.get()) next->SetActive(TutorialCards::isButton.at(index));
}

void TutorialPanelController::ShowText() {
    if (!tutorialText) return;
    // A key the language lacks is logged, and the text stays as it was.
    if (LanguageController* language = LanguageController::instance())
        if (auto text = language->Lookup(shownKey_)) tutorialText->text = *text;
    // The row is laid out anew for the new text.
    if (GameObject* row = tutorialText->gameObject().parent())
        if (auto* group = row->GetComponent<HorizontalLayoutGroup>()) group->Arrange();
}

void TutorialPanelController::OnOrientationChange(const Payload&) {
    GameObject* box = textImage.get();
    if (!box) return;
    OrientationManager* orientation = OrientationManager::instance();
    // Portrait is assumed when there is no OrientationManager.
    const bool portrait = !orientation || orientation->IsPortrait();
    BoxLayout layout = LayoutFor(portrait, Aspect(), box->rect().sizeDelta.y);
    box->rect().sizeDelta = layout.sizeDelta;
    box->rect().anchoredPosition = layout.anchoredPosition;
}

}  // namespace quorvell
