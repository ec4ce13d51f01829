#include "hud/card.h"
#include "hud/card_shake.h"

#include "bus/event_manager.h"
#include "flow/utils.h"
#include "hud/game_cards.h"
#include "platform/engine.h"
#include "platform/routine.h"

namespace quorvell {

namespace {
constexpr double kLockTextDelay = 3.3;  // the found key's flight ends at the lock then
constexpr const char* kFullLockText = "3";
}  // namespace

void Card::SetCardPosition(Vec2 position) {
    // A deal, an undo or a turn places the card: a refusal's shake ends where it stands.
    if (auto* shake = gameObject().GetComponent<CardShake>()) shake->Abandon();
    cardPosition_ = position;
    rect().anchoredPosition = position;
}

void Card::SetNumber(int code) {
    number_ = code;
    SetCard();
}

// Value and suit from the code: blocks of 13 run hearts, diamonds, clubs, spades; 53 is the
// joker, which keeps the previous value. The back shows whatever `flipped` says.
void Card::SetCard() {
    using S = Constants::SUITS;
    isJoker = false;
    const int code = number_;
    if (code < 14) {
        cardValue = code;
        cardSuit = S::SUIT_HEARTS;
    } else if (code <= 52) {
        cardValue = code % 13 == 0 ? 13 : code % 13;
        cardSuit = code <= 26 ? S::SUIT_DIAMONDS : code <= 39 ? S::SUIT_CLUBS : S::SUIT_SPADES;
    } else {
        cardSuit = S::JOKER;
        isJoker = true;
    }
    GameCards* sprites = GameCards::instance();
    cardImage->sprite = sprites ? sprites->cardBack : nullptr;
}

void Card::ShowFace() {
    GameCards* sprites = GameCards::instance();
    if (!sprites) {
        engine().log().Error(DebugName() + ": no card sprites (GameCards) in the scene");
        return;
    }
    SpritePtr face = sprites->Face(isJoker ? Constants::SUITS::JOKER : cardSuit, cardValue);
    if (!face)
        engine().log().Error(DebugName() + ": no face sprite for code " + std::to_string(number_));
    cardImage->sprite = face;
}

void Card::ShowSprite() {
    if (flipped_) return ShowFace();
    GameCards* sprites = GameCards::instance();
    cardImage->sprite = sprites ? sprites->cardBack : nullptr;
}

void Card::SetFlipped(bool faceUp) {
    if (faceUp == flipped_) return;
    flipped_ = faceUp;
    if (!faceUp) {
        GameCards* sprites = GameCards::instance();
        cardImage->sprite = sprites ? sprites->cardBack : nullptr;
        blocked = true;
        return;
    }
    ShowFace();
    if (isKey_) {
        keyAnimation->freeze = false;
        keyAnimation->SetAnimation(0, "key", false);
    }
    blocked = false;
}

void Card::SetIsKey(bool isKey) {
    isKey_ = isKey;
    if (!isKey) return;
    keyAnimation->gameObject().SetActive(true);
    keyAnimation->RemoveCompleteListener(this);  // one subscription however often it is set
    keyAnimation->AddCompleteListener(this, [this](const TrackEntry&) { KeyAnimationComplete(); });
}

void Card::KeyAnimationComplete() {
    // Hold the overlay still on its first pose, then drop it: the found key flies on its own.
    if (TrackEntry* entry = keyAnimation->SetAnimation(0, "key", false)) entry->timeScale = 0;
    keyAnimation->gameObject().SetActive(false);
}

void Card::SetLocked(bool locked) {
    if (locked && !locked_) {
        // A fresh lock: shut, whatever an opening of an earlier hand left on the overlay.
        lockAnimation->gameObject().SetActive(true);
        HoldLockShut();
        lockAnimation->RemoveCompleteListener(this);
        lockAnimation->AddCompleteListener(
            this, [this](const TrackEntry&) { UnlockAnimationComplete(); });
    }
    locked_ = locked;
    if (!locked) lockOpening_ = false;
    keyCountText->text = kFullLockText;
}

void Card::UpdateLockText(const Payload& payload) {
    if (!locked_) return;
    std::optional<int> missing = payload.AsInt();
    if (!missing) {
        engine().log().Warning(DebugName() + ": UpdateLockText without a key count");
        return;
    }
    std::string text = std::to_string(*missing);
    std::erase_if(lockTextRoutines_, [this](int id) { return !RoutineRunning(id); });
    // Nothing to change: no need to wait for the key to reach the lock.
    if (lockTextRoutines_.empty() && keyCountText->text == text) return;
    if (int id = StartRoutine(ChangeLockText(std::move(text)))) lockTextRoutines_.push_back(id);
}

bool Card::LockTextPending() const {
    for (int id : lockTextRoutines_)
        if (RoutineRunning(id)) return true;
    return false;
}

void Card::ShutLock(int missingKeys) {
    for (int id : lockTextRoutines_) StopRoutine(id);
    lockTextRoutines_.clear();
    if (!locked_) {
        SetFlipped(false);
        SetLocked(true);
    }
    lockOpening_ = false;
    lockAnimation->gameObject().SetActive(true);
    HoldLockShut();
    keyCountText->text = std::to_string(missingKeys);
    blocked = true;
}

void Card::HoldLockShut() {
    if (TrackEntry* entry = lockAnimation->SetAnimation(0, "lock", false)) entry->timeScale = 0;
    lockAnimation->freeze = true;
}

Routine Card::ChangeLockText(std::string text) {
    co_await WaitSeconds{kLockTextDelay};
    keyCountText->text = text;
}

void Card::OpenLock(const Payload&) {
    if (!locked_) return;
    lockOpening_ = true;
    lockAnimation->freeze = false;
    lockAnimation->SetAnimation(0, "lock", false);
}

void Card::FinishOpening() {
    if (locked_) UnlockAnimationComplete();
}

void Card::UnlockAnimationComplete() {
    lockOpening_ = false;
    lockAnimation->RemoveCompleteListener(this);
    if (TrackEntry* entry = lockAnimation->SetAnimation(0, "lock", false)) entry->timeScale = 0;
    SetFlipped(true);
    SetLocked(false);
    blocked = false;
    EventManager::TriggerEvent(NotificationType::AllKeysFound, this);
    lockAnimation->gameObject().SetActive(false);
}

// The card template's own size: its overlays are drawn for it and scaled to the card's.
constexpr Vec2 kTemplateSize{178, 223};

void Card::ShowTutorialStep() {
    Vec2 size = rect().Size();
    tutorialIndicator->rect().localScale = {size.x / kTemplateSize.x, size.y / kTemplateSize.y, 1};
    tutorialIndicator->SetActive(true);
    highlightAnimation->freeze = false;
    highlightAnimation->SetAnimation(0, "animation", true);
}

void Card::ShowHint() {
    if (!hintIndicator || !hintAnimation) return;
    Vec2 size = rect().Size();
    hintIndicator->rect().localScale = {size.x / kTemplateSize.x, size.y / kTemplateSize.y, 1};
    hintIndicator->SetActive(true);
    hintAnimation->freeze = false;
    hintAnimation->SetAnimation(0, "animation", true);
}

void Card::HideHint() {
    if (!hintIndicator || !hintAnimation) return;
    hintIndicator->SetActive(false);
    hintAnimation->freeze = true;
}

void Card::HideTutorialStep() {
    tutorialIndicator->SetActive(false);
    highlightAnimation->freeze = true;
}

void Card::OnSingleFingerUp(Vec2 position) {
    Utils* utils = Utils::instance();
    if (!utils) {
        engine().log().Error(DebugName() + ": no Utils in the scene to place the tap");
        return;
    }
    Vec3 q = utils->FindClickingPositionToCard({position.x, position.y, 0});
    // The top-left corner (the template's pivot); a fixed 130 x 162 answers in every layout,
    // grown to the image's least hit size, as the press was taken.
    Vec3 c = rect().LocalPosition();
    const Rect fixed{c.x, c.y - LayoutConstants::CARDHEIGHT_LANDSCAPE,
                     LayoutConstants::CARDWIDTH_LANDSCAPE, LayoutConstants::CARDHEIGHT_LANDSCAPE};
    const Rect box = cardImage ? GrownTo(fixed, cardImage->minHitSize) : fixed;
    bool hit = q.x > box.x && q.x < box.x + box.width && q.y < box.y + box.height && q.y > box.y;
    if (hit) OnPointerUp();
}

void Card::OnPointerUp() {
    // A face-down card answers only when the board unblocked it (the deck's top card) and
    // it carries no lock.
    bool playable = flipped_ ? !blocked : !blocked && !locked_;
    if (playable) EventManager::TriggerEvent(NotificationType::CardRelease, this);
}

void Card::OnEnable() {
    UpdateLockText(3);
    EventManager::StartListening(NotificationType::UpdateLockText, {this, &Card::UpdateLockText});
    EventManager::StartListening(NotificationType::HideLock, {this, &Card::OpenLock});
}

void Card::OnDisable() {
    EventManager::StopListening(NotificationType::UpdateLockText, {this, &Card::UpdateLockText});
    if (locked_) {
        lockAnimation->RemoveCompleteListener(this);
        SetLocked(false);
    }
    if (isKey_) {
        keyAnimation->RemoveCompleteListener(this);
        isKey_ = false;
    }
    EventManager::StopListening(NotificationType::HideLock, {this, &Card::OpenLock});
}

}  // namespace quorvell
