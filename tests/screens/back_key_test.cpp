// The back key and the player's going away, in every context a player meets: the back key
// acts on what is on top (a popup, the services' own screens, else the screen), the going
// away pauses a hand in play and nothing else, and no popup of a screen left behind shows
// over the next one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hud/timer.h"
#include "platform/input_seam.h"
#include "platform/local_services.h"
#include "platform/sdk.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/hand.h"
#include "sim/scenario.h"
#include "sim/screens_commands.h"

namespace quorvell {
namespace {

using GT = Constants::GameType;

class BackKeyTest : public ::testing::Test {
  public:
    void SetUp() override {
        host.settings().SetInt("tutorial", 1);
        sim::LaunchGameScene(host, {1080, 1920, 5, 10, std::nullopt, 1, std::nullopt});
        host.Frames(5);
    }
    void Run(const sim::Json& command) {
        std::ostringstream out;
        sim::RunCommand(host, command.begin().key(), command, {}, out);
    }
    void Press(const std::string& control) {
        Run({{"press", control}});
        host.Frames(3);
    }
    void CashMatch() {
        Press("PlayButton");
        Run({{"match", {{"random", 0.25}, {"isCash", true}}}});
        host.Advance(1.5);  // dealt, the first stash card landed
    }
    void Hand(GT type) {
        sim::OpenHand(host, type);
        host.Advance(1.5);
    }
    // A running hand's clock at half a second from its end, run out.
    void RunOutTheClock() {
        host.engine().FindComponent<Timer>()->SetTimerTime(0.5f);
        host.Advance(1);
    }
    void Back() {
        host.engine().input().Key("Escape");
        host.Frames(3);
    }
    void GoAway() {
        host.engine().input().Feed(WentAway{});
        host.Frames(3);
    }
    bool LobbyOpen() { return host.engine().sdks().tournament->lobbyOpen(); }
    std::vector<std::string> Popups() {
        return sim::ShownPopupsJson(host.engine()).get<std::vector<std::string>>();
    }
    std::string Screen() { return ScreenManager::instance()->LastScreenName; }
    // Whether the hand's clock runs; none off the game screen.
    std::optional<bool> Clock() {
        if (Screen() != "GameScreen") return std::nullopt;
        return host.engine().FindComponent<Timer>()->isPlaying;
    }
    bool Shows(const std::string& name) {
        bool found = false;
        host.engine().ForEachActive([&](GameObject& o) { found |= o.name() == name; });
        return found;
    }
    const std::vector<int>& Reports() { return host.engine().sdks().localTournament()->reports(); }

    sim::Host host;
};

struct Seen {
    std::string screen;
    std::vector<std::string> popups;
    bool lobby = false;
    std::optional<bool> clock;
};

struct Context {
    const char* name;
    std::function<void(BackKeyTest&)> reach;
    Seen afterBack, afterAway;
};

void PrintTo(const Context& context, std::ostream* out) {
    *out << context.name;
}

class BackKeyContexts : public BackKeyTest, public ::testing::WithParamInterface<Context> {
  public:
    Seen Now() { return {Screen(), Popups(), LobbyOpen(), Clock()}; }
    void Expect(const Seen& expected, const char* what) {
        const Seen now = Now();
        EXPECT_EQ(now.screen, expected.screen) << what;
        EXPECT_EQ(now.popups, expected.popups) << what;
        EXPECT_EQ(now.lobby, expected.lobby) << what;
        EXPECT_EQ(now.clock, expected.clock) << what;
    }
};

const std::vector<std::string> kNone;
using Strings = std::vector<std::string>;

const Context kContexts[] = {
    {"MainScreen", [](BackKeyTest&) {},
     {"MainScreen", Strings{"ExitGame"}, false, std::nullopt},
     {"MainScreen", kNone, false, std::nullopt}},
    {"ExitQuestion", [](BackKeyTest& t) { t.Press("ExitButton"); },
     {"MainScreen", kNone, false, std::nullopt},
     {"MainScreen", Strings{"ExitGame"}, false, std::nullopt}},
    {"HighScores",
     [](BackKeyTest& t) { t.Press("HighScoresButton"); },
     {"MainScreen", kNone, false, std::nullopt},
     {"MainScreen", Strings{"HighScores"}, false, std::nullopt}},
    {"Settings", [](BackKeyTest& t) { t.Press("SettingsButton"); },
     {"MainScreen", kNone, false, std::nullopt},
     {"MainScreen", Strings{"Settings"}, false, std::nullopt}},
    {"Statistics", [](BackKeyTest& t) { t.Press("StatisticsButton"); },
     {"MainScreen", kNone, false, std::nullopt},
     {"MainScreen", Strings{"Statistics"}, false, std::nullopt}},
    {"LobbyBeforeAnyMatch",
     [](BackKeyTest& t) { t.Press("PlayButton"); },
     {"MainScreen", kNone, false, std::nullopt},
     {"MainScreen", kNone, true, std::nullopt}},
    {"CashHand", [](BackKeyTest& t) { t.CashMatch(); },
     {"GameScreen", Strings{"Pause"}, false, false},
     {"GameScreen", Strings{"Pause"}, false, false}},
    {"PracticeHand",
     [](BackKeyTest& t) { t.Hand(GT::SinglePlay); },
     {"GameScreen", Strings{"Pause"}, false, false},
     {"GameScreen", Strings{"Pause"}, false, false}},
    {"TutorialHand", [](BackKeyTest& t) { t.Hand(GT::Tutorial); },
     {"GameScreen", Strings{"Pause"}, false, false},
     {"GameScreen", Strings{"Pause"}, false, false}},
    {"Pause",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.Press("PauseButton");
     },
     {"GameScreen", kNone, false, true},
     {"GameScreen", Strings{"Pause"}, false, false}},
    {"GameRules",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.Press("PauseButton");
         t.Press("GameRulesButton");
     },
     {"GameScreen", kNone, false, true},
     {"GameScreen", Strings{"GameTips"}, false, false}},
    {"SettingsOverPause",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.Press("PauseButton");
         t.Press("PauseSettingsButton");
     },
     {"GameScreen", Strings{"Pause"}, false, false},
     {"GameScreen", Strings{"Settings"}, false, false}},
    {"PrivacySettingsOverPause",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.Press("PauseButton");
         t.Press("PrivacyButton");
     },
     {"GameScreen", Strings{"Pause"}, false, false},
     {"GameScreen", Strings{"Pause"}, false, false}},
    {"HandEnding",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.RunOutTheClock();
     },
     {"GameScreen", kNone, false, false},
     {"GameScreen", kNone, false, false}},
    {"CashResults",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.RunOutTheClock();
         t.host.Advance(4);
     },
     {"GameScreen", kNone, true, false},
     {"GameScreen", Strings{"GameOver"}, false, false}},
    {"LobbyAfterAMatch",
     [](BackKeyTest& t) {
         t.CashMatch();
         t.RunOutTheClock();
         t.host.Advance(4);
         t.Press("ResultsCloseButton");
     },
     {"MainScreen", kNone, false, std::nullopt},
     {"GameScreen", kNone, true, false}},
    {"EndOfTutorial",
     [](BackKeyTest& t) {
         t.Hand(GT::Tutorial);
         PopupManager::instance()->OpenEndOfTutorial();
         t.host.Frames(3);
     },
     {"GameScreen", Strings{"EndOfTutorial"}, false, false},
     {"GameScreen", Strings{"EndOfTutorial"}, false, false}},
};

TEST_P(BackKeyContexts, TheBackKeyActsOnWhatIsOnTop) {
    GetParam().reach(*this);
    const bool privacy = Shows("PrivacySettings");
    Back();
    Expect(GetParam().afterBack, "after the back key");
    if (privacy) {
        EXPECT_FALSE(Shows("PrivacySettings")) << "the back key closes it first";
    }
}

TEST_P(BackKeyContexts, GoingAwayPausesOnlyAHandInPlay) {
    GetParam().reach(*this);
    GoAway();
    Expect(GetParam().afterAway, "after going away");
    // Going away again changes nothing more.
    GoAway();
    Expect(GetParam().afterAway, "after going away twice");
}

INSTANTIATE_TEST_SUITE_P(Contexts, BackKeyContexts, ::testing::ValuesIn(kContexts),
                         [](const auto& info) { return std::string(info.param.name); });

// The results close by the back key as by their control: the score is reported once.
TEST_F(BackKeyTest, ResultsClosedByTheBackKeyReportOnce) {
    CashMatch();
    RunOutTheClock();
    host.Advance(4);
    ASSERT_EQ(Popups(), Strings{"GameOver"});
    Back();
    Back();  // now in the lobby: leaves it
    host.Advance(25);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Screen(), "MainScreen");
}

// After a match, the back key in the lobby leaves it; the next match begins with nothing over
// its board and its clock running.
TEST_F(BackKeyTest, TheNextMatchBeginsWithNothingOverItsBoard) {
    CashMatch();
    RunOutTheClock();
    host.Advance(4);
    Press("ResultsCloseButton");
    ASSERT_TRUE(LobbyOpen());
    Back();
    ASSERT_EQ(Screen(), "MainScreen");
    EXPECT_EQ(Popups(), kNone);
    CashMatch();
    EXPECT_EQ(Popups(), kNone);
    EXPECT_EQ(Clock(), true);
}

// A service callback that arrives while a popup shows: the popup goes with the screen it was
// over, and the new screen starts clean.
TEST_F(BackKeyTest, AServiceCallbackTakesThePopupsOfTheScreenItLeaves) {
    // A paused hand, and the lobby over it (as a finished tutorial opens it).
    CashMatch();
    Press("PauseButton");
    ASSERT_EQ(Popups(), Strings{"Pause"});
    host.engine().sdks().tournament->LaunchLobby(host.engine().sdks().localTournament()->delegate());
    Run({{"match", {{"random", 0.5}, {"isCash", false}}}});
    host.Advance(1.5);
    EXPECT_EQ(Popups(), kNone) << "no pause over the new hand";
    EXPECT_EQ(Clock(), true);

    // The exit question over the main screen, and the service handing back.
    Run({{"open", "MainScreen"}});
    host.Frames(3);
    Press("ExitButton");
    host.engine().sdks().tournament->LaunchLobby(host.engine().sdks().localTournament()->delegate());
    Run({{"serviceExit", true}});
    host.Frames(3);
    EXPECT_EQ(Screen(), "MainScreen");
    EXPECT_EQ(Popups(), kNone);
}

}  // namespace
}  // namespace quorvell
