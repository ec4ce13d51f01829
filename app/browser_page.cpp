#include "app/browser_page.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>

#include "board/board.h"
#include "board/game_random.h"
#include "hud/card.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/sdl/desktop_host.h"
#include "platform/tween.h"
#include "rules/constants.h"
#include "rules/daily_deal.h"
#include "rules/deal_json.h"
#include "rules/rules.h"
#include "sim/daily_dump.h"
#include "sim/json_util.h"
#include "sim/scenario.h"
#include "sim/screens_commands.h"
#endif

namespace quorvell::browser {

#if defined(__EMSCRIPTEN__)

namespace {

Engine* gEngine = nullptr;
DesktopHost* gHost = nullptr;

// Forwards every call; after a write the page saves the data folder (it gathers the saves
// of one frame into one).
class PageSavedStore : public SettingsStore {
  public:
    explicit PageSavedStore(std::shared_ptr<SettingsStore> store) : store_(std::move(store)) {}
    std::optional<SettingValue> Find(const std::string& key) const override {
        return store_->Find(key);
    }
    void Set(const std::string& key, const SettingValue& value) override {
        store_->Set(key, value);
        Saved();
        if (!keepAsked_ && HoldsResults(key)) {
            keepAsked_ = true;
            EM_ASM({
                if (Module.quorvellKeepData) Module.quorvellKeepData();
            });
        }
    }
    std::map<std::string, SettingValue> All() const override { return store_->All(); }
    // A write the store could not make at once and makes now is saved with the next write
    // or when the page is hidden.
    void Flush() override { store_->Flush(); }

  private:
    static void Saved() { SaveDataSoon(); }
    // What a player would miss if the browser cleared the site's storage: the best record
    // (flow/game_over), the scoreboard (flow/utils), the finished tutorial. The first of them
    // stored, at the end of the first hand played through, is when the page asks the browser
    // to keep the storage (some browsers ask the player, which makes no sense at a first start).
    static bool HoldsResults(const std::string& key) {
        return key == "BESTSTATS" || key == "boardScores" || key == "tutorial";
    }
    std::shared_ptr<SettingsStore> store_;
    bool keepAsked_ = false;
};

void Frame() {
    // "Leave the game? Yes": the page goes back past the game in the browser's history. Where
    // the browser keeps the page (nothing to go back to), the game goes on.
    if (gEngine->quitRequested()) {
        gEngine->QuitHandled();
        EM_ASM({
            if (Module.quorvellLeave) Module.quorvellLeave();
        });
    }
    if (!gHost->Tick(*gEngine)) emscripten_cancel_main_loop();
}

sim::Json PagePoint(Vec2 world) {
    const Vec2 p = gHost->WorldToWindowPoints(*gEngine, world);
    return sim::Json::array({p.x, p.y});
}

sim::Json Controls() {
    sim::Json out = sim::Json::object();
    gEngine->ForEachActive([&](GameObject& o) {
        for (auto& c : o.components()) {
            auto* control = dynamic_cast<Selectable*>(c.get());
            if (!control || !control->isActiveAndEnabled()) continue;
            const Rect r = o.rect().WorldRect();
            out[o.name()] = PagePoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            return;
        }
    });
    return out;
}

sim::Json CardJson(const Card* card, bool playable) {
    if (!card) return nullptr;
    return {{"code", card->Number()},
            {"faceUp", card->Flipped()},
            {"blocked", card->Blocked()},
            {"playable", playable},
            {"tap", PagePoint(sim::TapPoint(*card))}};
}

sim::Json Board() {
    auto* board = gEngine->FindComponent<QuorvellSolitaire>();
    if (!board || !board->cards) return nullptr;
    Card* stashTop = board->stashedCards.empty() ? nullptr : board->stashedCards.back();
    sim::Json piles = sim::Json::array();
    for (const auto& pile : *board->cards) {
        Card* top = pile.empty() ? nullptr : pile.back();
        const bool playable = top && stashTop && top->Flipped() && !top->Blocked() &&
                              CodesCombine(stashTop->Number(), top->Number());
        piles.push_back(CardJson(top, playable));
    }
    Card* deckTop = board->deckCards.empty() ? nullptr : board->deckCards.back();
    return {{"idle", board->NothingInFlight()},
            {"score", board->dealt() ? board->state().score.Value() : 0},
            {"deck", board->deckCards.size()},
            {"deckTop", CardJson(deckTop, deckTop && !deckTop->Blocked())},
            {"stashTop", CardJson(stashTop, false)},
            {"piles", piles}};
}

// The hand's clock: whether it runs and what is left; null off the game screen.
sim::Json Clock() {
    auto* timer = gEngine->FindComponent<Timer>();
    if (!timer) return nullptr;
    return {{"running", timer->isPlaying}, {"left", timer->TimerTime()}};
}

sim::Json Reports() {
    LocalTournamentService* tournament = gEngine->sdks().localTournament();
    return tournament ? sim::Json(tournament->reports()) : sim::Json::array();
}

}  // namespace

bool InBrowser() {
    return true;
}

std::shared_ptr<SettingsStore> SavedAfterEachWrite(std::shared_ptr<SettingsStore> store) {
    return std::make_shared<PageSavedStore>(std::move(store));
}

void FirstPictureShown() {
    EM_ASM({
        if (Module.quorvellFirstPicture) Module.quorvellFirstPicture();
    });
}

void SaveDataSoon() {
    EM_ASM({
        if (Module.quorvellSaveData) Module.quorvellSaveData();
    });
}

bool PrefersReducedMotion() {
    return EM_ASM_INT({
        return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches
                   ? 1
                   : 0;
    }) != 0;
}

bool ShareText(const std::string& text) {
    // Both need the page's user activation, which a tap's frame still has.
    return EM_ASM_INT(
               {
                   var text = UTF8ToString($0);
                   if (navigator.share) {
                       navigator.share({text : text}).catch(function(){});
                       return 0;
                   }
                   if (!navigator.clipboard) return 0;
                   navigator.clipboard.writeText(text).catch(function(e) {
                       console.warn('quorvell: the line could not be copied:', e);
                   });
                   return 1;
               },
               text.c_str()) != 0;
}

void RunFrames(Engine& engine, DesktopHost& host) {
    gEngine = &engine;
    gHost = &host;
    // 0: at the display's rate (requestAnimationFrame); main returns, the page stays.
    emscripten_set_main_loop(Frame, 0, 0);
}

#else

bool InBrowser() {
    return false;
}
std::shared_ptr<SettingsStore> SavedAfterEachWrite(std::shared_ptr<SettingsStore> store) {
    return store;
}
void FirstPictureShown() {}
void SaveDataSoon() {}
bool PrefersReducedMotion() {
    return false;
}
bool ShareText(const std::string&) {
    return false;
}
void RunFrames(Engine&, DesktopHost&) {}

#endif

}  // namespace quorvell::browser

#if defined(__EMSCRIPTEN__)
// The page's tests read the game's state here: one JSON object, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvell_state() {
    using namespace quorvell;
    static std::string text;
    if (!browser::gEngine) return "null";
    Engine& engine = *browser::gEngine;
    const sim::Json state = {{"frame", engine.frame()},
                             {"screen", sim::ScreenNameJson(engine)},
                             {"popups", sim::ShownPopupsJson(engine)},
                             {"gameType", sim::GameTypeValueJson(engine)},
                             {"orientation", sim::OrientationValueJson(engine)},
                             {"voice", engine.settings().GetInt("Voice", 1)},
                             {"reducedMotion", engine.tweens().reducedMotion()},
                             {"controls", browser::Controls()},
                             {"board", browser::Board()},
                             {"clock", browser::Clock()},
                             {"lobby", engine.sdks().tournament->lobbyOpen()},
                             {"reports", browser::Reports()},
                             {"daily", sim::DailyJson(engine)}};
    text = state.dump();
    return text.c_str();
}

// A deal made here as `quorvell deal` makes it natively: the tests compare the two.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvell_deal(int gameType, int seed,
                                                          float tournamentValue) {
    static std::string text;
    quorvell::Random random(seed);
    quorvell::GameRandomDraws draws(random);
    text = quorvell::DealJson(gameType, draws, tournamentValue);
    return text.c_str();
}

// The daily deal of a date ("2026-12-30"), made here as `quorvell deal --type daily --date`
// makes it natively; "null" for text that is not a date.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvell_daily_deal(const char* date) {
    static std::string text;
    const auto day = quorvell::ParseIsoDate(date ? date : "");
    if (!day) return "null";
    quorvell::Random random(1);
    quorvell::GameRandomDraws draws(random);
    text = quorvell::DealJson(int(quorvell::Constants::GameType::Daily), draws,
                              quorvell::DailyRandomValue(*day));
    return text.c_str();
}

// The browser's back button (and a phone's): the page hears it and passes it on as the back
// key, which acts on what is on top.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvell_back() {
    if (quorvell::browser::gEngine) quorvell::browser::gEngine->input().Key("Escape");
}

// Tests set a stored int setting with this (a finished tutorial, say) before a reload.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvell_set_int_setting(const char* key, int value) {
    if (quorvell::browser::gEngine) quorvell::browser::gEngine->settings().SetInt(key, value);
}
#endif
