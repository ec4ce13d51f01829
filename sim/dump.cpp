/*
 * Collects the state of the running game into one JSON object, mostly through one helper per key.
 * Dump calls the helpers in a fixed order, and the keys keep that order in the output. The helpers
 * here look their components up in the engine on each call and hold nothing between dumps; a
 * missing component gives null instead of an error. Taking a dump is not free of effect, since it
 * takes the list of started sounds.
 */
#include "sim/dump.h"

#include <cmath>

#include "board/board.h"
#include "board/hint_control.h"
#include "hud/board_hud.h"
#include "hud/card.h"
#include "hud/founded_key.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/audio.h"
#include "presentation/sound_controller.h"
#include "sim/daily_dump.h"
#include "sim/flow_dump.h"
#include "sim/layout_dump.h"
#include "sim/screens_commands.h"
#include "sim/tutorial_dump.h"

namespace quorvell::sim {
namespace {

Json SettingsJson(SettingsStore& store) {
    // An object from the start: with no settings the result is {} instead of null, and get_ref
    // would throw on a null value.
    Json out = Json::object();
    // The keys come sorted and once each, so each goes at the end: the ordered object's own
    // insert looks through every key first, which made a large store's dump quadratic.
    auto& keys = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    // Appending skips the check for an existing key, so this relies on All() giving no key twice.
    for (auto& [key, value] : store.All()) keys.emplace_back(key, SettingJson(value));
    return out;
}

Json ErrorsJson(Engine& engine) {
    Json out = Json::array();
    for (auto& line : engine.log().errors()) out.push_back(line);
    return out;
}

// Three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

Json ScreenJson(Engine& engine) {
    return ScreenNameJson(engine);
}
Json PopupsJson(Engine& engine) {
    return ShownPopupsJson(engine);
}
Json GameTypeJson(Engine& engine) {
    return GameTypeValueJson(engine);
}
Json OrientationJson(Engine& engine) {
    return OrientationValueJson(engine);
}
Json CardJson(const Card& card) {
    Json c = Json::object();
    c["code"] = card.Number();
    c["up"] = card.Flipped();
    c["blocked"] = card.blocked;
    c["key"] = card.IsKey();
    c["locked"] = card.Locked();
    return c;
}

// Keeps the list order, so the last code is the top card, the one GreedyMove reads with back().
Json Codes(const std::vector<Card*>& list) {
    Json out = Json::array();
    for (const Card* card : list) out.push_back(card->Number());
    return out;
}

Json BoardJson(Engine& engine) {
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    // A board without its piles counts as no board, which also keeps the loop below from a null
    // pointer.
    if (!board || !board->cards) return nullptr;
    Json piles = Json::array();
    for (auto& pile : *board->cards) {
        Json list = Json::array();
        for (const Card* card : pile) list.push_back(CardJson(*card));
        piles.push_back(std::move(list));
    }
    Json out = Json::object();
    out["piles"] = std::move(piles);
    out["deck"] = Codes(board->deckCards);
    out["stash"] = Codes(board->stashedCards);
    const HandState& hand = board->state();
    out["score"] = hand.score.Value();
    out["combo"] = hand.comboindex.Value();
    out["step"] = hand.multiplyID.Value();
    out["keysFound"] = hand.keysFound;
    out["undos"] = hand.undos;
    out["pilesRemoved"] = hand.numberOfPilesRemoved;
    out["highestCombo"] = hand.highestCombo;
    out["ended"] = board->ended();
    return out;
}
Json HudJson(Engine& engine) {
    auto* scoreBoard = engine.FindComponent<ScoreBoard>(true);
    auto* timer = engine.FindComponent<Timer>(true);
    auto* key = engine.FindComponent<FoundedKey>(true);
    // Null as a whole when none of the three is found; otherwise a missing one makes just its own
    // keys null.
    if (!scoreBoard && !timer && !key) return nullptr;
    auto text = [](const Ref<Text>& t) { return t ? Json(t->text) : Json(nullptr); };
    Json out = Json::object();
    out["score"] = scoreBoard ? text(scoreBoard->scoreText) : Json(nullptr);
    out["timer"] = timer ? text(timer->timerText) : Json(nullptr);
    out["timerTime"] = timer ? FloatJson(timer->timerTime) : Json(nullptr);
    out["timerRunning"] = timer ? Json(timer->isPlaying) : Json(nullptr);
    out["keys"] = key ? text(key->keyFoundText) : Json(nullptr);
    // From the board: the locked card's count and the deck count.
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    Json lock = nullptr;
    // The locked card is looked for on the seventh pile, index 6, hence the size check before
    // indexing. An empty pile, a last card that is not locked or one without a count text leaves
    // the value null.
    if (board && board->cards && board->cards->size() > 6 && !(*board->cards)[6].empty()) {
        const Card* locked = (*board->cards)[6].back();
        if (locked->Locked() && locked->keyCountText) lock = locked->keyCountText->text;
    }
    out["lock"] = lock;
    auto* boardHud = board ? engine.FindComponent<BoardHud>() : nullptr;
    out["deckCount"] = boardHud ? text(boardHud->deckCountText) : Json(nullptr);
    // Goes by the board's own lock card, not by the last card of the seventh pile, so it does not
    // depend on the lookup above.
    out["lockOpen"] = board && board->LockCard() ? Json(board->LockShownOpen()) : Json(nullptr);
    return out;
}

// What of the hand is still under way; `idle` is the board's NothingInFlight.
Json InFlightJson(Engine& engine) {
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    if (!board || !board->cards) return nullptr;
    HandWork::Report r = board->work().Describe();
    Json out = Json::object();
    // The board's own verdict, not one derived from the report's values below, so a dump shows
    // both side by side.
    out["idle"] = board->NothingInFlight();
    out["cards"] = r.cards;
    out["awards"] = r.awards;
    out["keys"] = r.keys;
    out["banners"] = r.banners;
    out["lockOpening"] = r.lockOpening;
    out["lockText"] = r.lockTextPending;
    out["scoreCounting"] = r.scoreCounting;
    return out;
}

// The practice hint: whether it is offered, whether it is searching, the card it points at.
Json HintJson(Engine& engine) {
    auto* hint = engine.FindComponent<HintControl>();
    if (!hint) return nullptr;
    Json out = Json::object();
    out["offered"] = hint->Offered();
    out["searching"] = hint->searching();
    // Null while the hint points at no card.
    out["card"] = hint->pointed() ? Json(hint->pointed()->Number()) : Json(nullptr);
    return out;
}

Json SoundJson(Engine& engine) {
    // Taken at every dump, so that "played" is what started since the previous one.
    std::vector<std::string> played = engine.audio().TakeStarted();
    SoundController* sound = SoundController::instance(engine);
    // The started sounds are already taken at this point, so a dump without a controller drops
    // them and the next one does not report them late.
    if (!sound) return nullptr;
    Json out = Json::object();
    // Without a background source this is false, not null.
    out["music"] = sound->backgroundSource && sound->backgroundSource->isPlaying();
    out["volume"] = FloatJson(sound->VolumeLevel());
    out["played"] = played;
    return out;
}

}  // namespace

Json Dump(Host& host, const std::string& label) {
    Engine& engine = host.engine();
    Json out = Json::object();
    out["label"] = label;
    out["frame"] = engine.frame();
    out["time"] = Rounded(engine.time());
    out["screen"] = ScreenJson(engine);
    out["popups"] = PopupsJson(engine);
    out["gameType"] = GameTypeJson(engine);
    out["orientation"] = OrientationJson(engine);
    out["loader"] = LoaderJson(engine);
    out["lobby"] = LobbyJson(engine);
    out["board"] = BoardJson(engine);
    out["hud"] = HudJson(engine);
    out["inFlight"] = InFlightJson(engine);
    out["hint"] = HintJson(engine);
    out["tutorial"] = TutorialJson(engine);
    out["results"] = ResultsJson(engine);
    out["highScores"] = HighScoresJson(engine);
    out["daily"] = DailyJson(engine);
    out["settings"] = SettingsJson(host.settings());
    out["sound"] = SoundJson(engine);
    out["analytics"] = AnalyticsJson(engine);
    out["reports"] = ReportsJson(engine);
    out["layout"] = LayoutJson(engine);
    out["errors"] = ErrorsJson(engine);
    return out;
}

}  // namespace quorvell::sim
