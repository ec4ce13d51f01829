// The main screen's controls, the tournament hand-off and its analytics, and the stand-in
// service's lobby and ledger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/board.h"
#include "flow/mainscreen_controller.h"
#include "flow/tournament_manager.h"
#include "flow_fixture.h"
#include "hud/card.h"
#include "presentation/sound_controller.h"

namespace quorvell {
namespace {

using GameType = Constants::GameType;

class TournamentTest : public FlowTest {
  protected:
    // A missing controller or source counts as silence, so the check can be made at any moment
    // without a null pointer being followed.
    bool MusicPlaying() {
        SoundController* sound = SoundController::instance();
        return sound && sound->backgroundSource && sound->backgroundSource->isPlaying();
    }
    // The events keep their members in the order they were written, which is what lets a test
    // compare the dumped text.
    const std::vector<nlohmann::ordered_json>& Events() { return publisher().events(); }
};

TEST_F(TournamentTest, FreshDevicePlaysTheTutorialWithoutTheService) {
    // No tutorial setting is stored, which is how a fresh device looks: the main screen picks the
    // tutorial and hides practice and high scores.
    LaunchGame();
    EXPECT_EQ(Screen(), "MainScreen");
    EXPECT_EQ(screens().gameType, GameType::Tutorial);
    EXPECT_FALSE(Shown("HighScoresButton"));
    EXPECT_FALSE(Shown("PracticeButton"));
    Press("PlayButton");
    EXPECT_EQ(Screen(), "GameScreen");
    EXPECT_EQ(screens().gameType, GameType::Tutorial);
    EXPECT_FALSE(tournament().lobbyOpen());
    EXPECT_FALSE(Shown("BackButton"));  // no way out of the tutorial hand but its end
}

TEST_F(TournamentTest, AfterTheTutorialPlayOpensTheLobbyAndPausesTheMusic) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    EXPECT_EQ(screens().gameType, GameType::MultiPlay);
    EXPECT_TRUE(Shown("HighScoresButton"));
    EXPECT_TRUE(Shown("PracticeButton"));
    // The music has to be heard first, or the silence checked further down would prove nothing.
    ASSERT_TRUE(MusicPlaying());
    Press("PlayButton");
    EXPECT_TRUE(tournament().lobbyOpen());
    EXPECT_TRUE(Shown("TournamentLobby"));
    EXPECT_EQ(Screen(), "MainScreen");  // the service covers the game; no game screen yet
    EXPECT_FALSE(MusicPlaying());

    // The player leaves: the main screen again, with its music.
    Press("LobbyLeaveButton");
    // Gives the service's exit a frame to reach the game, which then brings back the screen and
    // the music.
    host.Frames(1);
    EXPECT_FALSE(tournament().lobbyOpen());
    EXPECT_FALSE(Shown("TournamentLobby"));
    EXPECT_EQ(Screen(), "MainScreen");
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(TournamentTest, MatchesSendCashPayoutAndTheFirstPaidMilestoneOnce) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    TournamentManager::LaunchLobby();
    // Not a cash match, though it carries a price of 2: it sends no event and leaves the
    // first-paid mark unset, so the cash flag decides and not the price.
    ASSERT_TRUE(BeginMatch({false, 2.0f}));
    EXPECT_EQ(Screen(), "GameScreen");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(host.settings().HasKey("playedBefore"));

    TournamentManager::LaunchLobby();
    host.Advance(1.0);  // 10:15:01.0333 local time
    ASSERT_TRUE(BeginMatch({true, 1.5f}, 0.25f, 42));
    // The first cash match sends two events, the payout and then the milestone, and stores
    // playedBefore so that the milestone is not sent again.
    ASSERT_EQ(Events().size(), 2u);
    // Compared as text, so the order of the members counts as well. The price and the date go out
    // as strings, while the identifier is a number.
    EXPECT_EQ(Events()[0].dump(), R"({"event":"cashPayout","params":{"skuId":42,"purchaseDate":")" +
                                      engine().Now().RoundTrip() +
                                      R"(","localPrice":"1.5","localCurrency":"USD"}})");
    EXPECT_EQ(Events()[1].dump(), R"({"milestone":"firstPayedMatch"})");
    EXPECT_EQ(host.settings().GetInt("playedBefore"), 1);

    TournamentManager::LaunchLobby();
    ASSERT_TRUE(BeginMatch({true, std::nullopt}, 0.5f, std::nullopt));
    // One event more and not two: playedBefore is set, so this cash match sends just its payout.
    ASSERT_EQ(Events().size(), 3u);
    // A missing identifier is sent as null but a missing price as an empty string, so both members
    // are there in any case.
    EXPECT_EQ(Events()[2]["params"]["skuId"], nullptr);
    EXPECT_EQ(Events()[2]["params"]["localPrice"], "");
}

TEST_F(TournamentTest, PurchaseDateAndLocalPriceTexts) {
    LocalDateTime t;
    t.year = 2026, t.month = 3, t.day = 7, t.hour = 9, t.minute = 5, t.second = 4;
    // Ticks are ten-millionths of a second, written with all seven digits: 120 becomes .0000120.
    t.ticks = 120;
    // 270 minutes behind UTC, which has to come out as -04:30, with the sign in front and the
    // minutes split off.
    t.offsetMinutes = -(4 * 60 + 30);
    EXPECT_EQ(TournamentManager::PurchaseDate(t), "2026-03-07T09:05:04.0000120-04:30");
    // At most seven significant digits and no trailing zeros: 2.0 gives "2", and 0.1 shows none of
    // the float's inexact tail. 1234567 still fits in seven digits, while 12345678 is rounded and
    // changes to the exponent form.
    const std::pair<std::optional<float>, const char*> prices[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {2.0f, "2"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {std::nullopt, ""},
    };
    for (auto& [price, text] : prices) EXPECT_EQ(TournamentManager::LocalPrice(price), text);
}

TEST_F(TournamentTest, ACallbackWhileTheLobbyIsClosedIsRefused) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    std::string why;
    // The refusal comes with its reason, so the caller can say why nothing happened.
    EXPECT_FALSE(sdks().DeliverServiceExit(&why));
    EXPECT_EQ(why, "the tournament lobby is not open");
    EXPECT_FALSE(BeginMatch({true, 1.0f}));
    Feed(MatchWillBegin{0.5f, true, 1.0f, 7});  // through the seam: logged, nothing happens
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Screen(), "MainScreen");
    // Two presses on the lobby's control within one frame start one match.
    TournamentManager::LaunchLobby();
    // The lobby's controls are looked up by name next, so it gets a frame to come up.
    host.Frames(1);
    GameObject* cash = engine().Find("LobbyCashMatchButton");
    ASSERT_NE(cash, nullptr);
    // The centre of the control, taken from the game's own coordinates to the host's, in which
    // pointer events are given.
    Rect r = cash->rect().WorldRect();
    Vec2 at = engine().input().HostPoint({r.x + r.width / 2, r.y + r.height / 2});
    // Both presses are queued before another frame is stepped, so the second arrives while the
    // first has not yet closed the lobby. A second match would show as a third event.
    for (int i = 0; i < 2; ++i) {
        host.Pointer(PointerPhase::Down, 0, at.x, at.y);
        host.Pointer(PointerPhase::Up, 0, at.x, at.y);
    }
    host.Frames(2);
    EXPECT_EQ(Screen(), "GameScreen");
    EXPECT_EQ(Events().size(), 2u);  // one cashPayout, one milestone
}

TEST_F(TournamentTest, AFurtherMatchDealsAFreshHandFromItsRandomValue) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    TournamentManager::LaunchLobby();
    BeginMatch({true, 1.5f}, 0.25f);
    // The cards are read only after the new hand has had two frames to be dealt.
    host.Frames(2);
    auto* board = engine().FindComponent<QuorvellSolitaire>();
    ASSERT_NE(board, nullptr);
    // The numbers are copied, since the next match deals the same board anew and the cards read
    // here would not keep them.
    std::vector<int> first;
    for (auto* c : board->deckCards) first.push_back(c->Number());
    // The lobby is opened straight from the running hand, so the second match begins with the game
    // screen and its board already in place.
    TournamentManager::LaunchLobby();
    BeginMatch({true, 1.5f}, 0.75f);
    host.Frames(2);
    std::vector<int> second;
    for (auto* c : board->deckCards) second.push_back(c->Number());
    // The random values 0.25 and 0.75 must lead to different orders; the same order twice would
    // mean the second match kept the first hand.
    EXPECT_NE(first, second);
    // The value is the one that came with the latest match.
    EXPECT_EQ(tournament().SynchronisedRandomValue(), 0.75f);
}

TEST_F(TournamentTest, PracticeAndBackToTheMainScreen) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    Press("PracticeButton");
    EXPECT_EQ(Screen(), "GameScreen");
    EXPECT_EQ(screens().gameType, GameType::SinglePlay);
    Press("BackButton");
    EXPECT_EQ(Screen(), "MainScreen");
    // The practice type does not outlive its hand: going back makes the main screen choose from
    // the tutorial setting again.
    EXPECT_EQ(screens().gameType, GameType::MultiPlay);  // the main screen decides again

    // Outside a local hand the action does nothing.
    Press("PlayButton");
    BeginMatch({false, std::nullopt});
    // Called on the component instead of through its control, to show that the action itself
    // refuses during a match, whatever the screen offers.
    engine().FindComponent<BackButton>()->BackToMainScreen();
    EXPECT_EQ(Screen(), "GameScreen");
}

TEST_F(TournamentTest, TheSoundPanelBackdropStands190AboveThePanelInBothOrientations) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    auto* main = engine().FindComponent<MainscreenController>();
    ASSERT_NE(main, nullptr);
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        engine().SetScreenSize(w, h);
        // The layout follows the new size as frames run, so positions are read after two of them.
        host.Frames(2);
        Vec3 panel = main->mutePanel->rect().LocalPosition();
        Vec3 backdrop = main->muteBackground->rect().LocalPosition();
        EXPECT_FLOAT_EQ(backdrop.x, panel.x) << w << "x" << h;
        // The two objects are placed separately, so the 190 between them has to hold in each
        // orientation and not just in the one the scene starts in.
        EXPECT_FLOAT_EQ(backdrop.y, panel.y + 190) << w << "x" << h;
    }
}

TEST_F(TournamentTest, MainScreenControlsDoNotOverlapTheLogoOrEachOther) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    // A wide screen, the same one upright, and a much taller upright one, where the stretched
    // height could pull the controls apart or off the edge.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{1080, 2520}}) {
        engine().SetScreenSize(w, h);
        host.Frames(2);
        std::vector<std::pair<std::string, Rect>> rects;
        for (const char* name : {"Logo", "PlayButton", "PracticeButton", "HighScoresButton",
                                 "ExitButton", "SoundBackdrop"}) {
            GameObject* o = engine().Find(name);
            ASSERT_NE(o, nullptr) << name;
            rects.emplace_back(name, o->rect().WorldRect());
        }
        const Vec2 screen = engine().screenSize();
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& a = rects[i].second;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= screen.x &&
                        a.y + a.height <= screen.y)
                << rects[i].first << " leaves the " << w << "x" << h << " screen";
            // Starting behind i compares each pair once and no rectangle with itself: six
            // rectangles make 15 pairs at each size.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& b = rects[j].second;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching edges are allowed: one that ends at 100 and one that starts at 100 do
                // not overlap.
                bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                             a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart)
                    << rects[i].first << " overlaps " << rects[j].first << " at " << w << "x" << h;
            }
        }
    }
}

// A fresh data directory, made before the host that uses it.
struct DataDirectory {
    DataDirectory() : dir_(Make()) {}
    ~DataDirectory() { std::filesystem::remove_all(dir_); }
    // The name is built from the run's random seed and the running test, so tests do not share a
    // directory. It asks for the current test's name and therefore works only while a test is
    // running, which includes its fixture's constructor.
    static std::string Make() {
        auto dir =
            std::filesystem::temp_directory_path() /
            ("quorvell-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left the directory behind, and an old ledger in it
        // would shift the match numbers.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    std::string dir_;
};

// The order of the bases matters. DataDirectory comes first, so the directory exists before
// FlowTest receives its path, and it is destroyed last, so the files are removed after the host
// has let go of them.
class LedgerTest : private DataDirectory, public FlowTest {
  protected:
    LedgerTest() : FlowTest(dir_) {}
    // Parses every line of a file in the data directory. A line that is not JSON throws and fails
    // the test, so files with damaged lines are read by hand in the tests that make them.
    std::vector<nlohmann::json> Lines(const char* file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ + "/" + file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    using DataDirectory::dir_;
};

TEST_F(LedgerTest, ReportsGoToTheLedgerAndTheLobbyShowsThemAgain) {
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    TournamentManager::LaunchLobby();
    host.Frames(1);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    EXPECT_EQ(Screen(), "GameScreen");
    const float random = tournament().SynchronisedRandomValue();
    EXPECT_TRUE(random >= 0 && random < 1);
    // Reported directly, without playing the hand; the service answers by opening its lobby again
    // with the new result in the first row.
    tournament().ReportFinalScore(640);
    EXPECT_TRUE(tournament().lobbyOpen());
    EXPECT_TRUE(Shown("TournamentLobby"));
    EXPECT_EQ(engine().Find("Recent0")->GetComponent<Text>()->text, "Match 1");
    EXPECT_EQ(engine().Find("RecentScore0")->GetComponent<Text>()->text, "640");
    // The other kind of match, which shows that it gets a ledger entry like the cash match but
    // sends no analytics.
    Press("LobbyPracticeMatchButton");
    host.Frames(1);
    EXPECT_NE(tournament().SynchronisedRandomValue(), random);  // a fresh value each match
    tournament().ReportFinalScore(90);

    auto ledger = Lines(LocalTournamentService::kLedgerFile);
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0]["match"], 1);
    EXPECT_EQ(ledger[0]["score"], 640);
    EXPECT_FLOAT_EQ(ledger[0]["random"].get<float>(), random);
    // Just the date is compared, up to the T, because the time of day moves on with the frames
    // stepped.
    EXPECT_EQ(ledger[0]["time"].get<std::string>().substr(0, 11), "2026-12-29T");
    EXPECT_EQ(ledger[1]["match"], 2);
    auto analytics = Lines(LocalPublisherSdk::kAnalyticsFile);
    ASSERT_EQ(analytics.size(), 2u);  // cashPayout and the milestone
    EXPECT_EQ(analytics[0]["event"], "cashPayout");
    EXPECT_EQ(analytics[0]["params"]["localPrice"], "1.5");
    EXPECT_EQ(analytics[1]["milestone"], "firstPayedMatch");
}

TEST_F(LedgerTest, AFixedMatchRandomAndTheLedgerOfAnEarlierRun) {
    {
        // The block closes the file before the launch, so the service reads it in full. The second
        // line is damaged on purpose.
        std::ofstream ledger(dir_ + "/" + LocalTournamentService::kLedgerFile);
        ledger << R"({"match":4,"random":0.5,"score":300,"time":"x"})"
               << "\n"
               << "not json\n";
    }
    host.settings().SetInt("tutorial", 1);
    sim::LaunchOptions o;
    // Fixes the value for a match begun from the lobby's own control, which otherwise draws a
    // fresh one. 0.125 is exact in a float, so it can be compared for equality.
    o.matchRandom = 0.125f;
    LaunchGame(o);
    // The line that is not JSON adds no entry to the recent matches, and the good one before it is
    // still read.
    ASSERT_EQ(tournament().recent().size(), 1u);
    EXPECT_EQ(tournament().recent()[0].score, 300);
    TournamentManager::LaunchLobby();
    host.Frames(1);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    EXPECT_EQ(tournament().SynchronisedRandomValue(), 0.125f);
    tournament().ReportFinalScore(10);
    // Appended after what was there; the unreadable line is kept and numbering goes on.
    std::ifstream in(dir_ + "/" + LocalTournamentService::kLedgerFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "not json");
    auto last = nlohmann::json::parse(lines[2]);
    // One more than the 4 read from the earlier run, so numbers go on across runs.
    EXPECT_EQ(last["match"], 5);
    EXPECT_EQ(last["score"], 10);
    EXPECT_FLOAT_EQ(last["random"].get<float>(), 0.125f);
}

// A run that ended in the middle of a line leaves it cut: the next record still starts a line
// of its own, and the match numbers go on from the last whole line.
TEST_F(LedgerTest, AfterACutLastLineEveryRecordStaysReadable) {
    // Neither file ends in a line break after its cut record. Both streams are temporaries, closed
    // at the end of their statements and so before the launch.
    std::ofstream(dir_ + "/" + LocalTournamentService::kLedgerFile)
        << R"({"match":4,"random":0.5,"score":300,"time":"x"})" << "\n"
        << R"({"match":5,"rand)";
    std::ofstream(dir_ + "/" + LocalPublisherSdk::kAnalyticsFile) << R"({"time":"x","eve)";
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    TournamentManager::LaunchLobby();
    host.Frames(1);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    tournament().ReportFinalScore(10);

    std::ifstream in(dir_ + "/" + LocalTournamentService::kLedgerFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The whole line, the cut one and the new one. Had the new record been joined to the cut one,
    // there would be two.
    ASSERT_EQ(lines.size(), 3u);
    // The cut record also began with match 5, but it cannot be read, so counting goes on from 4
    // and 5 is given out again.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["match"], 5);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["score"], 10);
    std::ifstream events(dir_ + "/" + LocalPublisherSdk::kAnalyticsFile);
    // Takes the cut first line out of the way; lines[0] is not needed any more and merely receives
    // it. Every line after it has to be valid JSON.
    std::getline(events, lines[0]);
    for (std::string line; std::getline(events, line);)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

// A ledger that cannot be written (a folder in its place, a full disk) is said once; the
// reports are kept and written in order once it can be, and what never could be is said
// with its scores when the game ends.
TEST_F(LedgerTest, AReportTheLedgerCannotTakeIsKeptAndNeverLostSilently) {
    const std::string ledger = dir_ + "/" + LocalTournamentService::kLedgerFile;
    // A folder under the ledger's name makes opening the file for writing fail, on any system and
    // without changing permissions.
    std::filesystem::create_directory(ledger);
    host.settings().SetInt("tutorial", 1);
    LaunchGame();
    // Reads the log afresh at each call, so the same helper serves before and after the ledger can
    // be written again.
    auto warnings = [&] {
        std::vector<std::string> about;
        for (const std::string& w : engine().memoryLog().Texts(LogLevel::Warning))
            if (w.find("tournament ledger") != std::string::npos) about.push_back(w);
        return about;
    };
    TournamentManager::LaunchLobby();
    host.Frames(1);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    tournament().ReportFinalScore(640);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    tournament().ReportFinalScore(90);
    // Two reports have failed by now, but there is one warning: it names the path and says that
    // the reports are kept.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find(ledger), std::string::npos) << warnings()[0];
    EXPECT_NE(warnings()[0].find("kept"), std::string::npos) << warnings()[0];

    // The folder is empty, so this removes it and leaves the name free for a real file.
    std::filesystem::remove(ledger);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    // The next report is what sets off the writing of those held back: 640 and 90 go first, then
    // this one, so the file keeps the order of play.
    tournament().ReportFinalScore(10);
    auto lines = Lines(LocalTournamentService::kLedgerFile);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["score"], 640);
    EXPECT_EQ(lines[1]["score"], 90);
    EXPECT_EQ(lines[2]["score"], 10);
    // Matches are numbered when they are played and not when they are written, so the third is 3
    // although the ledger was blocked for the first two.
    EXPECT_EQ(lines[2]["match"], 3);

    // Blocks the ledger a second time, now with no later match to bring the report out.
    std::filesystem::remove(ledger);
    std::filesystem::create_directory(ledger);
    Press("LobbyCashMatchButton");
    host.Frames(1);
    tournament().ReportFinalScore(77);
    // Closing is the last chance to write. What still cannot be written goes into a final warning
    // with its score, so the result can at least be found in the log.
    tournament().Close();
    ASSERT_FALSE(warnings().empty());
    EXPECT_NE(warnings().back().find("lost"), std::string::npos) << warnings().back();
    EXPECT_NE(warnings().back().find("\"score\":77"), std::string::npos) << warnings().back();
}

}  // namespace
}  // namespace quorvell
