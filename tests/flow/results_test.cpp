// The results popup by game type, its countdown and its one close; the high-score rows; the
// exit question.
#include <gtest/gtest.h>

#include "content/content.h"
#include "board/board.h"
#include "flow/game_over.h"
#include "hud/timer.h"
#include "flow/tournament_manager.h"
#include "flow/utils.h"
#include "flow_fixture.h"

namespace quorvell {
namespace {

using GameType = Constants::GameType;

// A finished hand with harmless defaults, so that a test names just the figures it is about. The
// type is carried as an int, as ResponseData holds it.
ResponseData Hand(int score, GameType type, int rows = 2, int keys = 1, int combo = 4) {
    ResponseData r;
    r.gameType = int(type);
    r.moveEndState.score = score;
    r.moveEndState.numberOfPilesRemoved = rows;
    r.moveEndState.keysfound = keys;
    r.moveEndState.highestCombo = combo;
    r.moveEndState.date = "29/12/2026";
    return r;
}

class ResultsTest : public FlowTest {
  protected:
    void SetUp() override {
        // Stored before the launch, so that the main screen comes up with the practice and
        // high-score controls and not with the tutorial.
        host.settings().SetInt("tutorial", 1);
        LaunchGame();
    }
    // A weak reference: a closed results popup frees itself at the end of its frame.
    Ref<GameOver> Open(const ResponseData& hand) {
        // The game type is held both by the screens and in the hand; since no board has been
        // played to its end here, the two are brought into step by hand.
        screens().gameType = static_cast<GameType>(hand.gameType);
        popups().OpenGameOverPopup(hand);
        return engine().FindComponent<GameOver>();
    }
    // A missing text becomes "(none)", so the comparison fails with a readable message instead of
    // going through an empty reference.
    std::string TextOf(const Ref<Text>& t) { return t ? t->text : "(none)"; }
    int BoardWrites() {
        // Every write of the scoreboard puts one more entry in it here: it starts empty.
        return static_cast<int>(Utils::LoadScoreboardScores().size());
    }
};

TEST_F(ResultsTest, AMatchClosesByItselfAfterTwentySecondsAndReportsOnce) {
    // A match can begin only while the lobby is open, so the lobby comes first here and before
    // each later match.
    TournamentManager::LaunchLobby();
    BeginMatch({true, 1.0f});
    Ref<GameOver> results = Open(Hand(260, GameType::MultiPlay));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(TextOf(results->timerText), "20");
    EXPECT_EQ(TextOf(results->exitText), "OK");
    EXPECT_FALSE(Shown("ReplayButton"));
    // The text drops the fraction: after one frame 19.98 seconds are left, and it reads 19.
    host.Frames(1);
    EXPECT_EQ(TextOf(results->timerText), "19");
    // Together with the frame before, 19.92 seconds have gone and nothing is reported yet; the 0.2
    // that follow carry the countdown past 20.
    host.Advance(19.9);
    EXPECT_TRUE(tournament().reports().empty());
    host.Advance(0.2);
    EXPECT_EQ(tournament().reports(), std::vector<int>{260});
    EXPECT_EQ(BoardWrites(), 1);
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_TRUE(tournament().lobbyOpen());  // the service's screens again

    // Longer than a whole countdown, so a popup that went on counting after its close would report
    // a second time.
    host.Advance(25);
    EXPECT_EQ(tournament().reports(), std::vector<int>{260});
    EXPECT_EQ(BoardWrites(), 1);
    EXPECT_FALSE(results) << "a closed results popup stays in the scene";

    // A second close before the closed popup is freed (at the end of the frame): one report.
    BeginMatch({true, 1.0f});
    results = Open(Hand(300, GameType::MultiPlay));
    ASSERT_TRUE(results);
    results->Close();
    results->Close();
    host.Frames(1);
    EXPECT_EQ(tournament().reports(), (std::vector<int>{260, 300}));
    EXPECT_EQ(BoardWrites(), 2);
}

TEST_F(ResultsTest, ALongFrameTakesTheCountdownToZeroAndClosesOnce) {
    TournamentManager::LaunchLobby();
    BeginMatch({false, std::nullopt});
    Ref<GameOver> results = Open(Hand(75, GameType::MultiPlay));
    ASSERT_TRUE(results);
    // A single step of 45 seconds, more than twice the countdown, must still end in one close and
    // one report.
    host.Frames(1, 45.f);
    EXPECT_EQ(tournament().reports(), std::vector<int>{75});
    EXPECT_EQ(BoardWrites(), 1);
}

TEST_F(ResultsTest, PressingOkReportsTheBoardsFinalScore) {
    TournamentManager::LaunchLobby();
    BeginMatch({true, 1.0f});
    Open(Hand(1905, GameType::MultiPlay));
    host.Frames(2);
    Press("ResultsCloseButton");
    EXPECT_EQ(tournament().reports(), std::vector<int>{1905});
    // The service and the scoreboard are given the same score; the board was empty, so the hand is
    // its first entry.
    EXPECT_EQ(Utils::LoadScoreboardScores().at(0).score, 1905);
}

TEST_F(ResultsTest, APracticeHandHasNoCountdownReportsNothingAndReplaysANewHand) {
    Press("PracticeButton");
    Ref<GameOver> results = Open(Hand(300, GameType::SinglePlay));
    EXPECT_FALSE(results->isCounting);
    EXPECT_FALSE(results->timerText->gameObject().activeInHierarchy());
    EXPECT_EQ(TextOf(results->exitText), "EXIT");
    EXPECT_TRUE(Shown("ReplayButton"));
    // Well past the 20 seconds after which a match's popup closes itself.
    host.Advance(30);
    EXPECT_TRUE(Shown("GameOver"));  // no countdown: it stays
    // The best record is replaced all the same.
    EXPECT_NE(host.settings().GetString("BESTSTATS").find("\"score\":300"), std::string::npos);

    Press("ReplayButton");
    EXPECT_FALSE(Shown("GameOver"));
    // Replay goes straight into a new hand, without a stop at the main screen.
    EXPECT_EQ(Screen(), "GameScreen");
    EXPECT_EQ(screens().gameType, GameType::SinglePlay);
    EXPECT_TRUE(tournament().reports().empty());
    // Neither the close nor the replay puts a practice hand on the scoreboard; it can change just
    // the best record.
    EXPECT_EQ(BoardWrites(), 0);
}

TEST_F(ResultsTest, ATutorialHandsResultsHandOverToTheTournament) {
    // SetUp has launched with the tutorial done. The setting is taken back and the main screen
    // opened again, because that is where the game type is decided.
    host.settings().SetInt("tutorial", 0);
    screens().OpenMainScreen(screens().LastScreen);
    Press("PlayButton");
    ASSERT_EQ(screens().gameType, GameType::Tutorial);
    Ref<GameOver> results = Open(Hand(120, GameType::Tutorial));
    EXPECT_EQ(TextOf(results->exitText), "OK");
    // Just past the 20-second countdown, which runs for a tutorial hand as well. Its close marks
    // the tutorial as done, switches the type to matches and opens the lobby.
    host.Advance(20.1);
    EXPECT_EQ(host.settings().GetInt("tutorial"), 1);
    EXPECT_EQ(screens().gameType, GameType::MultiPlay);
    EXPECT_EQ(Screen(), "MainScreen");
    EXPECT_TRUE(tournament().lobbyOpen());
    // No match was begun with the service, so there is no score to report to it.
    EXPECT_TRUE(tournament().reports().empty());
}

TEST_F(ResultsTest, TheBestColumnShowsTheStoredRecordUntilAHandBeatsIt) {
    Press("PracticeButton");
    // Nothing is stored yet, so this hand is the best at once and the popup shows it in both
    // columns.
    Ref<GameOver> results = Open(Hand(400, GameType::SinglePlay, 3, 2, 6));
    EXPECT_EQ(TextOf(results->scoreBest), "400");
    const std::string stored = host.settings().GetString("BESTSTATS");
    EXPECT_EQ(stored, Hand(400, GameType::SinglePlay, 3, 2, 6).moveEndState.ToJson());
    // The whole record is stored, all ten members, and not just those that decide which hand is
    // better.
    EXPECT_EQ(nlohmann::json::parse(stored).size(), 10u);

    results->Close();
    // Score, rows and keys tie, and the combo is no tie-break: the 9 shows as this hand's figure
    // while the best column keeps 6.
    results = Open(Hand(400, GameType::SinglePlay, 3, 2, 9));  // as many keys: no new best
    EXPECT_EQ(TextOf(results->highestComboBest), "6");
    EXPECT_EQ(TextOf(results->highestComboNow), "9");
    results->Close();
    // One key fewer wins the tie. The record is replaced as a whole, so the best combo goes down
    // from 6 to 1 with it.
    results = Open(Hand(400, GameType::SinglePlay, 3, 1, 1));  // fewer keys: a new best
    EXPECT_EQ(TextOf(results->keysFoundBest), "1");
    EXPECT_EQ(TextOf(results->highestComboBest), "1");
}

TEST_F(ResultsTest, AStoredBestThatCannotBeReadCountsAsNone) {
    host.settings().SetString("BESTSTATS", R"({"score":"lots","keysfound":2})");
    Press("PracticeButton");
    Ref<GameOver> results = Open(Hand(10, GameType::SinglePlay));
    // Read with the bad member absent (score 0): the hand's 10 beats it.
    EXPECT_EQ(TextOf(results->scoreBest), "10");
    // The bad member is passed over but not silently: reading it leaves an error in the log.
    EXPECT_FALSE(engine().log().errors().empty());
}

TEST_F(ResultsTest, HighScoreRowsShowTheBoardBestFirstAndEmptyRowsAfter) {
    Press("HighScoresButton");
    auto* rows = engine().FindComponent<HighScoresController>();
    ASSERT_NE(rows, nullptr);
    // Rows 0 to 4 are indexed below, so the count has to be right first.
    ASSERT_EQ(rows->counts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rows->counts[i]->text, "");
        EXPECT_EQ(rows->scores[i]->text, "0");
        // Unused rows hold "0" but are switched off, so the text and the visibility are checked
        // apart.
        EXPECT_FALSE(rows->scores[i]->gameObject().activeInHierarchy()) << "no row of zeros";
    }
    EXPECT_TRUE(Shown("NoScoresYet")) << "an empty list says how it fills";
    Press("HighScoresCloseButton");
    EXPECT_FALSE(Shown("HighScores"));

    // Saved out of order on purpose: 50, 700, 90 has to come out as 700, 90, 50.
    for (auto [score, date] :
         {std::pair{50, "01/01/2026"}, std::pair{700, "02/01/2026"}, std::pair{90, "03/01/2026"}}) {
        MoveEndState s;
        s.score = score;
        s.date = date;
        Utils::SaveScoreToScoreboard(s);
    }
    Press("HighScoresButton");
    // Looked up again, since the popup was closed and opened anew since the last lookup.
    rows = engine().FindComponent<HighScoresController>();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"02/01/2026", "700"}, {"03/01/2026", "90"}, {"01/01/2026", "50"}, {"", "0"}, {"", "0"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rows->counts[i]->text, expected[i].first) << i;
        EXPECT_EQ(rows->scores[i]->text, expected[i].second) << i;
        // Three results are stored, so rows 0 to 2 are on and the two after them stay off.
        EXPECT_EQ(rows->scores[i]->gameObject().activeInHierarchy(), i < 3) << i;
    }
    EXPECT_FALSE(Shown("NoScoresYet"));
}

// A practice hand that ends by itself, left by its back control in the pause before the
// results: the results come at once (the best record with them); afterwards back leaves.
TEST_F(ResultsTest, BackInThePauseBeforeAPracticeHandsResultsBringsThemAtOnce) {
    Press("PracticeButton");
    host.Advance(1.5);
    // Leaves half a second on the hand's clock; the full second that follows runs it out, and the
    // hand ends without a press.
    engine().FindComponent<Timer>()->SetTimerTime(0.5f);
    host.Advance(1);
    ASSERT_TRUE(engine().FindComponent<QuorvellSolitaire>()->ended());
    ASSERT_FALSE(Shown("GameOver")) << "the pause before the results";
    Press("BackButton");
    host.Frames(2);
    EXPECT_EQ(Screen(), "GameScreen");
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_NE(engine().settings().GetString("BESTSTATS", ""), "") << "the best record is kept";
    // Time enough for the pause to run out. Had back not cancelled it, the results would be opened
    // a second time here.
    host.Advance(4);
    EXPECT_TRUE(Shown("GameOver")) << "once: the pause does not open them again";
    // Closing a practice hand's results leaves the game screen up, so back has to be pressed once
    // more to leave.
    Press("ResultsCloseButton");
    host.Frames(2);
    Press("BackButton");
    host.Frames(2);
    EXPECT_EQ(Screen(), "MainScreen");
}

TEST_F(ResultsTest, ExitYesQuitsTheGameAndNoClosesTheQuestion) {
    Press("ExitButton");
    ASSERT_TRUE(Shown("ExitGame"));
    Press("ExitNoButton");
    EXPECT_FALSE(Shown("ExitGame"));
    EXPECT_FALSE(engine().quitRequested());
    Press("ExitButton");
    Press("ExitYesButton");
    EXPECT_TRUE(engine().quitRequested());
}

TEST(ExitGameWithoutQuit, YesIsOfferedWhereTheGameCanCloseOrLeave) {
    // A window closes; a page leaves (back past the game); a host that can do neither offers
    // no yes and ignores the request.
    struct Host {
        bool quit, leave;
    };
    // Neither host can quit by itself, so what differs is whether it can leave, and the expected
    // results below follow from that flag alone.
    for (Host h : {Host{false, false}, Host{false, true}}) {
        SCOPED_TRACE(h.leave ? "leaves" : "neither");
        EngineOptions options;
        options.hostCanQuit = h.quit;
        options.hostCanLeave = h.leave;
        // A bare engine instead of the fixture's host, because these two options are given when
        // the engine is made.
        Engine engine(options);
        content::Launch(engine, 1);
        for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);
        PopupManager::instance()->OpenExit();
        engine.Step(1.f / 60);
        EXPECT_NE(engine.Find("ExitNoButton"), nullptr);
        EXPECT_EQ(engine.Find("ExitYesButton") != nullptr, h.leave);
        // Asked of the engine directly, since there is no yes to press where the host can neither
        // quit nor leave.
        engine.RequestQuit();
        EXPECT_EQ(engine.quitRequested(), h.leave);
        // Tells the engine that the host has acted on the request, which clears it; with none
        // pending it changes nothing.
        engine.QuitHandled();
        EXPECT_FALSE(engine.quitRequested());
    }
}

}  // namespace
}  // namespace quorvell
