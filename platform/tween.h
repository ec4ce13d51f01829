#pragma once
// Tweens: timed changes of an object's anchored position, size, scale, image or text alpha,
// or of a float value, with delay, ease, loop, update and completion actions, and ids.
//
// A tween takes its start value when its delay is over (so it starts from wherever its target
// is then). A tween of duration 0 applies its end value at the next tween update, not when it
// is made. Tweens that end in the same frame complete in the order they were started. A tween
// whose target object is destroyed stops silently. Tweens started during the tween phase
// begin with the next update.
//
// A tween can belong to a component (OwnedBy, or the owner-bound OnComplete): once the owner
// is destroyed the tween stops silently and its completion is dropped, never run, and
// CancelOwnedBy stops every tween of an owner at once (what an owner does when its work ends).
//
// A tween that shows something travelling (a card's flight, points flying to the score, a
// key's journey, a pop in size) can say so (Travel): while motion is reduced (SetReducedMotion)
// it takes its end value at its first update and keeps it, and still runs its whole duration
// and completes when it would have, so that nothing timed by it comes sooner or later.
//
// A ticker is a clock that runs with the tweens: every tween update calls it with the frame's
// time step, where the completions run and in start order with them, until it is cancelled or
// its owner is gone. Something that times its own work by it sees the same frames as the
// animations started beside it (a ticker started during the tween phase ticks from the next
// update, as a tween does).

#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace quorvell {

class Component;
class Engine;
class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCirc,
    OutCirc,
    InOutCirc,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InCubic,
    OutCubic
};

float ApplyEase(Ease ease, float t);

class Tween {
  public:
    int id() const { return id_; }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Restart from the start value each time the end is reached, for ever.
    Tween& SetLoop(bool loop = true) {
        loop_ = loop;
        return *this;
    }
    // It shows travel: with motion reduced it jumps to its end at once (see above).
    Tween& Travel() {
        travel_ = true;
        return *this;
    }
    Tween& OnUpdate(std::function<void(float value)> action) {
        onUpdate_ = std::move(action);
        return *this;
    }
    Tween& OnComplete(std::function<void()> action) {
        onComplete_ = std::move(action);
        return *this;
    }
    // The tween belongs to `owner`: it stops, without completing, once the owner is destroyed.
    Tween& OwnedBy(Component& owner);
    // A completion bound to its owner: runs with the owner, and is dropped if the owner is
    // gone by then. The tween belongs to the owner (OwnedBy).
    template <class T, class F>
    Tween& OnComplete(T& owner, F action) {
        OwnedBy(owner);
        Ref<T> self(&owner);
        onComplete_ = [self, action = std::move(action)]() mutable {
            if (T* o = self.get()) action(*o);
        };
        return *this;
    }

    // Called once when the delay is over: takes the start value and returns the applier,
    // which sets the target for an eased progress from 0 to 1.
    using Begin = std::function<std::function<void(float)>()>;

  private:
    friend class TweenManager;

    int id_ = 0;
    Ref<GameObject> target_;
    bool hasTarget_ = false;
    Ref<Component> owner_;
    const Component* ownerKey_ = nullptr;
    Begin begin_;
    std::function<void(float)> apply_;
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    float from_ = 0, to_ = 1;  // value tweens: the reported value runs from_ -> to_
    Ease ease_ = Ease::Linear;
    bool loop_ = false;
    bool travel_ = false;
    bool cancelled_ = false;
    bool dropped_ = false;  // cancelled by a caller: a completion due this frame is dropped too
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
    std::function<void(float)> onTick_;  // a ticker's clock
};

class TweenManager {
  public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}

    // Targets. Each returns the new tween to configure at once (the reference is valid until
    // the next tween update).
    Tween& MoveAnchored(GameObject& object, Vec2 to, float duration);
    Tween& MoveAnchoredX(GameObject& object, float toX, float duration);
    Tween& Size(GameObject& object, Vec2 to, float duration);
    Tween& Scale(GameObject& object, Vec3 to, float duration);
    Tween& ImageAlpha(GameObject& object, float to, float duration);
    Tween& TextAlpha(GameObject& object, float to, float duration);
    // A float from `from` to `to`; the current value reaches OnUpdate.
    Tween& Value(GameObject& owner, float from, float to, float duration);
    // A ticker belonging to `owner` (see above); returns its id.
    int Ticker(Component& owner, std::function<void(float deltaTime)> tick);

    void Cancel(int id);
    void CancelAll(const GameObject& object);
    // Every tween that belongs to the owner (Tween::OwnedBy).
    void CancelOwnedBy(const Component& owner);
    bool IsRunning(int id) const;
    size_t running() const;
    size_t RunningOwnedBy(const Component& owner) const;

    void Update(float deltaTime);
    void Clear() { tweens_.clear(); }

    // Travel tweens jump to their end while this is on (the player's reduced motion).
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }

  private:
    Tween& Make(GameObject& object, float duration, Tween::Begin begin);
    static bool OwnerGone(const Tween& tween);

    Engine& engine_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    int nextId_ = 1;
    std::vector<Tween*> completed_;
    bool reducedMotion_ = false;
};

}  // namespace quorvell
