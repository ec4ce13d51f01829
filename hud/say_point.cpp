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
    isPlaying = true;
    if (!sayText || !target) {
        engine().log().Error(DebugName() + ": the text or the target is not set");
        isPlaying = false;
        return;
    }
    sayText->text = "+" + std::to_string(scoreData.score);
    GameObject& text = sayText->gameObject();
    const Vec2 destination = rect().WorldToLocal(target->rect().WorldPosition().xy());

    auto record = std::make_shared<const ScoreData>(scoreData);
    TweenManager& tweens = engine().tweens();
    Ref<SayPoint> self(this);
    tweens.TextAlpha(text, 1, 0.05f);
    tweens.Scale(text, {1.5f, 1.5f, 1.5f}, 0.7f);
    tweens.MoveAnchored(text, destination, moveTime).OnComplete([&tweens, self, record] {
        if (!self || !self->sayText) return;
        tweens.TextAlpha(self->sayText->gameObject(), 0, 0.3f).OnComplete([self, record] {
            EventManager::TriggerEvent(NotificationType::ScoreUpdate, Payload::Record(record));
            if (self) self->ResetText();
        });
    });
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
