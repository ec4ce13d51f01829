/*
 * Runs timed animations on game objects. Starting a tween only records it in a list shared by the
 * whole manager, and Update then carries each entry through its delay, a begin step that reads the
 * starting value, and eased apply steps. Tickers share that list but have an owner instead of a
 * target and run a callback on every update. Cancelling or finishing just sets flags, and Update
 * removes flagged entries as its last act, so callbacks may start or cancel tweens while the list
 * is being walked.
 */
#include "platform/tween.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

float ApplyEase(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCirc:
            // The clamp at 0 keeps sqrt from returning NaN if t strays slightly past 1.
            return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) * 0.5f
                            : (std::sqrt(std::max(0.f, 1 - (2 * t - 2) * (2 * t - 2))) + 1) * 0.5f;
        case Ease::InSine:
            return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) * 0.5f;
        case Ease::OutBack: {
            // Overshoots before settling: t = 0.5 gives about 1.09, so the result is not confined
            // to 0..1.
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
    }
    return t;
}

// The Ref tells whether the owner still exists; the raw address is kept for comparison and to
// remember that there was an owner at all.
Tween& Tween::OwnedBy(Component& owner) {
    owner_ = Ref<Component>(&owner);
    ownerKey_ = &owner;
    return *this;
}

// The returned reference survives growth of the list, because each tween is its own heap object,
// but not the Update that removes the tween. begin is stored, not run.
Tween& TweenManager::Make(GameObject& object, float duration, Tween::Begin begin) {
    auto tween = std::make_unique<Tween>();
    tween->id_ = nextId_++;
    tween->target_ = Ref<GameObject>(&object);
    tween->hasTarget_ = true;
    tween->duration_ = duration;
    tween->begin_ = std::move(begin);
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tween& TweenManager::MoveAnchored(GameObject& object, Vec2 to, float duration) {
    GameObject* o = &object;
    // The start position is read when the delay has passed, not when the tween is created, so it
    // continues from wherever the object is by then.
    return Make(object, duration, [o, to] {
        Vec2 from = o->rect().anchoredPosition;
        return std::function<void(float)>(
            [o, from, to](float p) { o->rect().anchoredPosition = Lerp(from, to, p); });
    });
}

Tween& TweenManager::MoveAnchoredX(GameObject& object, float toX, float duration) {
    GameObject* o = &object;
    return Make(object, duration, [o, toX] {
        float from = o->rect().anchoredPosition.x;
        // Writes x alone, leaving y free to be changed by others meanwhile.
        return std::function<void(float)>(
            [o, from, toX](float p) { o->rect().anchoredPosition.x = Lerp(from, toX, p); });
    });
}

Tween& TweenManager::Size(GameObject& object, Vec2 to, float duration) {
    GameObject* o = &object;
    return Make(object, duration, [o, to] {
        Vec2 from = o->rect().sizeDelta;
        return std::function<void(float)>(
            [o, from, to](float p) { o->rect().sizeDelta = Lerp(from, to, p); });
    });
}

Tween& TweenManager::Scale(GameObject& object, Vec3 to, float duration) {
    GameObject* o = &object;
    return Make(object, duration, [o, to] {
        Vec3 from = o->rect().localScale;
        return std::function<void(float)>(
            [o, from, to](float p) { o->rect().localScale = Lerp(from, to, p); });
    });
}

namespace {
template <class G>
Tween::Begin AlphaBegin(GameObject* o, float to) {
    // The component is looked up again at each step, so a missing one is skipped. If there is none
    // at the start, from equals to, and one added later gets the final alpha at once.
    return [o, to] {
        G* g = o->GetComponent<G>();
        float from = g ? g->color.a : to;
        return std::function<void(float)>([o, from, to](float p) {
            if (G* graphic = o->GetComponent<G>()) graphic->color.a = Lerp(from, to, p);
        });
    };
}
}  // namespace

Tween& TweenManager::ImageAlpha(GameObject& object, float to, float duration) {
    return Make(object, duration, AlphaBegin<Image>(&object, to));
}

Tween& TweenManager::TextAlpha(GameObject& object, float to, float duration) {
    return Make(object, duration, AlphaBegin<Text>(&object, to));
}

Tween& TweenManager::Value(GameObject& owner, float from, float to, float duration) {
    // The step does nothing but must not be empty, since Update drops a tween without one. The
    // values reach the caller through onUpdate_, using from_ and to_.
    Tween& tween = Make(owner, duration, [] { return std::function<void(float)>([](float) {}); });
    tween.from_ = from;
    tween.to_ = to;
    return tween;
}

// Has no duration: it runs until cancelled by id or by owner, or until the owner is gone.
int TweenManager::Ticker(Component& owner, std::function<void(float)> tick) {
    auto tween = std::make_unique<Tween>();
    tween->id_ = nextId_++;
    tween->OwnedBy(owner);
    tween->onTick_ = std::move(tick);
    tweens_.push_back(std::move(tween));
    return tweens_.back()->id_;
}

void TweenManager::Cancel(int id) {
    // dropped_ also suppresses the completion of a tween that finished earlier in the same update.
    for (auto& t : tweens_)
        if (t->id_ == id) t->cancelled_ = t->dropped_ = true;
}

// Matches by target, so tickers, which have none, are not affected.
void TweenManager::CancelAll(const GameObject& object) {
    for (auto& t : tweens_)
        if (t->target_.get() == &object) t->cancelled_ = t->dropped_ = true;
}

void TweenManager::CancelOwnedBy(const Component& owner) {
    for (auto& t : tweens_)
        if (t->ownerKey_ == &owner) t->cancelled_ = t->dropped_ = true;
}

size_t TweenManager::RunningOwnedBy(const Component& owner) const {
    size_t n = 0;
    for (auto& t : tweens_) n += (!t->cancelled_ && t->ownerKey_ == &owner) ? 1 : 0;
    return n;
}

bool TweenManager::IsRunning(int id) const {
    for (auto& t : tweens_)
        if (t->id_ == id && !t->cancelled_) return true;
    return false;
}

size_t TweenManager::running() const {
    size_t n = 0;
    for (auto& t : tweens_) n += t->cancelled_ ? 0 : 1;
    return n;
}

// False for a tween that never had an owner.
bool TweenManager::OwnerGone(const Tween& tween) {
    return tween.ownerKey_ && !tween.owner_;
}

void TweenManager::Update(float deltaTime) {
    completed_.clear();
    size_t count = tweens_.size();  // tweens started by callbacks wait for the next update
    for (size_t i = 0; i < count; ++i) {
        // The pointer stays good even if a callback adds tweens and the list reallocates.
        Tween* t = tweens_[i].get();
        if (t->cancelled_) continue;
        GameObject* target = t->target_.get();
        if ((t->hasTarget_ && !target) || OwnerGone(*t)) {
            t->cancelled_ = true;
            continue;
        }
        if (t->onTick_) {
            completed_.push_back(t);  // ticks with the completions
            continue;
        }
        t->elapsed_ += deltaTime;
        if (t->elapsed_ < t->delay_) continue;
        if (!t->apply_) {
            engine_.Guard(target, [t] { t->apply_ = t->begin_(); });
            // Still no step function: the tween ends without its completion being called.
            if (!t->apply_) {
                t->cancelled_ = true;
                continue;
            }
        }
        float run = t->elapsed_ - t->delay_;
        // A duration of 0 finishes on the first step, which also avoids dividing by it.
        bool finished = t->duration_ <= 0 || run >= t->duration_;
        float progress = finished ? 1.f : run / t->duration_;
        if (finished && t->loop_ && t->duration_ > 0) {
            // Carries the excess into the next round: delay 0.5, duration 2 and elapsed 5 give run
            // 4.5, elapsed 1.0 and progress 0.25. A looping tween therefore never reaches
            // onComplete_.
            t->elapsed_ = t->delay_ + std::fmod(run, t->duration_);
            progress = (t->elapsed_ - t->delay_) / t->duration_;
            finished = false;
        }
        // With reduced motion a travelling tween jumps to its end value, yet still completes after
        // its full duration.
        float eased = t->travel_ && reducedMotion_ ? 1.f : ApplyEase(t->ease_, progress);
        engine_.Guard(target, [t, eased] {
            t->apply_(eased);
            if (t->onUpdate_) t->onUpdate_(Lerp(t->from_, t->to_, eased));
        });
        if (finished) {
            // Set before the completion runs, so IsRunning is already false inside it.
            t->cancelled_ = true;
            completed_.push_back(t);
        }
    }
    // Completions run after every tween has moved, in start order; the tweens stay in the
    // list until after them, so these pointers remain valid.
    for (Tween* t : completed_) {
        if (t->onTick_) {
            Component* owner = t->owner_.get();
            // An earlier callback in this pass may have cancelled the ticker or removed its owner.
            if (t->cancelled_ || !owner) continue;
            auto tick = t->onTick_;
            engine_.Guard(*owner, [&tick, deltaTime] { tick(deltaTime); });
            continue;
        }
        if (!t->onComplete_ || t->dropped_) continue;
        GameObject* target = t->target_.get();
        if ((t->hasTarget_ && !target) || OwnerGone(*t)) continue;
        auto action = t->onComplete_;
        engine_.Guard(target, action);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->cancelled_; });
}

}  // namespace quorvell
