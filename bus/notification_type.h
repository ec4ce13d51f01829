#pragma once
// The game's notification types. The numbers are fixed: 9, 10, 11 and 13 keep their places
// although nothing raises them.

namespace quorvell {

enum class NotificationType : int {
    ArrangeScale = 0,
    OrientationChanged = 1,
    CardRelease = 2,
    ScoreUpdate = 3,
    UpdateLockText = 4,
    AllKeysFound = 5,
    HideLock = 6,
    TimeLimitReached = 7,
    ReachibilityChanged = 8,
    SdkReady = 9,
    BannerReady = 10,
    BannerFinished = 11,
    TipsPopupClosed = 12,
    HowToFinished = 13,
    TutorialStep = 14,
    OptionsChanged = 15,  // the player changed an option (presentation/player_options.h)
};

}  // namespace quorvell
