#pragma once
// The outside services the game talks to, as interfaces with local stand-ins: the publisher
// SDK (privacy consent, privacy settings, analytics) and the cash-tournament service (lobby,
// match callbacks, synchronised random value, final score report).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvell {

// What the tournament service tells the game about a match that is about to begin.
struct MatchInfo {
    std::optional<bool> isCash;
    std::optional<float> entryCash;
};

// The game's receiver of the tournament service's two callbacks.
class MatchDelegate {
  public:
    virtual ~MatchDelegate() = default;
    virtual void OnMatchWillBegin(const MatchInfo& match) = 0;
    virtual void OnServiceWillExit() = 0;
};

class TournamentService {
  public:
    virtual ~TournamentService() = default;
    virtual void LaunchLobby(std::shared_ptr<MatchDelegate> delegate) = 0;
    virtual bool lobbyOpen() const = 0;
    // The match's synchronised random value, 0 to 1, the same for every player of the match.
    virtual float SynchronisedRandomValue() const = 0;
    virtual std::optional<uint64_t> CurrentPlayerId() const = 0;
    virtual void ReportFinalScore(int score) = 0;
};

// The local stand-in: keeps the delegate, lets a host begin a match, and keeps a ledger of
// the reported scores.
class LocalTournamentService : public TournamentService {
  public:
    void LaunchLobby(std::shared_ptr<MatchDelegate> delegate) override;
    bool lobbyOpen() const override { return lobbyOpen_; }
    float SynchronisedRandomValue() const override { return randomValue_; }
    std::optional<uint64_t> CurrentPlayerId() const override { return playerId_; }
    void ReportFinalScore(int score) override { reports_.push_back(score); }

    // Host side: a match begins (the lobby closes), or the player leaves the service.
    void BeginMatch(float randomValue, const MatchInfo& match, std::optional<uint64_t> player);
    void Exit();
    void SetRandomValue(float value) { randomValue_ = value; }
    const std::vector<int>& reports() const { return reports_; }
    std::shared_ptr<MatchDelegate> delegate() const { return delegate_; }

  private:
    std::shared_ptr<MatchDelegate> delegate_;
    bool lobbyOpen_ = false;
    float randomValue_ = 0.5f;
    std::optional<uint64_t> playerId_;
    std::vector<int> reports_;
};

struct Sdks {
    std::shared_ptr<TournamentService> tournament = std::make_shared<LocalTournamentService>();
    // The publisher SDK's privacy-policy status callback: whoever waits for it sets it.
    std::function<void(bool accepted)> privacyStatus;
};

}  // namespace quorvell
