/*
 * Drives two rows of skeleton lights, one per orientation, from a single combo length. SetCombo
 * lights only the newest step, in the current meter, and puts out the steps beyond it in both;
 * earlier steps stay as previous calls left them. The other meter therefore falls behind, and
 * Turned brings it up to date through ShowCombo from runningCombo. Lit and unlit lights carry the
 * same glow animation: a time scale of 0 marks the unlit ones.
 */
#include "hud/combo_lights.h"

#include <algorithm>
#include <string>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "presentation/sound_controller.h"
#include "screens/orientation_manager.h"

namespace quorvell {

namespace {
bool IsPortrait() {
    OrientationManager* orientation = OrientationManager::instance();
    return orientation && orientation->orientation == OrientationManager::Portrait;
}

const std::string& GlowName(bool star) {
    static const std::string kStar = "star_glow", kCircle = "circle_glow";
    return star ? kStar : kCircle;
}

// The unlit pose: the glow held at its first frame. A light already resting there is left
// alone, which is the same and spares the reset of a whole meter at every deck card.
void HoldUnlit(SkeletonAnimation& light, const std::string& glow) {
    const TrackEntry* now = light.GetCurrent(0);
    if (now && now->animation == glow && now->timeScale == 0 && now->trackTime == 0 && !now->loop &&
        !light.HasQueued(0))
        return;
    // A time scale of 0 stops the glow on the frame it starts from; ShowCombo relies on this value
    // to tell an unlit light from a lit one.
    light.SetAnimation(0, glow, false)->timeScale = 0;
}
}  // namespace

bool ComboLights::IsStar(int index) const {
    return std::find(multipliers.begin(), multipliers.end(), index) != multipliers.end();
}

// An index out of range and an empty entry end in the same logged error, so callers need only skip
// a nullptr. The sign is tested before the cast, since a negative index would turn into a huge
// size_t.
SkeletonAnimation* ComboLights::LightAt(const std::vector<Ref<SkeletonAnimation>>& lights,
                                        int index, const char* list) const {
    if (index >= 0 && static_cast<size_t>(index) < lights.size())
        if (SkeletonAnimation* light = lights[static_cast<size_t>(index)].get()) return light;
    engine().log().Error(DebugName() + ": " + list + " has no light " + std::to_string(index));
    return nullptr;
}

void ComboLights::OnEnable() {
    HideTutorialLights();
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &ComboLights::Turned});
}

void ComboLights::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged, {this, &ComboLights::Turned});
}

void ComboLights::Turned(const Payload&) {
    ShowCombo(runningCombo);
}

void ComboLights::ShowCombo(int length) {
    const auto& meter = IsPortrait() ? comboLightsPortrait : comboLightsLandscape;
    for (int j = 0; j < static_cast<int>(meter.size()); ++j) {
        SkeletonAnimation* light = LightAt(meter, j, "the combo meter");
        if (!light) continue;
        if (j >= length) {
            HoldUnlit(*light, GlowName(IsStar(j)));
            continue;
        }
        // Lit: the glow at its end, where a light that glowed in turn rests.
        const TrackEntry* now = light->GetCurrent(0);
        // A light that is still glowing, or has finished, is left alone, so a turn of the screen
        // does not cut a glow short.
        if (now && now->animation == GlowName(IsStar(j)) && now->timeScale != 0 && !light->freeze)
            continue;
        light->freeze = false;
        if (TrackEntry* entry = light->SetAnimation(0, GlowName(IsStar(j)), false))
            entry->trackTime = entry->duration;
    }
}

void ComboLights::SetCombo(int combo) {
    runningCombo = std::max(combo, 0);
    if (combo > 0) {
        // The sound comes before the length check, so a combo longer than the meter is still
        // heard.
        if (SoundController* sound = SoundController::instance()) sound->PlayComboSound(combo);
        // Combo 3 lights index 2, which is a star with the default multipliers; the loop below
        // then puts out index 3 and up.
        const int i = combo - 1;
        const auto& meter = IsPortrait() ? comboLightsPortrait : comboLightsLandscape;
        // Past the end of the meter there is no light to show: not a fault.
        if (static_cast<size_t>(i) < meter.size()) {
            if (SkeletonAnimation* light = LightAt(meter, i, "the combo meter")) {
                light->freeze = false;
                light->SetAnimation(0, GlowName(IsStar(i)), false);
            }
        }
    }
    const int count = static_cast<int>(comboLightsLandscape.size());
    // A negative combo counts as 0 here too, which keeps the index in range. The landscape meter
    // sets the count for both, so a shorter portrait meter logs an error for each light it lacks.
    for (int j = std::max(combo, 0); j < count; ++j) {
        for (auto* lights : {&comboLightsLandscape, &comboLightsPortrait}) {
            const char* name =
                lights == &comboLightsPortrait ? "the portrait meter" : "the landscape meter";
            if (SkeletonAnimation* light = LightAt(*lights, j, name))
                HoldUnlit(*light, GlowName(IsStar(j)));
        }
    }
}

void ComboLights::ShowTutorialLights() {
    const auto& lights = IsPortrait() ? tutorialLightsPortrait : tutorialLightsLandscape;
    for (int i = 0; i < 3; ++i)
        if (SkeletonAnimation* light = LightAt(lights, i, "the tutorial lights"))
            light->gameObject().SetActive(true);
    const char* animations[3] = {"circle", "circle", "star"};
    for (int i = 0; i < 3; ++i) {
        if (SkeletonAnimation* light = LightAt(lights, i, "the tutorial lights")) {
            // HideTutorialLights left the light frozen, so it has to be released before its
            // looping animation can run.
            light->freeze = false;
            light->SetAnimation(0, animations[i], true);
        }
    }
}

void ComboLights::HideTutorialLights() {
    // Both orientations are hidden, because the screen may have turned since the lights were shown
    // in one of them.
    for (auto* lights : {&tutorialLightsLandscape, &tutorialLightsPortrait}) {
        for (int i = 0; i < 3; ++i)
            if (SkeletonAnimation* light = LightAt(*lights, i, "the tutorial lights"))
                light->freeze = true;
        for (int i = 0; i < 3; ++i)
            if (SkeletonAnimation* light = LightAt(*lights, i, "the tutorial lights"))
                light->gameObject().SetActive(false);
    }
}

}  // namespace quorvell
