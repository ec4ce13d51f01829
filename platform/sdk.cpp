#include "platform/sdk.h"

namespace quorvell {

void LocalTournamentService::LaunchLobby(std::shared_ptr<MatchDelegate> delegate) {
    delegate_ = std::move(delegate);
    lobbyOpen_ = true;
}

void LocalTournamentService::BeginMatch(float randomValue, const MatchInfo& match,
                                        std::optional<uint64_t> player) {
    randomValue_ = randomValue;
    playerId_ = player;
    lobbyOpen_ = false;
    if (auto d = delegate_) d->OnMatchWillBegin(match);
}

void LocalTournamentService::Exit() {
    lobbyOpen_ = false;
    if (auto d = delegate_) d->OnServiceWillExit();
}

}  // namespace quorvell
