#pragma once
// One card on the board: its code and play state (face up, blocked, locked, key), the face or
// back it shows, its key and lock overlays and tutorial indicator, and the tap that turns into
// a CardRelease notification. The card decides no rule and never moves itself: the board
// sets its state and position.

#include <string>
#include <vector>

#include "bus/payload.h"
#include "hud/layout_constants.h"
#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/skeleton.h"
#include "rules/constants.h"
#include "screens/single_finger_handler.h"

namespace quorvell {

class Card : public Component, public ISingleFingerHandler {
  public:
    // Set with the template.
    Ref<SkeletonAnimation> keyAnimation;
    Ref<SkeletonAnimation> lockAnimation;
    Ref<SkeletonAnimation> highlightAnimation;
    Ref<Image> cardImage;
    bool isJoker = false;
    int pileID = -1;
    int cardValue = 1;
    Constants::SUITS cardSuit = Constants::SUITS::SUIT_HEARTS;
    Ref<GameObject> tutorialIndicator;
    Ref<GameObject> hintIndicator;
    Ref<SkeletonAnimation> hintAnimation;
    Ref<Text> keyCountText;
    bool blocked = false;  // the board writes it directly too

    // Properties: reads give the field; writes act as described in card.cpp.
    Vec2 CardPosition() const { return cardPosition_; }
    void SetCardPosition(Vec2 position);
    int Number() const { return number_; }
    void SetNumber(int code);
    bool Flipped() const { return flipped_; }
    void SetFlipped(bool faceUp);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    bool IsKey() const { return isKey_; }
    void SetIsKey(bool isKey);
    bool Blocked() const { return blocked; }
    void SetBlocked(bool value) { blocked = value; }

    // Shows the face or the back, as the card lies, from the card holder's sprites now (after
    // the player chose other card faces).
    void ShowSprite();

    // The tutorial's pointer at this card.
    void ShowTutorialStep();
    void HideTutorialStep();
    // The practice hint's ring around this card.
    void ShowHint();
    void HideHint();

    // Input from the single-finger relay on the same object; only the release acts.
    void OnSingleFingerDown(Vec2) override {}
    void OnSingleFingerUp(Vec2 position) override;
    void OnSingleFingerDrag(Vec2) override {}
    // The tap guard: raises CardRelease when the card may be played.
    using Component::OnPointerDown;
    using Component::OnPointerUp;
    void OnPointerDown() {}
    void OnPointerUp();

    // Notification handlers.
    void UpdateLockText(const Payload& payload);
    void OpenLock(const Payload& payload);

    // The lock as shown: opening from HideLock until its animation ends (then the card is
    // open and unlocked), and a lock text still to change (3.3 s after each count).
    bool LockOpening() const { return lockOpening_; }
    bool LockTextPending() const;
    // Shows this card shut by the lock again with `missingKeys` on it, at once: an opening
    // under way stops, an opened lock closes, a pending lock text is dropped. For an undo
    // that takes the third key back.
    void ShutLock(int missingKeys);
    // Shows the lock opened at once, as the end of its opening does (the hand has opened it
    // now); nothing when no lock is shut on this card.
    void FinishOpening();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetCard();
    void ShowFace();
    void KeyAnimationComplete();
    void UnlockAnimationComplete();
    // The lock overlay at the first pose of its opening, held still.
    void HoldLockShut();
    // Sets the lock text to `text` 3.3 s from now, as the found key reaches the lock.
    Routine ChangeLockText(std::string text);

    Vec2 cardPosition_;
    int number_ = 0;
    bool flipped_ = false;
    bool locked_ = false;
    bool isKey_ = false;
    bool lockOpening_ = false;
    std::vector<int> lockTextRoutines_;
};

}  // namespace quorvell
