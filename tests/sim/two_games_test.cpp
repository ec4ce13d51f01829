// Two games in one process, each on its own engine: side by side on one thread (a move of each
// in turn) and on two threads at once, each plays and reports exactly as it does alone; a game
// made and destroyed beside another takes nothing of the other with it.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "board/board.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/autoplay.h"
#include "sim/hand.h"
#include "sim/host.h"

namespace quorvell::sim {
namespace {

struct Match {
    int seed;
    float random;  // the match's value: its deal
};

// What a game leaves behind: the scores reported to the tournament service and the hand's
// final record.
struct Outcome {
    std::vector<int> reports;
    int score = -1;
    int highestCombo = -1;
    bool operator==(const Outcome&) const = default;
};

// One game from its launch through a cash match, played a greedy move at a time.
class Game {
  public:
    explicit Game(Match match) {
        host_.settings().SetInt("tutorial", 1);
        LaunchOptions o;
        o.seed = match.seed;
        o.matchRandom = match.random;
        o.date = LocalClock::Parse("2026-12-29T10:15:00+01:00");
        LaunchGameScene(host_, o);
    }

    // The game's next step: into the match, a move, or the wait for the results to close.
    // False once it is over.
    bool Step() {
        switch (stage_) {
            case Stage::Lobby:
                EXPECT_TRUE(PressControl(host_, "PlayButton"));
                host_.Advance(0.5);
                stage_ = Stage::Match;
                return true;
            case Stage::Match:
                EXPECT_TRUE(PressControl(host_, "LobbyCashMatchButton"));
                host_.Advance(0.5);
                stage_ = Stage::Play;
                return true;
            case Stage::Play: {
                QuorvellSolitaire* board = Board();
                std::optional<Vec2> move = GreedyMove(host_.engine());
                if (board && !board->ended() && move && ++taps_ < 400) {
                    host_.TapWorld(*move);
                    host_.Advance(0.25);
                    return true;
                }
                if (board) {
                    outcome_.score = board->state().score.Value();
                    outcome_.highestCombo = board->state().highestCombo;
                }
                host_.Advance(25);  // the results, until they close by themselves and report
                outcome_.reports = host_.engine().sdks().localTournament()->reports();
                stage_ = Stage::Over;
                return false;
            }
            case Stage::Over:
                return false;
        }
        return false;
    }
    Outcome PlayToTheEnd() {
        while (Step()) {
        }
        return outcome_;
    }
    const Outcome& outcome() const { return outcome_; }
    Host& host() { return host_; }

  private:
    QuorvellSolitaire* Board() { return host_.engine().FindComponent<QuorvellSolitaire>(); }

    enum class Stage { Lobby, Match, Play, Over };
    Host host_;
    Stage stage_ = Stage::Lobby;
    int taps_ = 0;
    Outcome outcome_;
};

const Match kFirst{5, 0.25f}, kSecond{11, 0.8f};

Outcome Alone(Match match) {
    return Game(match).PlayToTheEnd();
}

TEST(TwoGames, SideBySideOnOneThreadEachPlaysAsAlone) {
    const Outcome first = Alone(kFirst), second = Alone(kSecond);
    ASSERT_EQ(first.reports.size(), 1u);
    ASSERT_EQ(second.reports.size(), 1u);
    ASSERT_NE(first.score, second.score) << "two different deals";

    Game a(kFirst);
    // A game made and destroyed beside it takes nothing of the first one with it.
    std::make_unique<Game>(kSecond).reset();
    Game b(kSecond);
    // Each has its own navigators: the later one was not taken for a duplicate.
    ASSERT_NE(ScreenManager::instance(a.host().engine()), nullptr);
    ASSERT_NE(ScreenManager::instance(b.host().engine()), nullptr);
    ASSERT_NE(ScreenManager::instance(a.host().engine()),
              ScreenManager::instance(b.host().engine()));
    ASSERT_NE(PopupManager::instance(b.host().engine()), nullptr);
    for (bool going = true; going;) {
        const bool aGoes = a.Step();
        const bool bGoes = b.Step();
        going = aGoes || bGoes;
    }
    EXPECT_EQ(a.outcome(), first);
    EXPECT_EQ(b.outcome(), second);
}

TEST(TwoGames, OnTwoThreadsAtOnceEachPlaysAsAlone) {
    const Outcome first = Alone(kFirst), second = Alone(kSecond);
    Outcome there, here;
    std::thread other([&there] { there = Alone(kFirst); });
    here = Alone(kSecond);
    other.join();
    EXPECT_EQ(there, first);
    EXPECT_EQ(here, second);
}

}  // namespace
}  // namespace quorvell::sim
