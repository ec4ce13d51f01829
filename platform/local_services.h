#pragma once
// Local stand-ins for the publisher SDK and the tournament service, so that the whole flow
// runs on one machine: their decisions and files live here, their screens are drawn by
// whoever sets the `screens` hooks (the game's content builds them from its own kit).
//
// Publisher SDK: on the first launch the consent screen asks for a choice, kept under
// kConsentKey (no game key uses it); once a choice is settled the privacy status is reported;
// later launches report the stored choice at once. The settings screen shows and changes the
// choice. Analytics events are kept for the run and appended as JSON lines to
// DATA/analytics.jsonl; a file that cannot be written is said once, and the events are kept
// for the run only.
//
// Tournament service: the lobby lists the last reported scores and starts a practice match or
// a cash match (entry fee kCashEntryFee), or lets the player leave. Each match gets a fresh
// synchronised random value, or the fixed one given at set-up. Final scores go to a ledger,
// DATA/tournament-ledger.jsonl, one line per report (match, random value, score, time); after
// a report the lobby shows again. A match begun and not yet reported is kept under
// kOpenMatchKey, as a real service knows its open matches: a report at a later start (a match
// the game was left in) goes to that match, and no lobby shows for it. A report the ledger
// cannot take (a full disk, a folder in its place) is kept, said once, and written at the
// next report or Flush once the file takes it again; what is still unwritten at Close is said
// with its scores. Both files are written through safe_files.h: every record starts a line of
// its own, and neither file is ever written through a link.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/input_seam.h"
#include "platform/sdk.h"

namespace quorvell {

class SettingsStore;

// What the stand-ins need from their host.
struct LocalServicesSetup {
    std::shared_ptr<SettingsStore> settings;
    std::string dataDirectory;                     // empty: no files, everything in memory
    std::function<std::string()> now;              // the local time as ISO 8601 text
    std::function<void(const std::string&)> warn;  // a problem worth a log line
    std::optional<float> matchRandom;              // every match's random value, when given
    unsigned randomSeed = 1;                       // of the fresh random values
};

class LocalPublisherSdk : public PublisherSdk {
  public:
    static constexpr const char* kConsentKey = "publisherSdk.privacyConsent";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    struct Screens {
        std::function<void()> showConsent;
        std::function<void(bool accepted)> showSettings;
        std::function<void()> hide;  // whichever of the two shows
    } screens;

    void Setup(const LocalServicesSetup& setup, std::function<void(const Input&)> raise);

    int SubscribePrivacyStatus(PrivacyListener listener) override;
    void Unsubscribe(int handle) override;
    void Begin() override;
    void ShowPrivacySettings() override;
    void CustomEvent(const std::string& name, const AnalyticsParams& params) override;
    void MilestoneAchieved(const std::string& name) override;
    void TutorialComplete() override;

    // The consent screen's choice, raised through the input seam: reported in the next step.
    void Choose(bool accepted);
    // The settings screen's change: stored, not reported again.
    void ChangeChoice(bool accepted);
    void CloseSettings();
    // The delivered privacy status: the choice is kept and reported to the listeners.
    void ReceivePrivacyStatus(bool accepted);

    std::optional<bool> storedChoice() const;
    bool consentShowing() const { return consentShowing_; }
    bool settingsShowing() const { return settingsShowing_; }
    int reportsThisLaunch() const { return reports_; }
    // This run's events, as {"event", "params"}, {"milestone"} or {"tutorialComplete"}.
    const std::vector<nlohmann::ordered_json>& events() const { return events_; }

  private:
    void Record(nlohmann::ordered_json event);

    LocalServicesSetup setup_;
    std::function<void(const Input&)> raise_;  // into the input seam
    std::vector<std::pair<int, PrivacyListener>> listeners_;
    int nextHandle_ = 1;
    bool begun_ = false;
    bool consentShowing_ = false, settingsShowing_ = false;
    int reports_ = 0;
    bool fileWarned_ = false;
    std::vector<nlohmann::ordered_json> events_;
};

// One line of the tournament ledger.
struct LedgerEntry {
    int match = 0;
    float random = 0;
    int score = 0;
    std::string time;
};

class LocalTournamentService : public TournamentService {
  public:
    static constexpr const char* kLedgerFile = "tournament-ledger.jsonl";
    static constexpr const char* kOpenMatchKey = "tournament.openMatch";
    static constexpr float kCashEntryFee = 1.5f;
    static constexpr size_t kRecentScores = 5;

    struct Screens {
        std::function<void(const std::vector<LedgerEntry>& recent)> showLobby;
        std::function<void()> hideLobby;
    } screens;

    void Setup(const LocalServicesSetup& setup, std::function<void(const Input&)> raise);

    void LaunchLobby(std::shared_ptr<MatchDelegate> delegate) override;
    bool lobbyOpen() const override { return lobbyOpen_; }
    float SynchronisedRandomValue() const override { return randomValue_; }
    std::optional<uint64_t> CurrentPlayerId() const override { return playerId_; }
    void ReportFinalScore(int score) override;
    // Once a frame: writes the kept reports when kRetrySeconds have passed since the last try.
    void Flush();
    // When the game ends: a last try, and a warning naming any report still unwritten.
    void Close();
    static constexpr double kRetrySeconds = 5.0;

    // The lobby's controls: a match of this kind begins, or the player leaves; raised
    // through the input seam, carried out in the next step.
    void StartPracticeMatch();
    void StartCashMatch();
    void Leave();
    // The player's id at the next match (the stand-in's own player has none by default).
    void SetPlayer(std::optional<uint64_t> id) { nextPlayer_ = id; }

    // The delivered callbacks; false with a reason when the lobby is closed.
    bool ReceiveMatch(const MatchStart& match, std::string* whyNot);
    bool ReceiveExit(std::string* whyNot);

    // This run's reports, in order, and the last entries of the ledger, newest first.
    const std::vector<int>& reports() const { return reports_; }
    const std::vector<LedgerEntry>& recent() const { return recent_; }
    std::shared_ptr<MatchDelegate> delegate() const { return delegate_; }

  private:
    void Start(MatchInfo info);
    void ShowLobby();
    void LoadLedger();
    void WriteLedger(bool now);
    static double SteadySeconds();
    void LoadOpenMatch();
    void KeepOpenMatch(bool open);
    float FreshRandom();

    LocalServicesSetup setup_;
    std::function<void(const Input&)> raise_;  // into the input seam
    std::shared_ptr<MatchDelegate> delegate_;
    bool lobbyOpen_ = false;
    bool matchOpen_ = false;  // begun, not reported
    float randomValue_ = 0.5f;
    std::optional<uint64_t> playerId_, nextPlayer_;
    int lastMatch_ = 0;
    std::vector<int> reports_;
    std::vector<LedgerEntry> recent_;
    std::vector<std::string> unwritten_;  // ledger lines, oldest first
    double retryAt_ = 0;
    bool ledgerFailing_ = false;
    std::mt19937 generator_{1};
};

}  // namespace quorvell
