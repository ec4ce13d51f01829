/*
 * Hands the player over to the tournament service's lobby and takes them back through two
 * callbacks. LaunchLobby pauses the ambient sound and passes a new TournamentManager as the
 * receiver. Both callbacks resume the sound; OnMatchWillBegin then opens the game screen and
 * OnServiceWillExit the main screen. The start of a cash match also sends an analytics event and,
 * the first time, a milestone.
 */
#include "flow/tournament_manager.h"

#include <cstdio>
#include <memory>

#include "platform/engine.h"
#include "presentation/sound_controller.h"
#include "screens/screen_manager.h"

namespace quorvell {

void TournamentManager::LaunchLobby() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (SoundController* sound = SoundController::instance()) sound->PauseAmbient();
    engine->sdks().tournament->LaunchLobby(std::make_shared<TournamentManager>());
}

std::string TournamentManager::PurchaseDate(const LocalDateTime& now) {
    return now.RoundTrip();
}

std::string TournamentManager::LocalPrice(std::optional<float> entryCash) {
    if (!entryCash) return "";
    char buffer[32];
    // Seven significant digits hide the noise of widening a float to double: 0.6f prints as "0.6"
    // and not as 0.6000000238. Trailing zeros go too, so 5 gives "5".
    std::snprintf(buffer, sizeof buffer, "%.7g", double(*entryCash));
    std::string text = buffer;
    for (char& c : text)
        if (c == 'e') c = 'E';  // general format writes the exponent as "1E+07"
    return text;
}

void TournamentManager::OnMatchWillBegin(const MatchInfo& match) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (SoundController* sound = SoundController::instance()) sound->ResumeAmbient();
    if (ScreenManager* screens = ScreenManager::instance())
        screens->OpenGameScreen(screens->LastScreen);
    // An absent flag counts as no cash. The game screen is already open here, so a return skips
    // only the reporting.
    if (!match.isCash || !*match.isCash) return;

    Sdks& sdks = engine->sdks();
    AnalyticsParams params = AnalyticsParams::object();
    std::optional<uint64_t> player = sdks.tournament->CurrentPlayerId();
    // Without a player id the key is still sent, with null as its value.
    params["skuId"] = player ? AnalyticsParams(*player) : AnalyticsParams(nullptr);
    params["purchaseDate"] = PurchaseDate(engine->Now());
    params["localPrice"] = LocalPrice(match.entryCash);
    params["localCurrency"] = "USD";
    sdks.publisher->CustomEvent("cashPayout", params);

    SettingsStore& settings = engine->settings();
    // The flag is written after the milestone, so a stop between the two sends the milestone again
    // at the next cash match rather than losing it.
    if (settings.GetInt("playedBefore", 0) == 0) {
        sdks.publisher->MilestoneAchieved("firstPayedMatch");
        settings.SetInt("playedBefore", 1);
    }
}

void TournamentManager::OnServiceWillExit() {
    if (SoundController* sound = SoundController::instance()) sound->ResumeAmbient();
    if (ScreenManager* screens = ScreenManager::instance())
        screens->OpenMainScreen(screens->LastScreen);
}

}  // namespace quorvell
