/*
 * Prepares the main screen whenever it is enabled and turns its controls into screen changes.
 * OnEnable writes the next game type into the shared ScreenManager, where the play methods read or
 * replace it before they open the game screen or the lobby. The orientation listener lasts from
 * OnEnable to OnDisable, so the layout follows a rotation only in between. BackButton checks the
 * same game type before it leaves the game screen.
 */
#include "flow/mainscreen_controller.h"

#include "bus/event_manager.h"
#include "flow/tournament_manager.h"
#include "platform/engine.h"
#include "presentation/logo_animation_controller.h"
#include "presentation/sound_controller.h"
#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace quorvell {

using GameType = Constants::GameType;

void MainscreenController::OnEnable() {
    ScreenManager* screens = ScreenManager::instance();
    // A flag that was never stored reads as 0, so a new player gets the tutorial.
    const bool tutorialDone = engine().settings().GetInt("tutorial", 0) != 0;
    // This also replaces the SinglePlay that PlayPractice leaves behind; otherwise
    // PlayMultiplayerGame would open another practice hand instead of the lobby.
    if (screens) screens->gameType = tutorialDone ? GameType::MultiPlay : GameType::Tutorial;
    // ArrangeScreen ignores its payload, so an empty one serves for a direct call.
    ArrangeScreen({});
    if (LogoAnimationController* logo = logoAnimation.get()) logo->PlayAnimation();
    if (SoundController* sound = SoundController::instance())
        sound->PlaySound(SoundType::LogoSound);
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &MainscreenController::ArrangeScreen});
    // Without a ScreenManager the high scores stay hidden even after the tutorial, whereas
    // practice and the daily deal follow the stored flag alone.
    const bool tournament = screens && screens->gameType != GameType::Tutorial;
    if (GameObject* button = highScoresButton.get()) button->SetActive(tournament);
    if (GameObject* button = practiceButton.get()) button->SetActive(tutorialDone);
    if (GameObject* button = dailyButton.get()) button->SetActive(tutorialDone);
    ArrangeControls();  // again: the column closes up over the hidden controls
}

void MainscreenController::ArrangeControls() {
    if (!arrangeControls) return;
    OrientationManager* orientation = OrientationManager::instance();
    // Only orientation 3 counts as landscape; any other value, or no OrientationManager, falls
    // back to portrait.
    arrangeControls(orientation && orientation->orientation == 3 ? 3 : 1);
}

void MainscreenController::OnDisable() {
    if (LogoAnimationController* logo = logoAnimation.get()) logo->StopAnimation();
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &MainscreenController::ArrangeScreen});
}

void MainscreenController::ArrangeScreen(const Payload&) {
    // Done before the check of backdrop and panel, so the controls are placed even if one of those
    // is not set.
    ArrangeControls();
    GameObject* backdrop = muteBackground.get();
    GameObject* panel = mutePanel.get();
    if (!backdrop || !panel) return;
    Vec3 at = panel->rect().LocalPosition();
    // The backdrop takes the panel's x, lies 190 units further along y and gets z = 0: a panel at
    // y = -300 puts it at -110.
    backdrop->rect().SetLocalPosition({at.x, at.y + 190, 0});
}

void MainscreenController::PlaySingleGame() {
    if (ScreenManager* screens = ScreenManager::instance()) screens->OpenGameScreen(&gameObject());
}

void MainscreenController::PlayMultiplayerGame() {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) return;
    // The tutorial does not need the tournament service, so its hand opens directly.
    if (screens->gameType != GameType::MultiPlay) {
        screens->OpenGameScreen(&gameObject());
        return;
    }
    TournamentManager::LaunchLobby();
}

void MainscreenController::PlayPractice() {
    ScreenManager* screens = ScreenManager::instance();
    if (!screens) return;
    // Set before the screen opens, so the hand starts as practice; OnEnable sets the type anew
    // when the main screen returns.
    screens->gameType = GameType::SinglePlay;
    screens->OpenGameScreen(&gameObject());
}

void MainscreenController::OpenDaily() {
    if (PopupManager* popups = PopupManager::instance()) popups->OpenPopup("DailyDeal");
}

void BackButton::BackToMainScreen() {
    ScreenManager* screens = ScreenManager::instance();
    // Does nothing in the tutorial or a tournament match, so neither can be left this way.
    if (!screens || screens->gameType != GameType::SinglePlay) return;
    screens->OpenMainScreen(&gameObject());
}

}  // namespace quorvell
