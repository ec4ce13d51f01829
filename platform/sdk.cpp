/*
 * Creates the local services and hands each incoming callback to them, finding them by a cast from
 * the interface pointers.
 */
#include "platform/sdk.h"

#include "platform/local_services.h"

namespace quorvell {

Sdks::Sdks()
    : publisher(std::make_shared<LocalPublisherSdk>()),
      tournament(std::make_shared<LocalTournamentService>()) {}

Sdks::~Sdks() = default;

// The cast gives null once the public member publisher holds another implementation, so callers
// check the result.
LocalPublisherSdk* Sdks::localPublisher() const {
    return dynamic_cast<LocalPublisherSdk*>(publisher.get());
}

LocalTournamentService* Sdks::localTournament() const {
    return dynamic_cast<LocalTournamentService*>(tournament.get());
}

bool Sdks::DeliverPrivacyStatus(bool accepted) {
    if (LocalPublisherSdk* p = localPublisher()) p->ReceivePrivacyStatus(accepted);
    return true;
}

// whyNot may be null. It is filled here only when the tournament service is not the local one;
// otherwise ReceiveMatch gets it.
bool Sdks::DeliverMatch(const MatchStart& match, std::string* whyNot) {
    LocalTournamentService* local = localTournament();
    if (!local) {
        if (whyNot) *whyNot = "no tournament service";
        return false;
    }
    return local->ReceiveMatch(match, whyNot);
}

bool Sdks::DeliverServiceExit(std::string* whyNot) {
    LocalTournamentService* local = localTournament();
    if (!local) {
        if (whyNot) *whyNot = "no tournament service";
        return false;
    }
    return local->ReceiveExit(whyNot);
}

}  // namespace quorvell
