#pragma once
// The mascot: sniffs his coffee while idle and reacts to the player's moves on track 0 of his
// skeletal-animation display. A one-shot cuts in only by priority (spitting beats everything,
// laughing beats drinking and idle, drinking only beats idle; nothing interrupts itself), and
// the idle loop is always queued behind whatever plays.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/skeleton.h"
namespace quorvell {

// The mascot's states, as the board asks for them.
enum class DudeStates : int { Smell = 0, Drink = 1, Laught = 2, Spit = 3 };

// An animation of the mascot's skeleton, by its name in the skeleton data.
using AnimationReference = std::string;

struct StateNameToAnimationReference {
    std::string stateName;
    AnimationReference animation;
};

// When the mascot goes from `from` to the looping `to`, `transition` plays first.
struct AnimationTransition {
    AnimationReference from, to, transition;
};

class DudeAnimationController : public Component {
  public:
    // Set in the scene.
    Ref<SkeletonAnimation> skeletonAnimation;
    std::vector<StateNameToAnimationReference> statesAndAnimations;
    std::vector<AnimationTransition> transitions;

    // The state name each DudeStates value plays: "smelling", "drinking", "laughting",
    // "spitting".
    static std::string StateName(DudeStates state);

    // The entry point: plays the state's name on track 0.
    void HandleStateChanged(DudeStates currentState);
    void PlayDrink() { HandleStateChanged(DudeStates::Drink); }

    // Lookups by state name, for scene bindings. An unknown name does nothing / gives "".
    void PlayAnimationForState(const std::string& stateShortName, int layerIndex);
    AnimationReference GetAnimationForState(const std::string& stateShortName) const;

    // The looping animation last queued.
    const AnimationReference& TargetAnimation() const { return targetAnimation_; }

    // Checks that every referenced animation exists in the skeleton.
    void Awake() override;

  private:
    const StateNameToAnimationReference* FindState(const std::string& stateName) const;
    void PlayNewAnimation(const AnimationReference& target, int layerIndex);
    void PlayOneShot(const AnimationReference& oneShot, int layerIndex);
    AnimationReference CurrentOn(int layerIndex) const;

    AnimationReference targetAnimation_;
    AnimationReference current_;
};

}  // namespace quorvell
