#pragma once
// The hand's countdown on the HUD: counts TIMELIMIT down by the frame's time step while it
// runs, shows "MM:SS", pulses the text once a second through the last half minute (larger,
// red and with a tick in the last ten seconds) and raises TimeLimitReached when the time is
// up. It owns no rule: the board, the popups and the tutorial start, hold and resume it.

#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/skeleton.h"

namespace quorvell {

class Timer : public Component {
  public:
    // Set in the scene.
    Ref<Text> timerText;
    Ref<SkeletonAnimation> highLight;  // shown by the tutorial

    float timerTime = 0;                     // seconds left, never below 0
    float scaleFactor = 0;                   // peak scale of the last pulse: 1.2 or 1.5
    int oldSeconds = 0;                      // seconds part last seen; -1 after StartTimer
    Ref<GameObject> timerTextRectTransform;  // the pulse target, cached on first activation
    bool isPlaying = false;                  // the countdown runs; the popups write it directly

    // The time left. Writing shows it, pulses on a new second of the last half minute and,
    // at 0 or below, stops the countdown at 0 and raises TimeLimitReached.
    float TimerTime() const { return timerTime; }
    void SetTimerTime(float value);

    // Restart from TIMELIMIT in white; stop; continue from the time left.
    void StartTimer();
    void StopTimer() { isPlaying = false; }
    void ResumeTimer() { isPlaying = true; }

    // The tutorial's highlight around the timer.
    void ShowHighlight();
    void HideHightLight();

    void OnEnable() override;
    void Update(float deltaTime) override;

  private:
    void Pulse(float scale);
    bool activated_ = false;
};

}  // namespace quorvell
