/*
 * Runs the countdown by passing every change of time through SetTimerTime, which updates the text,
 * detects a new second and handles the end. Update feeds it frame steps while isPlaying is set,
 * and StartTimer feeds it the full limit. oldSeconds, shared between calls, keeps the effects to
 * one per second however many frames fall within it.
 */
#include "hud/timer.h"

#include <cmath>

#include "bus/event_manager.h"
#include "hud/time_humanized.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "presentation/sound_controller.h"
#include "rules/constants.h"

namespace quorvell {

void Timer::OnEnable() {
    // Only the first activation sets the time and caches the pulse target; later ones keep the
    // time left.
    if (!activated_) {
        activated_ = true;
        // Seconds part 0 equals the initial oldSeconds 0: no pulse.
        SetTimerTime(Constants::TIMELIMIT);
        if (timerText) timerTextRectTransform = Ref<GameObject>(&timerText->gameObject());
    }
    HideHightLight();
}

void Timer::Update(float deltaTime) {
    if (!isPlaying) return;
    SetTimerTime(timerTime - deltaTime);
    // The text shows whole seconds: it changes next when the fraction has run down.
    if (isPlaying) engine().ExpectChangeIn(timerTime - std::floor(timerTime));
}

void Timer::StartTimer() {
    if (timerText) timerText->color = Color::White();
    // No seconds part is ever -1, so the first second after a restart counts as new.
    oldSeconds = -1;
    SetTimerTime(Constants::TIMELIMIT);
    isPlaying = true;
}

void Timer::SetTimerTime(float value) {
    timerTime = value;
    // Written as a negation so that NaN also ends the countdown.
    if (!(value > 0)) {
        timerTime = 0;
        isPlaying = false;
        EventManager::TriggerEvent(NotificationType::TimeLimitReached);
    }
    const TimeHumanized h = Humanize(timerTime);
    if (timerText) timerText->text = h.humanizedTime;
    if (h.seconds == oldSeconds) return;
    // Stored before the minutes check, so the seconds are followed through the whole hand. Going
    // from 30.01 to 29.99 changes 30 to 29 and gives the first pulse, at 1.2; reaching 10 switches
    // to 1.5.
    oldSeconds = h.seconds;
    if (h.minutes != 0) return;
    if (h.seconds >= 11 && h.seconds <= 29) {
        scaleFactor = 1.2f;
        Pulse(scaleFactor);
    } else if (h.seconds >= 1 && h.seconds <= 10) {
        scaleFactor = 1.5f;
        if (timerText) timerText->color = Color::Red();
        if (SoundController* sound = SoundController::instance())
            sound->Play(sound->countdownSorce);
        Pulse(scaleFactor);
    }
}

void Timer::Pulse(float scale) {
    GameObject* target = timerTextRectTransform.get();
    if (!target) return;
    // Growing and shrinking take 0.4 s each, so a pulse is over before the next second brings
    // another.
    engine().tweens().Scale(*target, {scale, scale, 1}, 0.4f).OnComplete(*this, [](Timer& timer) {
        if (GameObject* t = timer.timerTextRectTransform.get())
            timer.engine().tweens().Scale(*t, {1, 1, 1}, 0.4f).OwnedBy(timer);
    });
}

void Timer::ShowHighlight() {
    if (!highLight) return;
    highLight->gameObject().SetActive(true);
    highLight->freeze = false;
    highLight->SetAnimation(0, "time", true);
}

void Timer::HideHightLight() {
    if (!highLight) return;
    highLight->freeze = true;
    highLight->gameObject().SetActive(false);
}

}  // namespace quorvell
