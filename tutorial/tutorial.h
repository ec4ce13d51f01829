#pragma once
// The tutorial script: the first hand's 21 steps (0 to 20). Each NextTutorial shows the next
// step: it marks the card the step points at, lights parts of the HUD, tells the instruction
// panel, and rearranges the dimming mask and the panel in the UI tree so that what the step
// talks about is drawn above the mask (ArrangeMask, which then raises TutorialStep). After the
// last step the next call opens the end-of-tutorial popup once, from which the hand is either
// played on with the clock running (PlayTutorial) or left for the tournament (FinishTutorial).
//
// The nodes the script moves are set in the game screen's layout. Moving a node "to the end"
// makes it its parent's last child (drawn on top); re-parenting keeps its place on screen and
// makes it the new parent's last child. Each activation (a new tutorial hand) puts the nodes
// back where the layout had them, so a finished script leaves nothing moved for later hands.

#include <vector>

#include "bus/payload.h"
#include "platform/object.h"

namespace quorvell {

class Card;
class ComboLights;
class Timer;

class Tutorial : public Component {
  public:
    static constexpr int kSteps = 21;

    int tutorialStep = 0;  // the number of steps shown so far: the next step to show

    // Set in the game screen's layout.
    Ref<GameObject> tutorialPanel;  // carries the TutorialPanelController
    Ref<GameObject> undoIndicator;
    Ref<Timer> timer;
    Ref<ComboLights> comboLights;
    Ref<GameObject> mask;
    Ref<GameObject> gameArea, scorePanel, timerText, gamePanel, undoButton;
    Ref<GameObject> portraitPanel, portraitStar1, portraitStar2, portraitStar3;
    Ref<GameObject> bottomPanel, bottomStar1, bottomStar2, bottomStar3;

    // Shows the next step; the lists are the board's, each ending with its top card.
    void NextTutorial(std::vector<std::vector<Card*>>& piles, std::vector<Card*>& deck,
                      std::vector<Card*>& stashedCards);
    void ArrangeMask(int step);
    // The end-of-tutorial popup's two actions.
    void PlayTutorial();
    void FinishTutorial();
    void onOrientationChanged(const Payload& payload);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StepAction(int step, std::vector<std::vector<Card*>>& piles,
                    std::vector<Card*>& stashedCards);
    void MarkCard(int cardQue, std::vector<std::vector<Card*>>& piles, std::vector<Card*>& deck,
                  std::vector<Card*>& stashedCards);
    void PlaceOverComboMeter();
    bool TutorialDone() const;
    void RememberLayout();
    void RestoreLayout();

    Ref<Card> lastCard;
    // Where the layout put each node the script moves: its parent and child index.
    struct Place {
        Ref<GameObject> node, parent;
        int index = 0;
        Vec2 anchoredPosition;
        Vec3 localScale;
    };
    std::vector<Place> layout_;
};

}  // namespace quorvell
