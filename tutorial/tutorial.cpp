/*
 * Drives the scripted first hand one step per NextTutorial call. Each call clears the previous
 * step's highlights, applies the new step's own effects, updates the instruction panel, marks a
 * card, rearranges the mask and only then advances tutorialStep. The mask moves build on one
 * another, so the steps have to be shown in order. Awake records where the movable nodes belong
 * and OnEnable puts them back, which lets the same objects serve a later hand.
 */
#include "tutorial/tutorial.h"

#include <algorithm>
#include <string>

#include "bus/event_manager.h"
#include "flow/tournament_manager.h"
#include "hud/card.h"
#include "hud/combo_lights.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "presentation/sound_controller.h"
#include "rules/tutorial_cards.h"
#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "tutorial/tutorial_panel_controller.h"

namespace quorvell {

namespace {
// This and the next helpers do nothing when the reference is empty, so a layout may leave a node
// unset and the script still runs.
void Show(const Ref<GameObject>& node, bool on) {
    if (GameObject* o = node.get()) o->SetActive(on);
}

void ToEnd(const Ref<GameObject>& node) {
    if (GameObject* o = node.get()) o->SetAsLastSibling();
}

void Reparent(const Ref<GameObject>& node, const Ref<GameObject>& parent) {
    if (GameObject* o = node.get()) o->SetParent(parent.get(), true);
}

// Index within the node's own parent, so it is useful for placing another node only when both
// share that parent. A missing node counts as 0.
int IndexOf(const Ref<GameObject>& node) {
    GameObject* o = node.get();
    return o ? o->SiblingIndex() : 0;
}

void SetIndex(const Ref<GameObject>& node, int index) {
    if (GameObject* o = node.get()) o->SetSiblingIndex(index);
}

Card* Top(std::vector<Card*>& list) {
    return list.empty() ? nullptr : list.back();
}

// The uncovered card of every pile that has one, pile 0 first.
std::vector<Card*> UncoveredCards(std::vector<std::vector<Card*>>& piles) {
    std::vector<Card*> out;
    for (auto& pile : piles)
        if (Card* card = Top(pile)) out.push_back(card);
    return out;
}
}  // namespace

void Tutorial::Awake() {
    RememberLayout();
}

void Tutorial::OnEnable() {
    // A new tutorial hand starts the script from its beginning, on the layout as built.
    tutorialStep = 0;
    lastCard = nullptr;
    // On the first activation this writes back what Awake has just recorded; on later ones it
    // undoes the moves of the previous script.
    RestoreLayout();
    Show(mask, false);
    Show(tutorialPanel, false);
    Show(undoIndicator, false);
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &Tutorial::onOrientationChanged});
}

void Tutorial::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &Tutorial::onOrientationChanged});
    // A hand left during the script (ended from the pause popup) leaves no marker on the
    // card objects that the next hand deals again.
    if (GameObject* cards = gamePanel.get())
        for (size_t i = 0; i < cards->childCount(); ++i)
            if (Card* card = cards->child(i)->GetComponent<Card>();
                card && card->tutorialIndicator && card->tutorialIndicator->activeSelf())
                card->HideTutorialStep();
    lastCard = nullptr;
}

// An absent setting reads as 0, not done. Both popup actions store 1.
bool Tutorial::TutorialDone() const {
    return engine().settings().GetInt("tutorial", 0) != 0;
}

void Tutorial::NextTutorial(std::vector<std::vector<Card*>>& piles, std::vector<Card*>& deck,
                            std::vector<Card*>& stashedCards) {
    // Highlights last for one step, so they are cleared before StepAction, which may switch one on
    // again for the new step.
    if (comboLights) comboLights->HideTutorialLights();
    if (timer) timer->HideHightLight();
    Show(undoIndicator, false);

    if (tutorialStep < static_cast<int>(TutorialCards::cardQue.size())) {
        const int k = tutorialStep;
        // A marked card destroyed meanwhile has no marker left to hide.
        if (Card* marked = lastCard.get()) marked->HideTutorialStep();
        lastCard = nullptr;
        // StepAction has to come before MarkCard: steps 4 and 20 hide the markers of all uncovered
        // cards, and would wipe out the one MarkCard sets.
        StepAction(k, piles, stashedCards);
        if (auto* panel =
                tutorialPanel ? tutorialPanel->GetComponent<TutorialPanelController>() : nullptr)
            panel->NextTutorial(k);
        engine().log().Info("tutorialCards.cardQue[tutorialStep]    :   " + std::to_string(k));
        MarkCard(TutorialCards::cardQue[static_cast<size_t>(k)], piles, deck, stashedCards);
        // tutorialStep still equals k while ArrangeMask raises its event, and becomes k + 1 only
        // afterwards. While step 7 is showing it therefore reads 8.
        ArrangeMask(k);
        tutorialStep = k + 1;
        return;
    }
    // Once either popup action has stored the setting, further calls end here without opening the
    // popup or reporting completion again.
    if (TutorialDone()) return;
    engine().log().Info("TUTORIAL FINISHED");
    if (PopupManager* popups = PopupManager::instance()) popups->OpenEndOfTutorial();
    engine().sdks().publisher->TutorialComplete();
}

void Tutorial::StepAction(int step, std::vector<std::vector<Card*>>& piles,
                          std::vector<Card*>& stashedCards) {
    switch (step) {
        case 0:
            Show(tutorialPanel, true);
            break;
        case 1:
            if (timer) timer->ShowHighlight();
            break;
        case 3:
        case 19:
            // These markers are not held in lastCard, which remembers a single card, so the
            // following step (4 or 20) clears them itself.
            for (Card* card : UncoveredCards(piles)) card->ShowTutorialStep();
            break;
        case 4:
        case 20:
            for (Card* card : UncoveredCards(piles)) card->HideTutorialStep();
            // A card marked on a pile and since moved to the stash is no longer among the
            // uncovered ones, so the stash top is cleared as well.
            if (Card* top = Top(stashedCards)) top->HideTutorialStep();
            break;
        case 7:
            if (comboLights) comboLights->ShowTutorialLights();
            break;
        case 8:
            Show(undoIndicator, true);
            break;
        default:
            break;
    }
}

// Codes 7 and 8 mean the stash and the deck; smaller ones are pile indices, so 2 marks the top
// card of the third pile. A negative or too large code, or an empty list, marks nothing and leaves
// lastCard null.
void Tutorial::MarkCard(int cardQue, std::vector<std::vector<Card*>>& piles,
                        std::vector<Card*>& deck, std::vector<Card*>& stashedCards) {
    Card* card = nullptr;
    if (cardQue == 7)
        card = Top(stashedCards);
    else if (cardQue == 8)
        card = Top(deck);
    else if (cardQue >= 0 && cardQue < static_cast<int>(piles.size()))
        card = Top(piles[static_cast<size_t>(cardQue)]);
    if (!card) return;
    card->ShowTutorialStep();
    lastCard = card;
}

// Steps without a case keep the arrangement of the step before, but still raise the event.
void Tutorial::ArrangeMask(int step) {
    switch (step) {
        case 0:
            Show(mask, true);
            Reparent(mask, gameArea);
            // The mask joins gameArea first, so this index counts among the panel's siblings. With
            // the panel at 5 the mask takes 4 and is drawn beneath it.
            SetIndex(mask, IndexOf(tutorialPanel) - 1);
            break;
        case 1:
            Reparent(mask, scorePanel);
            // Re-parenting left the mask last, so taking the timer text's index pushes the text up
            // by one: with the text at 3, the mask gets 3 and the text 4, above it.
            SetIndex(mask, IndexOf(timerText));
            break;
        case 2:
            SetIndex(gamePanel, IndexOf(scorePanel));
            Reparent(mask, gamePanel);
            break;
        case 3:
        case 4:
        case 9:
        case 18:
            ToEnd(mask);
            break;
        case 7:
            SetIndex(gameArea, 1);
            if (GameObject* panel = tutorialPanel.get()) panel->SetParent(&gameObject(), true);
            PlaceOverComboMeter();
            break;
        case 8:
            Reparent(mask, gamePanel);
            SetIndex(gameArea, IndexOf(tutorialPanel) - 1);
            ToEnd(undoButton);
            break;
        case 17:
            // The mask goes last in gamePanel, then the instruction panel directly after it, so
            // the instruction stays readable. Step 18 moves the mask to the end again, which
            // covers the panel.
            ToEnd(mask);
            Reparent(tutorialPanel, gamePanel);
            SetIndex(tutorialPanel, IndexOf(mask) + 1);
            break;
        case 19:
            Reparent(tutorialPanel, gameArea);
            SetIndex(tutorialPanel, 3);
            break;
        case 20:
            Show(mask, false);
            break;
        default:
            break;
    }
    // Raised after the moves, so listeners find the tree already arranged for this step.
    EventManager::TriggerEvent(NotificationType::TutorialStep, step);
}

// The mask becomes the meter panel's last child first, and the stars are then moved behind it in
// the child order, so they are drawn above it. The other way round the mask would cover them.
// Without an OrientationManager the bottom panel is used.
void Tutorial::PlaceOverComboMeter() {
    OrientationManager* orientation = OrientationManager::instance();
    const bool portrait = orientation && orientation->IsPortrait();
    Reparent(mask, portrait ? portraitPanel : bottomPanel);
    if (portrait) {
        for (auto* star : {&portraitStar1, &portraitStar2, &portraitStar3}) ToEnd(*star);
    } else {
        for (auto* star : {&bottomStar1, &bottomStar2, &bottomStar3}) ToEnd(*star);
    }
}

// The value 8 means step 7 is on screen, since NextTutorial stores the step to show next.
void Tutorial::onOrientationChanged(const Payload&) {
    // Only the combo-meter step depends on the orientation; the panel places itself. The
    // meter's lights follow too, since only the current orientation's meter shows them.
    if (tutorialStep != 8) return;
    PlaceOverComboMeter();
    if (comboLights) {
        comboLights->HideTutorialLights();
        comboLights->ShowTutorialLights();
    }
}

void Tutorial::PlayTutorial() {
    engine().settings().SetInt("tutorial", 1);
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup();
    if (timer) timer->StartTimer();
}

// The setting is stored before anything else, so a later NextTutorial cannot open the popup again.
// The screens and popups are optional here, but the lobby is launched in any case.
void Tutorial::FinishTutorial() {
    engine().settings().SetInt("tutorial", 1);
    ScreenManager* screens = ScreenManager::instance();
    if (screens) screens->gameType = Constants::GameType::MultiPlay;
    TournamentManager::LaunchLobby();  // pauses the ambient sound, as the play control does
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup();
    if (screens) screens->OpenMainScreen(screens->LastScreen);
}

// Lists the nodes that ArrangeMask and PlaceOverComboMeter move. Nodes that serve only as parents
// or index marks, such as scorePanel and timerText, are left out. A node the script starts to move
// must be added here, or it stays displaced in later hands.
void Tutorial::RememberLayout() {
    layout_.clear();
    for (const Ref<GameObject>* node :
         {&mask, &tutorialPanel, &gameArea, &gamePanel, &undoButton, &portraitStar1, &portraitStar2,
          &portraitStar3, &bottomStar1, &bottomStar2, &bottomStar3}) {
        GameObject* o = node->get();
        if (!o) continue;
        layout_.push_back({*node, o->parent(), o->SiblingIndex(), o->rect().anchoredPosition,
                           o->rect().localScale});
    }
}

void Tutorial::RestoreLayout() {
    // Lowest index first within each parent, so that every node lands on its own index.
    std::vector<Place> places = layout_;
    // With saved indices 1 and 3 under one parent, placing 3 first would let the insertion at 1
    // push it to 4.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.index < b.index; });
    for (const Place& place : places) {
        GameObject* o = place.node.get();
        if (!o) continue;
        // There is no need to keep the place on screen, as the saved position and scale are
        // written next. The index comes last because re-parenting makes the node the last child.
        if (o->parent() != place.parent.get()) o->SetParent(place.parent.get(), false);
        o->rect().anchoredPosition = place.anchoredPosition;
        o->rect().localScale = place.localScale;
        o->SetSiblingIndex(place.index);
    }
}

}  // namespace quorvell
