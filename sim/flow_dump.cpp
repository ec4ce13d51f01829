/*
 * Builds the JSON for the host's flow keys from what the engine holds at the moment of the call.
 * For the popups it looks up the component and copies its label texts and values; for the services
 * it asks the engine's SDK set. A missing component or local service becomes null, so a reader can
 * tell "not there" from "there but empty". ResultsJson nests the deal analysis, read from
 * components on the same game object as the results.
 */
#include "sim/flow_dump.h"

#include "board/line_replay.h"
#include "flow/deal_analysis.h"
#include "flow/game_over.h"
#include "flow/loader_manager.h"
#include "platform/local_services.h"
#include "platform/sdk.h"

namespace quorvell::sim {

namespace {
// An unset label gives null, while a label that is set but blank gives "".
Json TextOf(const Ref<Text>& label) {
    return label ? Json(label->text) : Json(nullptr);
}

// The active component of that type on a shown top-level popup or anywhere active.
template <class T>
T* Shown(Engine& engine) {
    return engine.FindComponent<T>(false);
}
}  // namespace

Json LoaderJson(Engine& engine) {
    LoaderManager* loader = Shown<LoaderManager>(engine);
    if (!loader) return nullptr;
    Json out = Json::object();
    // The bar has its own null, since the loader can be found while its loadingBar is unset.
    out["bar"] = loader->loadingBar ? FloatJson(loader->loadingBar->value()) : Json(nullptr);
    out["text"] = TextOf(loader->loadingText);
    out["value"] = FloatJson(loader->loaderBarValue());
    out["loading"] = loader->loading();
    return out;
}

Json LobbyJson(Engine& engine) {
    return engine.sdks().tournament->lobbyOpen();
}

// The deal analysis on the results and its watched line: null for a hand without one.
Json AnalysisJson(GameObject& popup) {
    auto* analysis = popup.GetComponent<DealAnalysis>();
    // An analysis that has neither started nor finished counts as none; once it is running the
    // object stays through to done.
    if (!analysis || (!analysis->running() && !analysis->done())) return nullptr;
    Json out = Json::object();
    out["caption"] = TextOf(analysis->caption);
    out["score"] = TextOf(analysis->value);
    out["done"] = analysis->done();
    // False covers two cases: no result yet, or a result that is not proved. Read it together with
    // "done".
    out["proved"] = analysis->result() && analysis->result()->proved;
    auto* replay = popup.GetComponent<LineReplay>();
    out["watching"] = replay && replay->playing();
    // Without a LineReplay on the popup, "watching" is false and "taps" is 0 rather than null.
    out["taps"] = replay ? replay->tapsPlayed() : 0;
    return out;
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
    // Unlike the other labels, the timer must also be active in the hierarchy, so the text of a
    // hidden timer is not reported.
    out["timer"] =
        timer && timer->gameObject().activeInHierarchy() ? Json(timer->text) : Json(nullptr);
    out["exit"] = TextOf(results->exitText);
    out["analysis"] = AnalysisJson(results->gameObject());
    return out;
}

Json HighScoresJson(Engine& engine) {
    HighScoresController* scores = Shown<HighScoresController>(engine);
    if (!scores) return nullptr;
    Json rows = Json::array();
    // The two label lists are read in step and the shorter one ends the rows: 5 counts with 3
    // scores give 3 rows.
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
    if (!publisher) return nullptr;
    Json out = Json::array();
    // Each event goes through text and is parsed again, which makes it a Json of the dump's own
    // type. A publisher without events gives [], not null.
    for (auto& event : publisher->events()) out.push_back(Json::parse(event.dump()));
    return out;
}

Json ReportsJson(Engine& engine) {
    LocalTournamentService* tournament = engine.sdks().localTournament();
    if (!tournament) return nullptr;
    return tournament->reports();
}

}  // namespace quorvell::sim
