/*
 * Turns each award into a flying text by taking a free SayPoint from a pool, or building one, and
 * handing it the award. Say and KeySay differ in pool, template, start position and flight time,
 * and both end in Spawn. The awards themselves live in the SayPoints, so listing or cancelling
 * them means walking both pools through ForEachText.
 */
#include "hud/score_animation_controller.h"

#include "hud/layout_constants.h"
#include "hud/say_point.h"
#include "platform/engine.h"
#include "rules/constants.h"

namespace quorvell {

void ScoreAnimationController::Say(const ScoreData& scoreData, Vec2 cardPosition,
                                   const std::string&, int) {
    Spawn(sayAnimations, sayTemplate, scoreData, cardPosition, 0.7f);
}

void ScoreAnimationController::KeySay(const ScoreData& scoreData, GameObject& card,
                                      const std::string& reason, int score) {
    engine().log().Debug(reason + "  " + std::to_string(scoreData.oldScore) + " + " +
                         std::to_string(scoreData.score) + " = " +
                         std::to_string(scoreData.oldScore + scoreData.score) +
                         "  score: " + std::to_string(score));
    Spawn(keySayAnimations, keySayTemplate, scoreData, card.rect().WorldPosition().xy(), 1.0f);
}

template <class F>
void ScoreAnimationController::ForEachText(F f) const {
    for (const std::vector<Ref<GameObject>>* pool : {&sayAnimations, &keySayAnimations}) {
        for (const Ref<GameObject>& object : *pool) {
            // A pooled reference can be empty or its object can lack a SayPoint; such entries are
            // passed over.
            GameObject* o = object.get();
            if (SayPoint* say = o ? o->GetComponent<SayPoint>() : nullptr) f(*say);
        }
    }
}

std::vector<ScoreData> ScoreAnimationController::AwardsInFlight() const {
    std::vector<ScoreData> out;
    ForEachText([&](SayPoint& say) {
        // Resting texts hold no award, so the result has copies of only those still flying or
        // fading.
        if (say.award()) out.push_back(*say.award());
    });
    return out;
}

void ScoreAnimationController::CancelAll() {
    ForEachText([](SayPoint& say) { say.Cancel(); });
}

void ScoreAnimationController::CancelMove(int move) {
    ForEachText([move](SayPoint& say) {
        // Texts of other moves fly on. A cancelled text stays in its pool and is free for the next
        // award.
        if (say.award() && say.award()->move == move) say.Cancel();
    });
}

void ScoreAnimationController::Spawn(std::vector<Ref<GameObject>>& pool,
                                     const TemplateFactory& factory, const ScoreData& scoreData,
                                     Vec2 worldPosition, float moveTime) {
    SayPoint* say = nullptr;
    for (auto& object : pool) {
        SayPoint* candidate = object ? object->GetComponent<SayPoint>() : nullptr;
        if (candidate && !candidate->isPlaying) {
            say = candidate;
            break;
        }
    }
    if (!say) {
        if (!factory) {
            engine().log().Error(DebugName() + ": no floating text template");
            return;
        }
        auto built = factory(engine());
        GameObject* object = gameObject().AdoptChild(std::move(built));
        object->rect().SetWorldPosition({0, 0, 0});
        object->rect().localScale = {1, 1, 1};
        say = object->GetComponent<SayPoint>();
        if (!say) {
            engine().log().Error(DebugName() + ": the floating text template has no SayPoint");
            engine().Destroy(object);
            return;
        }
        // The object joins the pool only once its SayPoint is confirmed, so a failed build is
        // destroyed without leaving an entry behind.
        pool.emplace_back(object);
    }
    const Vec2 p = rect().WorldToLocal(worldPosition);
    // Half a landscape card (130 by 162) is added to the right and taken off downwards, so a local
    // point of (100, 200) becomes (165, 119). This is set on every use, because a reused object
    // still stands where its last award began.
    say->gameObject().rect().anchoredPosition = {
        p.x + LayoutConstants::CARDWIDTH_LANDSCAPE * 0.5f,
        p.y - LayoutConstants::CARDHEIGHT_LANDSCAPE * 0.5f};
    // The target has to be in place before Say, which reads it at once to work out the
    // destination.
    say->target = target;
    say->Say(scoreData, moveTime);
}

}  // namespace quorvell
