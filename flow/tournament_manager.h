#pragma once
// The game's receiver of the tournament service's callbacks: a match about to begin opens
// the game screen (the board deals from the service's random value) and, for a cash match,
// sends the "cashPayout" event and, once per device, the "firstPayedMatch" milestone; the
// service's exit returns to the main screen. A new one is handed to the service at every
// lobby launch.

#include <string>

#include "platform/clock.h"
#include "platform/sdk.h"

namespace quorvell {

class TournamentManager : public MatchDelegate {
  public:
    void OnMatchWillBegin(const MatchInfo& match) override;
    void OnServiceWillExit() override;

    // Opens the lobby the way the main screen's play control and the tutorial's end do:
    // the ambient sound pauses and a new TournamentManager becomes the service's delegate.
    static void LaunchLobby();

    // The analytics texts: the local time as "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm", and a
    // float in general format with at most seven significant digits ("" for none).
    static std::string PurchaseDate(const LocalDateTime& now);
    static std::string LocalPrice(std::optional<float> entryCash);
};

}  // namespace quorvell
