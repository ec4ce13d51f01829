#pragma once
// The outside services the game talks to, as interfaces: the publisher SDK (privacy consent,
// privacy settings, analytics) and the cash-tournament service (lobby, match callbacks,
// synchronised random value, final score report). local_services.h has their stand-ins.
//
// Every callback a service makes into the game passes through Sdks::Deliver, as a
// ServiceCallback value: the one place where a recorder can observe them and a replay can
// feed them again. Connectivity changes of the device travel the same way.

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

// One callback from a service, as data.
struct ServiceCallback {
    enum class Kind { PrivacyStatus, MatchWillBegin, ServiceWillExit, Connectivity };
    Kind kind = Kind::PrivacyStatus;
    bool flag = false;  // PrivacyStatus: accepted; Connectivity: online
    MatchStart match;   // MatchWillBegin only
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

    // Hands a service's callback to the game: the observer hears it first, then the
    // service concerned carries it out. A callback the game cannot take now (a match while
    // the lobby is closed) is refused with a reason and changes nothing.
    bool Deliver(const ServiceCallback& callback, std::string* whyNot = nullptr);
    std::function<void(const ServiceCallback&)> observer;
    // Where connectivity changes go (the engine's device state).
    std::function<void(bool online)> onConnectivity;

    // The stand-ins, when these are the services in use (nullptr otherwise).
    LocalPublisherSdk* localPublisher() const;
    LocalTournamentService* localTournament() const;
};

}  // namespace quorvell
