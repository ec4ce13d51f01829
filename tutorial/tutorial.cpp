#include "tutorial/tutorial.h"

#include "bus/event_manager.h"
#include "tutorial/tutorial_cards.h"

namespace quorvell {

void Tutorial::NextTutorial(std::vector<std::vector<Card*>>&, std::vector<Card*>&,
                            std::vector<Card*>&) {
    if (tutorialStep >= static_cast<int>(TutorialCards::cardQue.size())) return;
    ArrangeMask(tutorialStep);
    ++tutorialStep;
}

void Tutorial::ArrangeMask(int step) {
    EventManager::TriggerEvent(NotificationType::TutorialStep, step);
}

}  // namespace quorvell
