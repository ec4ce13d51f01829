#pragma once
// The spawner of floating score texts. Card awards start at the middle of the card that
// earned them and fly for 0.7 s; key and lock awards start at a transform's pivot and fly for
// 1.0 s. Each kind has its own pool, created empty and only growing: a text in flight is
// busy, the first free one is reused, a new one is made from the template when none is free.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/resources.h"
#include "rules/score_data.h"

namespace quorvell {

class ScoreAnimationController : public Component {
  public:
    // Set in the scene: the two templates (each builds an object carrying a SayPoint) and
    // the point every text flies to.
    TemplateFactory sayTemplate;
    TemplateFactory keySayTemplate;
    Ref<GameObject> target;

    std::vector<Ref<GameObject>> sayAnimations;
    std::vector<Ref<GameObject>> keySayAnimations;

    // A card award; cardPosition is the world position of the card's top-left corner.
    // reason and score (the board's running total) do not change what is shown.
    void Say(const ScoreData& scoreData, Vec2 cardPosition, const std::string& reason, int score);
    // A key or lock award from the world position of card's pivot; writes one log line.
    void KeySay(const ScoreData& scoreData, GameObject& card, const std::string& reason, int score);

    // The awards on their way to the score display.
    std::vector<ScoreData> AwardsInFlight() const;
    // Drops the awards on their way: all of them, or those of one move.
    void CancelAll();
    void CancelMove(int move);

  private:
    template <class F>
    void ForEachText(F f) const;
    void Spawn(std::vector<Ref<GameObject>>& pool, const TemplateFactory& factory,
               const ScoreData& scoreData, Vec2 worldPosition, float moveTime);
};

}  // namespace quorvell
