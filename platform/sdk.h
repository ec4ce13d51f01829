#pragma once
// The outside services the game talks to, as interfaces: the publisher SDK (privacy consent,
// privacy settings, analytics) and the cash-tournament service (lobby, match callbacks,
// synchronised random value, final score report). local_services.h has their stand-ins.
//
// Every callback a service makes into the game comes in through the engine's input seam
// (input_seam.h), which hands it to Deliver here in the input phase of a step: the stand-ins'
// own screens raise their callbacks there too, so that a recording sees each one once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvell {

// What the tournament service tells the game about a match that is about to begin.
struct MatchInfo {
    std::optional<bool> isCash;
    std::optional<float> entryCash;
};

// A match as the service starts it: the synchronised random value (0 to 1, the same for
// every player of the match), the match information and the current player's id.
struct MatchStart {
    float random = 0.5f;
    MatchInfo info;
    std::optional<uint64_t> player;
};

// The game's receiver of the tournament service's two callbacks.
class MatchDelegate {
  public:
    virtual ~MatchDelegate() = default;
    virtual void OnMatchWillBegin(const MatchInfo& match) = 0;
    virtual void OnServiceWillExit() = 0;
};

// Named analytics parameters in the order they were added.
using AnalyticsParams = nlohmann::ordered_json;

class PublisherSdk {
  public:
    using PrivacyListener = std::function<void(bool accepted)>;
    virtual ~PublisherSdk() = default;
    // The privacy-policy status, reported once per launch once the choice is settled.
    // Returns a handle for Unsubscribe.
    virtual int SubscribePrivacyStatus(PrivacyListener listener) = 0;
    virtual void Unsubscribe(int handle) = 0;
    // Starts the SDK's consent step (the game's start-up holder calls it once).
    virtual void Begin() = 0;
    virtual void ShowPrivacySettings() = 0;
    // Analytics.
    virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void MilestoneAchieved(const std::string& name) = 0;
    virtual void TutorialComplete() = 0;
};

class TournamentService {
  public:
    virtual ~TournamentService() = default;
    // Opens the lobby over the game; the service keeps `delegate` for its callbacks.
    virtual void LaunchLobby(std::shared_ptr<MatchDelegate> delegate) = 0;
    virtual bool lobbyOpen() const = 0;
    // The current match's synchronised random value, 0 to 1.
    virtual float SynchronisedRandomValue() const = 0;
    virtual std::optional<uint64_t> CurrentPlayerId() const = 0;
    virtual void ReportFinalScore(int score) = 0;
};

class LocalPublisherSdk;
class LocalTournamentService;

// The services of a run, and the way their callbacks come in.
class Sdks {
  public:
    Sdks();
    ~Sdks();

    std::shared_ptr<PublisherSdk> publisher;
    std::shared_ptr<TournamentService> tournament;

    // A service's callback, carried out by the service concerned. A callback the game
    // cannot take now (a match or an exit while the lobby is closed) is refused with a reason
    // and changes nothing.
    bool DeliverPrivacyStatus(bool accepted);
    bool DeliverMatch(const MatchStart& match, std::string* whyNot = nullptr);
    bool DeliverServiceExit(std::string* whyNot = nullptr);

    // The stand-ins, when these are the services in use (nullptr otherwise).
    LocalPublisherSdk* localPublisher() const;
    LocalTournamentService* localTournament() const;
};

}  // namespace quorvell
