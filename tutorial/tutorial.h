#pragma once
// The tutorial script's state as the board reads it: the number of steps shown so far. Each
// NextTutorial shows the next step and announces it (TutorialStep with the step number).

#include <vector>

#include "platform/object.h"

namespace quorvell {

class Card;

class Tutorial : public Component {
  public:
    int tutorialStep = 0;  // the number of the next step to show

    void NextTutorial(std::vector<std::vector<Card*>>& piles, std::vector<Card*>& deck,
                      std::vector<Card*>& stashedCards);
    void ArrangeMask(int step);
    void OnEnable() override { tutorialStep = 0; }
};

}  // namespace quorvell
