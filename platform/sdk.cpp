#include "platform/sdk.h"

#include "platform/local_services.h"

namespace quorvell {

Sdks::Sdks()
    : publisher(std::make_shared<LocalPublisherSdk>()),
      tournament(std::make_shared<LocalTournamentService>()) {}

Sdks::~Sdks() = default;

LocalPublisherSdk* Sdks::localPublisher() const {
    return dynamic_cast<LocalPublisherSdk*>(publisher.get());
}

LocalTournamentService* Sdks::localTournament() const {
    return dynamic_cast<LocalTournamentService*>(tournament.get());
}

bool Sdks::Deliver(const ServiceCallback& callback, std::string* whyNot) {
    using Kind = ServiceCallback::Kind;
    LocalTournamentService* local = localTournament();
    // Refused before the observer hears it, so that a recording holds only what happened.
    if ((callback.kind == Kind::MatchWillBegin || callback.kind == Kind::ServiceWillExit) &&
        !tournament->lobbyOpen()) {
        if (whyNot) *whyNot = "the tournament lobby is not open";
        return false;
    }
    if (observer) observer(callback);
    switch (callback.kind) {
        case Kind::PrivacyStatus:
            if (LocalPublisherSdk* p = localPublisher()) p->ReceivePrivacyStatus(callback.flag);
            return true;
        case Kind::MatchWillBegin:
            return local ? local->ReceiveMatch(callback.match, whyNot) : false;
        case Kind::ServiceWillExit:
            return local ? local->ReceiveExit(whyNot) : false;
        case Kind::Connectivity:
            if (onConnectivity) onConnectivity(callback.flag);
            return true;
    }
    return false;
}

}  // namespace quorvell
