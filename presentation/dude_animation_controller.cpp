/*
 * Turns a state into a name, looks the name up in the scene's table and plays the animation found
 * there. The idle animation goes to PlayNewAnimation, which loops it after an optional transition;
 * any other goes to PlayOneShot, which may cut in and then calls PlayNewAnimation to queue the
 * idle again.
 */
#include "presentation/dude_animation_controller.h"

#include "platform/engine.h"

namespace quorvell {

namespace {
// These are matched against animation names from the scene and the track, not against state names,
// so they must be spelled as in the skeleton data.
const std::string kIdle = "smelling_coffee";
const std::string kDrink = "drinking_coffee";
const std::string kLaugh = "laughting";
const std::string kSpit = "spitting_coffee";
}  // namespace

std::string DudeAnimationController::StateName(DudeStates state) {
    switch (state) {
        case DudeStates::Smell:
            return "smelling";
        case DudeStates::Drink:
            return "drinking";
        case DudeStates::Laught:
            return "laughting";
        case DudeStates::Spit:
            return "spitting";
    }
    // A value outside the enum ends up here, and HandleStateChanged ignores the empty name.
    return "";
}

void DudeAnimationController::Awake() {
    if (!skeletonAnimation) {
        engine().log().Error(DebugName() + ": no skeleton display");
        return;
    }
    // A missing animation is only logged; the entry stays in its table.
    auto check = [this](const AnimationReference& animation) {
        if (!skeletonAnimation->HasAnimation(animation))
            engine().log().Error(DebugName() + ": the skeleton has no animation \"" + animation +
                                 "\"");
    };
    for (auto& entry : statesAndAnimations) check(entry.animation);
    for (auto& t : transitions) {
        check(t.from);
        check(t.to);
        check(t.transition);
    }
}

void DudeAnimationController::HandleStateChanged(DudeStates currentState) {
    const std::string name = StateName(currentState);
    if (!name.empty()) PlayAnimationForState(name, 0);
}

// The first entry of that name wins. The pointer leads into statesAndAnimations, so it must not be
// kept across a change of that list.
const StateNameToAnimationReference* DudeAnimationController::FindState(
    const std::string& stateName) const {
    for (auto& entry : statesAndAnimations)
        if (entry.stateName == stateName) return &entry;
    return nullptr;
}

AnimationReference DudeAnimationController::GetAnimationForState(
    const std::string& stateShortName) const {
    const auto* entry = FindState(stateShortName);
    return entry ? entry->animation : AnimationReference{};
}

void DudeAnimationController::PlayAnimationForState(const std::string& stateShortName,
                                                    int layerIndex) {
    const auto* entry = FindState(stateShortName);
    if (!entry) return;
    // The animation decides, not the state name: any state mapped to the idle animation loops
    // instead of playing once.
    if (entry->animation == kIdle)
        PlayNewAnimation(entry->animation, layerIndex);
    else
        PlayOneShot(entry->animation, layerIndex);
}

AnimationReference DudeAnimationController::CurrentOn(int layerIndex) const {
    const TrackEntry* entry =
        skeletonAnimation ? skeletonAnimation->GetCurrent(layerIndex) : nullptr;
    return entry ? entry->animation : AnimationReference{};
}

// The first matching transition replaces what is playing, and the target is queued behind it.
// Without a match nothing is interrupted and the target waits behind the current animation.
void DudeAnimationController::PlayNewAnimation(const AnimationReference& target, int layerIndex) {
    SkeletonAnimation& display = *skeletonAnimation;
    const AnimationReference from = CurrentOn(layerIndex);
    if (!from.empty()) {
        for (auto& t : transitions) {
            if (t.from == from && t.to == target) {
                display.SetAnimation(layerIndex, t.transition, false);
                break;
            }
        }
    }
    display.AddAnimation(layerIndex, target, true, 0);
    targetAnimation_ = target;
}

void DudeAnimationController::PlayOneShot(const AnimationReference& oneShot, int layerIndex) {
    SkeletonAnimation& display = *skeletonAnimation;
    // Read before SetAnimation below, which would replace the animation the priorities are judged
    // by.
    current_ = CurrentOn(layerIndex);
    // A laugh during a spit meets none of the three conditions, so the spit plays on and only the
    // idle is queued. On an empty track only the spit cuts in, as the other two need a known
    // animation to beat.
    const bool cutsIn = (oneShot == kSpit && current_ != kSpit) ||
                        (oneShot == kLaugh && (current_ == kDrink || current_ == kIdle)) ||
                        (oneShot == kDrink && current_ == kIdle);
    if (cutsIn) display.SetAnimation(0, oneShot, false);
    // Back to the idle loop afterwards. Played as the loop whatever the scene maps "smelling"
    // to, so that a one-shot mapped there cannot recurse.
    if (const auto* idle = FindState(StateName(DudeStates::Smell)))
        PlayNewAnimation(idle->animation, layerIndex);
}

}  // namespace quorvell
