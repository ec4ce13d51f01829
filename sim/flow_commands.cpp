/*
 * Turns scripted commands into the callbacks the game gets from its outside services, and reads
 * back screens and reports for the dump. A command function checks that the game is launched,
 * fills a ServiceCallback and hands it to Deliver; bad input or a refused delivery ends in a
 * CommandError that starts with the command's name. The functions that return Json give null when
 * their component or local service is not there, except the lobby's, which is a plain true or
 * false.
 */
#include "sim/flow_commands.h"

#include "flow/game_over.h"
#include "flow/loader_manager.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "sim/scenario.h"

namespace quorvell::sim {

namespace {
void NeedLaunch(Host& host, const std::string& name) {
    if (!host.launched()) throw CommandError(name + ": the game has not been launched");
}

bool FlagOf(const Json& command, const char* name) {
    // The const operator[] neither adds nor reports a missing key, so callers must pass a command
    // that holds it.
    const Json& value = command[name];
    if (!value.is_boolean()) throw CommandError(std::string(name) + ": needs true or false");
    return value.get<bool>();
}

void Deliver(Host& host, const ServiceCallback& callback, const std::string& name) {
    std::string whyNot;
    // A refused delivery returns false with its reason, which becomes the error text.
    if (!host.engine().sdks().Deliver(callback, &whyNot)) throw CommandError(name + ": " + whyNot);
}

Json TextOf(const Ref<Text>& label) {
    return label ? Json(label->text) : Json(nullptr);
}

// The active component of that type on a shown top-level popup or anywhere active.
template <class T>
T* Shown(Engine& engine) {
    return engine.FindComponent<T>(false);
}
}  // namespace

void PrivacyCommand(Host& host, const Json& command) {
    NeedLaunch(host, "privacy");
    ServiceCallback report;
    report.kind = ServiceCallback::Kind::PrivacyStatus;
    report.flag = FlagOf(command, "privacy");
    Deliver(host, report, "privacy");
}

void MatchCommand(Host& host, const Json& command) {
    NeedLaunch(host, "match");
    const Json& args = command["match"];
    if (!args.is_object()) throw CommandError("match: needs an object with \"random\"");
    // Nothing is delivered until the checks below have passed, so a rejected command leaves the
    // game as it was. isCash, entryCash and player may be left out and then keep the callback's
    // defaults.
    ServiceCallback begin;
    begin.kind = ServiceCallback::Kind::MatchWillBegin;
    if (!args.contains("random") || !args["random"].is_number())
        throw CommandError("match: needs a number \"random\" from 0 to 1");
    begin.match.random = args["random"].get<float>();
    // The range is tested on the float, so 1.00000001 has already become 1 and passes. Written as
    // a negation, the test would also turn down a NaN, whose comparisons are false.
    if (!(begin.match.random >= 0.f && begin.match.random <= 1.f))
        throw CommandError("match: random must be from 0 to 1");
    if (args.contains("isCash")) {
        if (!args["isCash"].is_boolean()) throw CommandError("match: isCash must be true or false");
        begin.match.info.isCash = args["isCash"].get<bool>();
    }
    if (args.contains("entryCash")) {
        if (!args["entryCash"].is_number()) throw CommandError("match: entryCash must be a number");
        begin.match.info.entryCash = args["entryCash"].get<float>();
    }
    if (args.contains("player")) {
        // Turns down -1 and also 5.0, which JSON parsing stores as a float; going by the unsigned
        // type keeps the full 64 bits that a double would round.
        if (!args["player"].is_number_unsigned())
            throw CommandError("match: player must be an unsigned integer");
        begin.match.player = args["player"].get<uint64_t>();
    }
    Deliver(host, begin, "match");
}

void ServiceExitCommand(Host& host, const Json& command) {
    NeedLaunch(host, "serviceExit");
    (void)command;
    ServiceCallback exit;
    exit.kind = ServiceCallback::Kind::ServiceWillExit;
    Deliver(host, exit, "serviceExit");
}

void OnlineCommand(Host& host, const Json& command) {
    NeedLaunch(host, "online");
    ServiceCallback change;
    change.kind = ServiceCallback::Kind::Connectivity;
    change.flag = FlagOf(command, "online");
    Deliver(host, change, "online");
}

Json LoaderJson(Engine& engine) {
    LoaderManager* loader = Shown<LoaderManager>(engine);
    if (!loader) return nullptr;
    Json out = Json::object();
    out["bar"] = loader->loadingBar ? FloatJson(loader->loadingBar->value()) : Json(nullptr);
    out["text"] = TextOf(loader->loadingText);
    out["value"] = FloatJson(loader->loaderBarValue());
    out["loading"] = loader->loading();
    return out;
}

Json LobbyJson(Engine& engine) {
    return engine.sdks().tournament->lobbyOpen();
}

Json ResultsJson(Engine& engine) {
    GameOver* results = Shown<GameOver>(engine);
    if (!results) return nullptr;
    Json out = Json::object();
    out["highestComboNow"] = TextOf(results->highestComboNow);
    out["keysFoundNow"] = TextOf(results->keysFoundNow);
    out["rowsClearedNow"] = TextOf(results->rowsClearedNow);
    out["scoreNow"] = TextOf(results->scoreNow);
    out["highestComboBest"] = TextOf(results->highestComboBest);
    out["keysFoundBest"] = TextOf(results->keysFoundBest);
    out["rowsClearedBest"] = TextOf(results->rowsClearedBest);
    out["scoreBest"] = TextOf(results->scoreBest);
    Text* timer = results->timerText.get();
    // The other labels give their text even while hidden; this one counts only while it shows.
    out["timer"] = timer && timer->gameObject().activeInHierarchy() ? Json(timer->text)
                                                                     : Json(nullptr);
    out["exit"] = TextOf(results->exitText);
    return out;
}

Json HighScoresJson(Engine& engine) {
    HighScoresController* scores = Shown<HighScoresController>(engine);
    if (!scores) return nullptr;
    Json rows = Json::array();
    // Stops at the shorter list, so 5 dates and 4 scores give 4 rows.
    for (size_t i = 0; i < scores->counts.size() && i < scores->scores.size(); ++i) {
        Json row = Json::object();
        row["date"] = TextOf(scores->counts[i]);
        row["score"] = TextOf(scores->scores[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

Json AnalyticsJson(Engine& engine) {
    LocalPublisherSdk* publisher = engine.sdks().localPublisher();
    // Null means no local publisher; one without events gives an empty array.
    if (!publisher) return nullptr;
    Json out = Json::array();
    // Through text and back, so an event becomes a nested value; the dumped text itself would go
    // in as one string.
    for (auto& event : publisher->events()) out.push_back(Json::parse(event.dump()));
    return out;
}

Json ReportsJson(Engine& engine) {
    LocalTournamentService* tournament = engine.sdks().localTournament();
    if (!tournament) return nullptr;
    return tournament->reports();
}

}  // namespace quorvell::sim
