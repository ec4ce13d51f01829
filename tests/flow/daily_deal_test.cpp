// The daily deal in the running game: the player's local date decides which deal is dealt
// and which day an attempt counts for, in every time zone, and a day once begun gives no
// second counted attempt (a hand left unfinished, a flight west, a clock set back).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/daily_cards.h"
#include "flow/daily_popup.h"
#include "flow/daily_record.h"
#include "platform/engine.h"
#include "platform/local_services.h"
#include "sim/autoplay.h"
#include "sim/host.h"

namespace quorvell {
namespace {

namespace fs = std::filesystem;

// The daily deal of a date, dealt with no hand on the board.
Deal DailyDealOf(const CalendarDate& date) {
    return DailyDealCards(date);
}

class DailyDealGame : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quorvell-daily-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game on the data folder, on its main screen at that local time.
    std::unique_ptr<sim::Host> Start(const std::string& localTime) {
        auto host = std::make_unique<sim::Host>(dir.string());
        host->settings().SetInt("tutorial", 1);
        sim::LaunchOptions launch;
        launch.seed = 5;
        launch.date = LocalClock::Parse(localTime);
        launch.scene = 1;
        host->Launch(launch);
        host->Frames(3);
        return host;
    }
    // From the main screen into the day's hand; the board, or null when none was dealt.
    static QuorvellSolitaire* PlayDaily(sim::Host& host) {
        EXPECT_TRUE(sim::PressControl(host, "DailyButton"));
        host.Advance(0.5);
        if (!sim::PressControl(host, "DailyPlayButton")) return nullptr;
        host.Advance(0.5);
        return host.engine().FindComponent<QuorvellSolitaire>();
    }
    static DailyDealPopup* OpenPopup(sim::Host& host) {
        EXPECT_TRUE(sim::PressControl(host, "DailyButton"));
        host.Advance(0.5);
        return host.engine().FindComponent<DailyDealPopup>();
    }

    fs::path dir;
};

TEST_F(DailyDealGame, TheSameMomentIsTwoDatesAndTwoDealsInTwoTimeZones) {
    struct Case {
        const char* localTime;
        CalendarDate date;
    };
    const Case cases[] = {
        {"2026-12-30T23:30:00Z", {2026, 12, 30}},
        {"2026-12-31T01:30:00+02:00", {2026, 12, 31}},
        {"2026-12-30T13:30:00-10:00", {2026, 12, 30}},
        {"2026-12-31T13:30:00+14:00", {2026, 12, 31}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto host = Start(c.localTime);
        QuorvellSolitaire* board = PlayDaily(*host);
        ASSERT_NE(board, nullptr) << c.localTime;
        EXPECT_TRUE(board->state().deal == DailyDealOf(c.date)) << c.localTime;
        EXPECT_EQ(daily::Read(host->engine()).date, c.date) << c.localTime;
    }
    EXPECT_FALSE(DailyDealOf({2026, 12, 30}) == DailyDealOf({2026, 12, 31}));
}

TEST_F(DailyDealGame, ADayBegunCountsOnceWhereverThePlayerGoes) {
    int kept = -1;
    {
        // Played a little after midnight in Paris, then the window closes mid-hand.
        auto host = Start("2026-12-31T00:30:00+01:00");
        ASSERT_NE(PlayDaily(*host), nullptr);
        for (int i = 0; i < 12; ++i) {
            if (auto move = sim::GreedyMove(host->engine())) host->TapWorld(*move);
            host->Advance(0.25);
        }
        host->Advance(3);
        kept = host->engine().FindComponent<QuorvellSolitaire>()->state().score.Value();
        EXPECT_GT(kept, 0);
        EXPECT_TRUE(host->engine().sdks().localTournament()->reports().empty());
    }
    {
        // Hours later in New York, where it is still the 30th and then the 31st: the day
        // played shows with the score it was left with, and neither date opens again.
        auto host = Start("2026-12-30T23:59:00-05:00");
        DailyDealPopup* popup = OpenPopup(*host);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->playable());
        EXPECT_EQ(popup->line(), daily::ShareLine({2026, 12, 31}, kept, std::nullopt));
        host->Advance(90);  // local midnight passes with the popup open
        EXPECT_EQ(popup->dateText->text, "2026-12-31");
        EXPECT_FALSE(popup->playable());
        EXPECT_FALSE(sim::PressControl(*host, "DailyPlayButton"));
        popup->Play();  // a press that came in before the popup followed the date
        host->Advance(0.5);
        EXPECT_EQ(host->engine().FindComponent<QuorvellSolitaire>(), nullptr);
        EXPECT_EQ(daily::Read(host->engine()).daysPlayed, 1);
    }
    {
        // The next day there: a new deal, and the streak goes on.
        auto host = Start("2027-01-01T08:00:00-05:00");
        QuorvellSolitaire* board = PlayDaily(*host);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->state().deal == DailyDealOf({2027, 1, 1}));
        const DailyRecord record = daily::Read(host->engine());
        EXPECT_EQ(record.streak, 2);
        EXPECT_EQ(record.daysPlayed, 2);
        ASSERT_TRUE(record.best);
        EXPECT_EQ(record.best->score, kept) << "the day left unfinished counts with its score";
    }
}

}  // namespace
}  // namespace quorvell
