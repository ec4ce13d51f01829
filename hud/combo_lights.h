#pragma once
// The combo meter: a row of lights, one per step of the current combo. Each combine lights
// the next one with a short glow and plays that step's combo sound; the lights of the
// multiplier steps are stars, the others circles. The meter exists for portrait and for
// landscape; only the current orientation's is lit, and when the screen turns the other one
// takes over the running combo (lit at once, without its sounds). A combo longer than the
// meter lights nothing further. The tutorial borrows three more lights per orientation.

#include <vector>

#include "bus/payload.h"
#include "platform/object.h"
#include "platform/skeleton.h"

namespace quorvell {

class ComboLights : public Component {
  public:
    // Set in the scene. Light i stands for combo step i + 1; both meters hold as many.
    std::vector<Ref<SkeletonAnimation>> comboLightsLandscape;
    std::vector<Ref<SkeletonAnimation>> comboLightsPortrait;
    std::vector<Ref<SkeletonAnimation>> tutorialLightsLandscape;  // 3
    std::vector<Ref<SkeletonAnimation>> tutorialLightsPortrait;   // 3
    std::vector<int> multipliers{2, 5, 9, 13, 17, 21, 26};        // indices of the stars
    int runningCombo = 0;                                         // the last SetCombo

    // Shows the meter for a combo of this length: lights light combo - 1 (with its sound)
    // and puts out every light from index combo on, in both orientations. 0 puts all out.
    void SetCombo(int combo);

    // The tutorial's pointers at the meter, in the current orientation; hidden in both
    // whenever the meter becomes active.
    void ShowTutorialLights();
    void HideTutorialLights();

    // The current orientation's meter shows a running combo of this length at once: its
    // lights up to combo - 1 lit, the rest out; no glow replays, no sound.
    void ShowCombo(int combo);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Turned(const Payload& payload);
    bool IsStar(int index) const;
    // The light at index, or nullptr with a logged error when the scene list is too short.
    SkeletonAnimation* LightAt(const std::vector<Ref<SkeletonAnimation>>& lights, int index,
                               const char* list) const;
};

}  // namespace quorvell
