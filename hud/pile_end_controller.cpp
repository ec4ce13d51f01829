/*
 * Plays banners one at a time from a queue of pile counts. AnimatePileEnd appends a count and
 * AnimationQue starts it if nothing is playing; a chain of tweens then leads to ResetPosition,
 * which removes the finished count and calls AnimationQue again. The count on show stays at the
 * front of the list until then, and isPlaying is held for the whole chain.
 */
#include "hud/pile_end_controller.h"

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"
#include "presentation/sound_controller.h"

namespace quorvell {

void PileEndController::OnEnable() {
    if (!image) return;
    GameObject& banner = image->gameObject();
    defaultPosition = banner.rect().anchoredPosition;
    image->color.a = 0;
    banner.rect().localScale = {0.2f, 0.2f, 1};
}

void PileEndController::AnimatePileEnd(int endedPiles) {
    endedPilesList.push_back(endedPiles);
    AnimationQue();
}

void PileEndController::AnimationQue() {
    // Starting a banner sets isPlaying and so ends the loop; it goes round again only past counts
    // that have no picture. With 7 sprites, a count of 8 is logged and dropped, while 7 shows
    // sprites[6].
    while (!isPlaying && !endedPilesList.empty()) {
        const int n = endedPilesList.front();
        if (!image || n < 1 || static_cast<size_t>(n) > sprites.size()) {
            // A scene fault (no banner or no picture for it): skip this one.
            engine().log().Error(DebugName() + ": no banner for pile " + std::to_string(n));
            endedPilesList.erase(endedPilesList.begin());
            continue;
        }
        isPlaying = true;
        image->sprite = sprites[static_cast<size_t>(n - 1)];
        GameObject& banner = image->gameObject();
        TweenManager& tweens = engine().tweens();
        tweens.ImageAlpha(banner, 1, 0.3f).OwnedBy(*this);
        // With motion reduced the banner fades in and out at its size, without the pop.
        tweens.Scale(banner, {1, 1, 1}, 0.6f).Travel().OnComplete(*this, [n](PileEndController& c) {
            if (!c.image) return;
            if (SoundController* sound = SoundController::instance()) sound->PlayPileEndSound(n);
            GameObject& shown = c.image->gameObject();
            TweenManager& t = c.engine().tweens();
            t.ImageAlpha(shown, 0, 0.6f).OwnedBy(c);
            t.Scale(shown, {1.3f, 1.3f, 1}, 0.6f).Travel().OnComplete(c, [](PileEndController& self) {
                self.ResetPosition();
            });
        });
    }
}

void PileEndController::CancelAll() {
    // Tweens are cancelled before the fields are written, since one still running would overwrite
    // the resting values below.
    engine().tweens().CancelOwnedBy(*this);
    endedPilesList.clear();
    if (!isPlaying) return;
    isPlaying = false;
    if (image) {
        GameObject& banner = image->gameObject();
        banner.rect().anchoredPosition = defaultPosition;
        image->color.a = 0;
        banner.rect().localScale = {0.2f, 0.2f, 1};
    }
}

void PileEndController::ResetPosition() {
    if (image) {
        GameObject& banner = image->gameObject();
        TweenManager& tweens = engine().tweens();
        tweens.MoveAnchored(banner, defaultPosition, 0);
        tweens.ImageAlpha(banner, 0, 0);
        tweens.Scale(banner, {0.2f, 0.2f, 1}, 0);
    }
    isPlaying = false;
    // The finished count must leave the list before AnimationQue runs, or the same banner would
    // start again.
    if (!endedPilesList.empty()) endedPilesList.erase(endedPilesList.begin());
    AnimationQue();
}

}  // namespace quorvell
