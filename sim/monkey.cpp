/*
 * Plays the game at random from one seed and checks its invariants after each frame. RunMonkey
 * launches a host, adds Checks (and a Recorder if asked) as observers of the input seam, then has
 * Player make one event at a time. The frames an event runs call Checks::AfterFrame, which keeps
 * the first failure; the loop sees it once the event is over and stops. Launch conditions and the
 * player's own generator are drawn in a fixed order from the setup generator, so an added or moved
 * draw changes what an existing seed plays.
 */
#include "sim/monkey.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "board/board.h"
#include "hud/board_hud.h"
#include "hud/card.h"
#include "hud/score_board.h"
#include "platform/graphics.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "screens/screen_manager.h"
#include "sim/autoplay.h"
#include "sim/recorder.h"
#include "sim/scenario.h"

namespace quorvell::sim {
namespace {

constexpr size_t kCardObjects = 106;
// How long an ended hand may take to open its results (it waits about three seconds).
constexpr double kResultsDeadline = 10.0;

// The invariants, after every frame.
class Checks : public InputObserver {
  public:
    explicit Checks(Host& host) : host_(host) {}

    std::optional<MonkeyFailure> failure;
    // Set by RunMonkey before each event and copied into a failure; still 0 while the game is
    // launching.
    long event = 0;
    long hands = 0, endedHands = 0, results = 0;
    size_t matches() const { return matches_; }

    void OnInput(const Input&) override {}
    void OnFrame(float) override {}
    // The order matters. CheckScore notices a new deal and resets what CheckResults remembers of
    // the last hand, and it raises matchDealt_, which CheckReports uses up in the same frame.
    // After a failure nothing more is checked, so the counters stay as they were then.
    void AfterFrame() override {
        if (failure) return;
        Engine& engine = host_.engine();
        CheckErrors(engine);
        auto* board = engine.FindComponent<QuorvellSolitaire>(true);
        if (board && board->cards) {
            CheckCards(*board);
            CheckScore(*board);
            CheckDisplay(*board);
            CheckResults(engine, *board);
        }
        CheckReports(engine);
    }

  private:
    // Several checks may fail in one frame; the first one stays, with the event and frame at which
    // it was seen.
    void Fail(const char* invariant, const std::string& detail) {
        if (failure) return;
        failure = MonkeyFailure{event, host_.engine().frame(), invariant, detail};
    }

    void CheckErrors(Engine& engine) {
        const auto& errors = engine.log().errors();
        if (!errors.empty()) Fail("errors", "logged: " + errors.front());
    }

    void CheckCards(const QuorvellSolitaire& board) {
        // Kept as a member so that its memory is reused from frame to frame.
        cards_.clear();
        for (auto& pile : *board.cards) cards_.insert(cards_.end(), pile.begin(), pile.end());
        cards_.insert(cards_.end(), board.deckCards.begin(), board.deckCards.end());
        cards_.insert(cards_.end(), board.stashedCards.begin(), board.stashedCards.end());
        if (cards_.size() != kCardObjects)
            return Fail("cards", std::to_string(cards_.size()) +
                                     " card objects in the piles, deck and stash, not 106");
        // The right count alone is not enough: one card lost and another held twice still makes
        // 106. Sorting the pointers brings equal ones together, so a single pass finds a card that
        // is in two places.
        std::sort(cards_.begin(), cards_.end());
        auto twice = std::adjacent_find(cards_.begin(), cards_.end());
        if (twice != cards_.end())
            Fail("cards", "the card object of code " + std::to_string((*twice)->Number()) +
                              " is in two places");
    }

    // Follows the score from frame to frame and tells a new hand by a new deal object. The first
    // frame of a hand only sets the baseline, since its score may well be below the last hand's.
    void CheckScore(const QuorvellSolitaire& board) {
        const void* deal = board.gameDataObject.get();
        const int score = board.state().score.Value();
        // A watched line (the analyser's, from the results) is no hand of the player's: it
        // starts from nothing and ends with no results of its own.
        if (board.watching()) {
            // The baseline follows the watched line, but deal_ is left alone and no hand is
            // counted.
            score_ = score;
            undos_ = board.state().undos;
            return;
        }
        if (deal != deal_) {
            deal_ = deal;
            ++hands;
            ScreenManager* screens = ScreenManager::instance(board.engine());
            // Whether the new hand is a match is read at the moment of the deal; CheckReports
            // clears the flag once it has counted the match.
            matchDealt_ = screens && screens->gameType == Constants::GameType::MultiPlay;
            ended_ = false;
            resultsOpened_ = 0;
        } else if (score < score_ && board.state().undos >= undos_) {
            Fail("score", "the score fell from " + std::to_string(score_) + " to " +
                              std::to_string(score) + " with no undo");
        }
        score_ = score;
        undos_ = board.state().undos;
    }

    // Compares the text on screen with the board's score, digit for digit. While something is in
    // flight the text may rightly lag behind, and a hidden board is not judged.
    void CheckDisplay(const QuorvellSolitaire& board) {
        if (!board.gameObject().activeInHierarchy() || !board.NothingInFlight()) return;
        auto* hud = board.gameObject().GetComponent<BoardHud>();
        ScoreBoard* display = hud ? hud->scoreBoard.get() : nullptr;
        if (!display || !display->scoreText) return;
        const std::string shown = display->scoreText->text;
        const int score = board.state().score.Value();
        if (shown != std::to_string(score))
            Fail("display", "nothing is in flight, the score shows " + shown + ", the board has " +
                                std::to_string(score));
    }

    // Runs on each frame of an ended hand. The popup is counted when it appears, not while it
    // stays: open for 30 frames it counts once, but closed and opened again it makes
    // resultsOpened_ 2, which fails.
    void CheckResults(Engine& engine, const QuorvellSolitaire& board) {
        if (!board.ended() || board.watching()) return;
        ScreenManager* screens = ScreenManager::instance(engine);
        const bool onScreen = board.gameObject().activeInHierarchy() && screens &&
                              screens->LastScreenName == "GameScreen";
        // First frame on which this hand is seen as ended. Clearing resultsShown_ lets a popup
        // that is already up on this frame count as the opening.
        if (!ended_) {
            ended_ = true;
            ++endedHands;
            endedAt_ = engine.time();
            stayed_ = true;
            resultsShown_ = false;
        }
        // Once the player has left the game screen this stays false for the rest of the hand, even
        // on coming back, so the deadline is no longer held against it.
        stayed_ = stayed_ && onScreen;
        const bool shown = engine.Find("GameOver") != nullptr;
        if (shown && !resultsShown_) ++results;
        if (shown && !resultsShown_ && ++resultsOpened_ > 1)
            Fail("results", "the results popup opened a second time for one hand");
        resultsShown_ = shown;
        if (resultsOpened_ == 0 && stayed_ && engine.time() - endedAt_ > kResultsDeadline)
            Fail("results", "the hand ended and no results popup opened");
    }

    // A match is a hand of the tournament type: when its deal comes, every earlier match
    // must have been reported (a callback the lobby refuses begins none).
    void CheckReports(Engine& engine) {
        // Counts matches against the scores reported. When the third match is dealt, matches_ is
        // still 2 and exactly 2 reports must exist; only then does it become 3. Between deals
        // there may be one report fewer than matches, as the running match has none yet, but not
        // one more.
        LocalTournamentService* tournament = engine.sdks().localTournament();
        if (!tournament) return;
        const size_t reports = tournament->reports().size();
        if (matchDealt_) {
            matchDealt_ = false;
            if (reports != matches_)
                Fail("reports", std::to_string(reports) + " reports when match " +
                                    std::to_string(matches_ + 1) + " began");
            ++matches_;
        }
        if (reports > matches_)
            Fail("reports",
                 std::to_string(reports) + " reports for " + std::to_string(matches_) + " matches");
    }

    Host& host_;
    std::vector<const Card*> cards_;
    // Compared as an address only and not read through, so it may outlive the deal it came from.
    const void* deal_ = nullptr;
    int score_ = 0, undos_ = 0;
    bool ended_ = false, stayed_ = false, resultsShown_ = false;
    int resultsOpened_ = 0;
    double endedAt_ = 0;
    size_t matches_ = 0;
    bool matchDealt_ = false;
};

// Screen shapes a phone or a window takes.
struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2520}, {1920, 1080}, {1440, 1080}};

// Makes the random events. Each choice draws from random_, so the number and order of draws are
// part of what a seed means.
class Player {
  public:
    Player(Host& host, uint32_t seed) : host_(host), random_(seed) {}

    // Now and then a spell of plain good play, so that hands run to their end as well.
    void Event() {
        // A player mostly waits for the results of a hand that has just ended.
        auto* board = engine().FindComponent<QuorvellSolitaire>();
        // Seven times in ten the event is just a wait of 0.5 to 3 seconds, which gives the results
        // time to open; otherwise play goes on over the ended hand.
        if (board && board->ended() && Uniform(0, 9) < 7) return host_.Advance(Real(0.5f, 3.f));
        // focus_ is the number of events left in a spell of good play. Outside a spell, 3 events
        // in 100 start one of 20 to 200 events. Within it nine events in ten are greedy moves
        // followed by a short wait, and the tenth falls through to the roll below.
        if (focus_ > 0) {
            --focus_;
            if (Uniform(0, 9) > 0) {
                Greedy();
                return host_.Advance(Real(0.05f, 0.6f));
            }
        } else if (Uniform(0, 99) < 3) {
            focus_ = Uniform(20, 200);
        }
        // The limits are cumulative, so an action's share is the gap to the limit before it:
        // TapCard 28 in 100, Greedy 15, TapControl 15, and Time the last 27. Moving one limit
        // changes the shares on both sides of it. The Escape key and WentAway are fed without
        // running a frame here.
        const int roll = Uniform(0, 99);
        if (roll < 28) return TapCard();
        if (roll < 43) return Greedy();
        if (roll < 58) return TapControl();
        if (roll < 62) return TapAnywhere();
        if (roll < 65) return Drag();
        if (roll < 68) return Turn();
        if (roll < 69) return host_.engine().input().Key("Escape");
        if (roll < 70) return host_.engine().input().Feed(WentAway{});
        if (roll < 73) return Service();
        return Time();
    }

  private:
    // Both ends are included, so an index into a list needs its size less one as the high end.
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    float Real(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    Engine& engine() { return host_.engine(); }

    // The uncovered pile cards, the deck's top and the stash's top, whatever they allow.
    void TapCard() {
        // The card at the back of a pile is the uncovered one. Without a board or a card to tap,
        // the tap lands anywhere, so that the event still does something.
        auto* board = engine().FindComponent<QuorvellSolitaire>();
        if (!board || !board->cards) return TapAnywhere();
        std::vector<const Card*> targets;
        for (auto& pile : *board->cards)
            if (!pile.empty()) targets.push_back(pile.back());
        if (!board->deckCards.empty()) targets.push_back(board->deckCards.back());
        if (!board->stashedCards.empty()) targets.push_back(board->stashedCards.back());
        if (targets.empty()) return TapAnywhere();
        host_.TapWorld(TapPoint(*targets[size_t(Uniform(0, int(targets.size()) - 1))]));
    }

    // With no move to make, a control is tapped instead, which keeps a spell of good play from
    // getting stuck.
    void Greedy() {
        if (auto move = GreedyMove(engine())) return host_.TapWorld(*move);
        TapControl();
    }

    // Any active control but the one that quits the game.
    void TapControl() {
        // Gathered afresh each time and used before another frame runs, because frames may destroy
        // the objects pointed to.
        controls_.clear();
        engine().ForEachActive([&](GameObject& o) {
            if (o.name() == "ExitYesButton") return;
            for (auto& c : o.components())
                if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                    controls_.push_back(&o);
                    // Leaves the callback for this object only, so an object with two selectable
                    // components is listed once and is no likelier to be picked.
                    return;
                }
        });
        if (controls_.empty()) return TapAnywhere();
        host_.TapWorld(Middle(*controls_[size_t(Uniform(0, int(controls_.size()) - 1))]));
    }

    void TapAnywhere() {
        const Vec2 size = engine().nextScreenSize();
        host_.Tap(Real(0, size.x), Real(0, size.y));
    }

    void Drag() {
        const Vec2 size = engine().nextScreenSize();
        float x = Real(0, size.x), y = Real(0, size.y);
        InputSeam& input = engine().input();
        input.Pointer(PointerPhase::Down, 0, x, y);
        // One to six moves of up to 80 pixels each way, with a frame before each so that the game
        // sees them one by one. The position is not held to the screen, so a drag near an edge may
        // run off it.
        for (int i = Uniform(1, 6); i > 0; --i) {
            host_.Frames(1);
            x += Real(-80, 80), y += Real(-80, 80);
            input.Pointer(PointerPhase::Drag, 0, x, y);
        }
        input.Pointer(PointerPhase::Up, 0, x, y);
        host_.Frames(1);
    }

    // The shape drawn may be the one already in use; then the resize is to the same size.
    void Turn() {
        const Shape& shape = kShapes[Uniform(0, int(std::size(kShapes)) - 1)];
        engine().input().Resize(shape.width, shape.height);
        host_.Frames(1);
    }

    // The lobby's callbacks while it is open; privacy and connectivity at any time.
    void Service() {
        InputSeam& input = engine().input();
        auto& tournament = engine().sdks().tournament;
        if (tournament && tournament->lobbyOpen()) {
            // With the lobby open, three times in four a match begins and otherwise the service
            // exits. A cash match has an entry of 0.5 to 10 in steps of 0.5; other matches leave
            // entryCash unset.
            if (Uniform(0, 3) > 0) {
                MatchWillBegin match;
                match.random = Real(0, 1);
                match.isCash = Uniform(0, 1) == 1;
                if (*match.isCash) match.entryCash = float(Uniform(1, 20)) / 2;
                input.Feed(match);
            } else {
                input.Feed(ServiceWillExit{});
            }
        } else if (Uniform(0, 1) == 0) {
            input.Feed(PrivacyStatus{Uniform(0, 1) == 1});
        } else {
            input.Feed(Connectivity{Uniform(0, 3) > 0});
        }
        host_.Frames(1);
    }

    // Short and long frames, waits, and now and then long enough for the clock to run out.
    void Time() {
        // Of 100 rolls, 40 run one to four frames at the host's step, 20 run up to three frames at
        // a random step below 0.1 s, 37 wait up to 2.5 s and 3 wait 20 to 90 s.
        const int roll = Uniform(0, 99);
        if (roll < 40) return host_.Frames(Uniform(1, 4));
        if (roll < 60) return host_.Frames(Uniform(1, 3), Real(0.f, 0.1f));
        if (roll < 97) return host_.Advance(Real(0.1f, 2.5f));
        host_.Advance(Real(20, 90));
    }

    Host& host_;
    std::mt19937 random_;
    std::vector<GameObject*> controls_;
    int focus_ = 0;
};

LaunchOptions MonkeyLaunch(std::mt19937& random) {
    LaunchOptions launch;
    const Shape& shape = kShapes[random() % std::size(kShapes)];
    launch.width = shape.width;
    launch.height = shape.height;
    // The mask drops the top bit, so the seed fits an int and is not negative.
    launch.seed = int(random() & 0x7fffffff);
    launch.scene = 0;
    return launch;
}

}  // namespace

MonkeyRun RunMonkey(const MonkeyOptions& options, std::ostream* recording) {
    std::mt19937 setup(options.seed);
    Host host;
    // One run in four stores 0 here. It must come before the recorder's Begin and before the
    // launch, so that the recording holds the same settings the game starts with.
    host.settings().SetInt("tutorial", setup() % 4 == 0 ? 0 : 1);
    LaunchOptions launch = MonkeyLaunch(setup);
    // A fixed date, not today's, keeps a seed's run the same on another day. The game runs on the
    // clock read back from the recorded text, as a replay will.
    const RecordedDate date = RecordableDate(*LocalClock::Parse("2026-12-30T12:00:00+01:00"));
    launch.date = date.clock;

    // Declared after the host, so it is destroyed first: its destructor may still need the engine.
    std::optional<Recorder> recorder;
    if (recording) {
        recorder.emplace(*recording);
        recorder->Begin(host.settings(), launch, date.text);
    }
    Checks checks(host);
    host.Launch(launch, [&](Engine& engine) {
        if (recorder) recorder->Attach(engine);
        engine.input().AddObserver(&checks);
    });

    Player player(host, setup());
    MonkeyRun run;
    // A failure during the launch already ends the run with no event played.
    for (long event = 1; event <= options.events && !checks.failure; ++event) {
        checks.event = event;
        player.Event();
        // Whatever this changes is seen by the checks at the next frame that runs, so usually it
        // is reported under a later event.
        if (options.afterEvent) options.afterEvent(host, event);
        run.events = event;
    }
    // Written before Finish, so that the dump comes ahead of the closing comment line and shows
    // the state at the end of the failing event.
    if (recording && checks.failure) *recording << R"({"dump": "failure"})" << '\n';
    if (recorder) recorder->Finish();
    // The checks are destroyed before the host, so the seam must not keep a pointer to them.
    host.engine().input().RemoveObserver(&checks);
    run.frames = host.engine().frame();
    run.gameTime = host.engine().time();
    run.hands = checks.hands;
    run.endedHands = checks.endedHands;
    run.results = checks.results;
    run.matches = long(checks.matches());
    if (auto tournament = host.engine().sdks().localTournament())
        run.reports = long(tournament->reports().size());
    run.failure = checks.failure;
    return run;
}

}  // namespace quorvell::sim
