/*
 * Plays found keys one at a time as a chain of tweens, each step starting the next from its
 * completion: KeyFoundAnimation, Glow, Fade, HideAll. HideAll then starts the oldest waiting key
 * by calling KeyFoundAnimation again through the callback stored in the queue. isPlaying is the
 * gate that decides between playing and queueing. The counter's number runs beside this chain: it
 * changes in GlowComplete, when the skeleton reports the end of the glow. StopPlaying breaks the
 * chain without starting another key.
 */
#include "hud/founded_key.h"

#include <string>

#include "bus/event_manager.h"
#include "hud/card.h"
#include "hud/layout_constants.h"
#include "hud/score_animation_controller.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "rules/hand_timing.h"

namespace quorvell {

namespace {
constexpr float kHalfKey = 25;  // the key image is 50 by 50
}

LightAnimation::LightAnimation(Callback callBack_, const ScoreData& scoreData_, Card* card_,
                               Card* lockCard_, int keysFound_, int score_)
    : scoreData(scoreData_),
      card(card_),
      lockCard(lockCard_),
      keysFound(keysFound_),
      callBack(std::move(callBack_)),
      score(score_) {}

void FoundedKey::OnEnable() {
    // The queue is emptied first because HideAll would otherwise start the next waiting key.
    animatonQue.clear();
    HideAll();
    ShowCount(0);
    if (keyFoundText) keyFoundText->gameObject().SetActive(false);
    isPlaying = false;
}

void FoundedKey::OnDisable() {
    animatonQue.clear();
    StopPlaying();
}

std::vector<int> FoundedKey::KeysInFlight() const {
    std::vector<int> out;
    if (isPlaying) out.push_back(keysFound);
    for (auto& waiting : animatonQue) out.push_back(waiting.keysFound);
    return out;
}

std::vector<ScoreData> FoundedKey::AwardsInFlight() const {
    std::vector<ScoreData> out;
    if (isPlaying && scoreData) out.push_back(*scoreData);
    for (auto& waiting : animatonQue) out.push_back(waiting.scoreData);
    return out;
}

void FoundedKey::CancelAll(int found) {
    animatonQue.clear();
    StopPlaying();
    ShowCount(found);
}

void FoundedKey::CancelMove(int move, int found) {
    // Waiting keys of the move go first, so that HideAll below cannot start one of them.
    std::erase_if(animatonQue,
                  [move](const LightAnimation& a) { return a.scoreData.move == move; });
    if (isPlaying && scoreData && scoreData->move == move) {
        StopPlaying();
        HideAll();  // the next waiting key, if any, takes its turn
    }
    // The counter never shows more keys than the hand has found, and with no key left on its
    // way it shows them all.
    if (keysFoundShown_ > found || !Busy()) ShowCount(found);
}

void FoundedKey::StopPlaying() {
    // Without this the completion of a running tween would still lead on to Glow, Fade or HideAll
    // for a key that was dropped.
    engine().tweens().CancelOwnedBy(*this);
    if (keyAnimation) keyAnimation->gameObject().SetActive(false);
    if (keyFoundText) keyFoundText->gameObject().SetActive(false);
    if (keyImage) {
        keyImage->SetActive(false);
        // The key may have been stopped halfway through its fade, so its image is made opaque
        // again for the next one.
        engine().tweens().ImageAlpha(*keyImage, 1, 0);
    }
    isPlaying = false;
    scoreData.reset();
}

void FoundedKey::ShowCount(int keys) {
    keysFoundShown_ = keys;
    if (keyFoundText) keyFoundText->text = std::to_string(keys) + "/3";
}

void FoundedKey::Start() {
    if (keyAnimation)
        keyAnimation->AddCompleteListener(this, [this](const TrackEntry& e) { GlowComplete(e); });
}

void FoundedKey::OnDestroy() {
    // The listener captures this component, so it must not outlive it.
    if (keyAnimation) keyAnimation->RemoveCompleteListener(this);
}

void FoundedKey::KeyFoundAnimation(const ScoreData& data, Card* card, Card* lockCard, int found,
                                   int total) {
    engine().log().Debug("KEYsFOUND : " + std::to_string(found));
    if (isPlaying) {
        // The stored callback is this same method; when the turn comes it runs again with the
        // values kept in the entry.
        animatonQue.emplace_back([this](const ScoreData& d, Card* c, Card* l, int k,
                                        int s) { KeyFoundAnimation(d, c, l, k, s); },
                                 data, card, lockCard, found, total);
        return;
    }
    // HideAll leaves the entry it starts at the front of the queue, and it is taken out here. This
    // comes before the check below: a key that cannot play is then already gone when HideAll looks
    // for the next, so the same entry is not tried again without end.
    if (!animatonQue.empty()) animatonQue.erase(animatonQue.begin());
    if (!card || !lockCard || !keyImage) {
        engine().log().Error(DebugName() + ": a key without its card, locked card or image");
        HideAll();  // goes on with the next waiting key
        return;
    }

    isPlaying = true;
    scoreData = std::make_shared<const ScoreData>(data);
    keysFound = found;
    score = total;
    engine().log().Debug("this.KEYsFOUND : " + std::to_string(keysFound));

    // The key moves in the cards' own frame (the game area, anchored at its top-left).
    GameObject& key = *keyImage;
    GameObject* cardFrame = card->gameObject().parent();
    if (cardFrame && key.parent() != cardFrame) key.SetParent(cardFrame, false);
    key.SetActive(true);
    key.rect().AnchorAndPivot({0, 1});
    const Vec2 cardAt = card->rect().anchoredPosition;
    // The key is pivoted at its top left, so it is put 25 left of and 25 above the card's middle,
    // which centres the two on each other.
    key.rect().anchoredPosition = {
        cardAt.x + LayoutConstants::CARDWIDTH_LANDSCAPE * 0.5f - kHalfKey,
        cardAt.y - LayoutConstants::CARDHEIGHT_LANDSCAPE * 0.5f + kHalfKey};
    // Re-anchor at the centre without moving.
    const Vec3 at = key.rect().LocalPosition();
    key.rect().AnchorAndPivot({0.5f, 0.5f});
    // With the pivot now in the middle, the local position must name the key's centre: a top left
    // at (-300, 120) becomes (-275, 95).
    key.rect().SetLocalPosition({at.x + kHalfKey, at.y - kHalfKey, 0});
    key.SetAsLastSibling();

    // The card may be destroyed before the rise ends, so the tween holds a Ref, which Glow tests,
    // and not the bare pointer.
    Ref<Card> lock(lockCard);
    // The target (0, -100) is measured from the centre of the parent, which is why the key was
    // re-anchored there.
    engine()
        .tweens()
        .MoveAnchored(key, {0, -100}, HandTiming::kKeyRise)
        .Travel()
        .SetDelay(HandTiming::kKeyRiseDelay)
        .OnComplete(*this, [lock](FoundedKey& k) { k.Glow(lock); });
}

void FoundedKey::Glow(Ref<Card> lockCard) {
    if (keyFoundText) keyFoundText->gameObject().SetActive(true);
    if (keyAnimation) {
        keyAnimation->gameObject().SetActive(true);
        keyAnimation->freeze = false;
        keyAnimation->SetAnimation(0, "key light", false);
    }
    if (!lockCard) engine().log().Error(DebugName() + ": the locked card is gone");
    if (keysFound == 3) EventManager::TriggerEvent(NotificationType::HideLock);
    // The flight aims at where the lock is at each frame, so a turn of the screen meanwhile
    // still brings the key to the lock.
    Ref<GameObject> key(keyImage.get());
    const Vec2 rest = keyImage->rect().anchoredPosition;
    engine()
        .tweens()
        .Value(*keyImage, 0, 1, HandTiming::kKeyFlight)
        .Travel()  // with motion reduced the key is at the lock from the start of its flight
        .SetDelay(HandTiming::kKeyFlightDelay)
        .OnUpdate([key, lockCard, rest](float progress) {
            // If the lock is gone the key stays where it is, but the tween still completes, so the
            // fade and the waiting keys follow as usual.
            if (!key || !lockCard) return;
            RectTransform& r = key->rect();
            // The lock in the key's own local space, as seen from the key's resting place.
            Vec2 p =
                r.WorldToLocal(lockCard->rect().WorldPosition().xy()) + (r.anchoredPosition - rest);
            // The lock is measured from the moving key, and adding the distance already flown
            // makes that relative to rest. With rest (0, -100), an unscaled key at (60, -20) and
            // the lock at (240, 180) from it, p is (300, 260), the target (350, 110) and the point
            // at half progress (175, 5).
            r.anchoredPosition = Lerp(rest, Vec2{p.x + 50, p.y - 150}, progress);
        })
        .OnComplete(*this, [](FoundedKey& k) { k.Fade(); });
}

void FoundedKey::GlowComplete(const TrackEntry&) {
    engine().log().Debug("AnimationState.Complete " + std::to_string(keysFound));
    ShowCount(keysFound);
    // Holds the glow at its start; with a time scale of 0 it does not run to its end and complete
    // again.
    if (keyAnimation) keyAnimation->SetAnimation(0, "key light", false)->timeScale = 0;
}

void FoundedKey::Fade() {
    if (keyFoundText) keyFoundText->gameObject().SetActive(false);
    engine()
        .tweens()
        .ImageAlpha(*keyImage, 0, HandTiming::kKeyFade)
        .OnComplete(*this, [](FoundedKey& k) {
            if (k.keyAnimation) {
                k.keyAnimation->gameObject().SetActive(false);
                if (k.scoreAnimation && k.scoreData)
                    k.scoreAnimation->KeySay(*k.scoreData, k.keyAnimation->gameObject(), "KEY",
                                             k.score);
            }
            // Comes last because it may start the next key at once, which overwrites the scoreData
            // and score that KeySay has just used.
            k.HideAll();
        });
}

void FoundedKey::HideAll() {
    engine().log().Debug("HIDE ALL");
    if (keyImage) {
        keyImage->SetActive(false);
        engine().tweens().ImageAlpha(*keyImage, 1, 0);
    }
    // Cleared before the call below, or KeyFoundAnimation would put the next key back in the
    // queue.
    isPlaying = false;
    // Calling an empty std::function throws, so entries without a callback are dropped.
    while (!animatonQue.empty() && !animatonQue.front().callBack)
        animatonQue.erase(animatonQue.begin());
    if (!animatonQue.empty()) {
        // A copy: the call removes the entry from the queue.
        LightAnimation next = animatonQue.front();
        next.callBack(next.scoreData, next.card.get(), next.lockCard.get(), next.keysFound,
                      next.score);
    }
}

}  // namespace quorvell
