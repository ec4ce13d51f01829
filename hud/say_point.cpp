/*
 * Carries one award from Say to Land, holding it in award_ while the text flies and fades. Land
 * turns the award into a ScoreUpdate event; Cancel discards it instead. Both empty award_ and
 * bring the text back to rest through ResetText, so whichever comes first settles the award and
 * the other then does nothing.
 */
#include "hud/say_point.h"

#include <memory>
#include <string>

#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace quorvell {

void SayPoint::Start() {
    if (sayText) firstPosition = sayText->gameObject().rect().anchoredPosition;
}

void SayPoint::Say(const ScoreData& scoreData, float moveTime) {
    Cancel();
    isPlaying = true;
    if (!sayText || !target) {
        engine().log().Error(DebugName() + ": the text or the target is not set");
        isPlaying = false;
        return;
    }
    award_ = scoreData;
    sayText->text = "+" + std::to_string(scoreData.score);
    GameObject& text = sayText->gameObject();
    // The text is a child of this object, so the target's world position is converted into this
    // object's own space; the text moves while the object stays where it was placed.
    const Vec2 destination = rect().WorldToLocal(target->rect().WorldPosition().xy());

    TweenManager& tweens = engine().tweens();
    tweens.TextAlpha(text, 1, 0.05f).OwnedBy(*this);
    // With motion reduced the points show at the score display at once and fade there.
    tweens.Scale(text, {1.5f, 1.5f, 1.5f}, 0.7f).Travel().OwnedBy(*this);
    tweens.MoveAnchored(text, destination, moveTime).Travel().OnComplete(*this, [](SayPoint& say) {
        if (!say.sayText) return say.Land();  // nothing to fade: the points land now
        say.engine()
            .tweens()
            .TextAlpha(say.sayText->gameObject(), 0, 0.3f)
            .OnComplete(say, [](SayPoint& s) { s.Land(); });
    });
}

void SayPoint::Land() {
    if (!award_) return;
    auto record = std::make_shared<const ScoreData>(*award_);
    // The award is cleared and the text freed before the event goes out, so a ScoreUpdate listener
    // no longer finds this award in flight and may already reuse the text.
    award_.reset();
    ResetText();
    EventManager::TriggerEvent(NotificationType::ScoreUpdate, Payload::Record(record));
}

void SayPoint::Cancel() {
    if (!award_) return;
    award_.reset();
    engine().tweens().CancelOwnedBy(*this);
    ResetText();
}

void SayPoint::ResetText() {
    isPlaying = false;
    if (!sayText) return;
    GameObject& text = sayText->gameObject();
    text.rect().anchoredPosition = firstPosition;
    sayText->text = "";
    engine().tweens().TextAlpha(text, 0, 0);
    engine().tweens().Scale(text, {1, 1, 1}, 0);
}

}  // namespace quorvell
