// The stored results: the scoreboard's order and capacity, the best record's tie-breaks, and
// stored text that cannot be trusted.
#include <gtest/gtest.h>

#include "flow/game_over.h"
#include "flow/stored_records.h"
#include "flow/utils.h"
#include "flow_fixture.h"

namespace quorvell {
namespace {

// Fills in just the members the ordering looks at, with the date, which serves the board tests as
// a label to tell entries apart.
MoveEndState Result(int score, std::string date, int rows = 0, int keys = 0) {
    MoveEndState s;
    s.score = score;
    s.date = std::move(date);
    s.numberOfPilesRemoved = rows;
    s.keysfound = keys;
    return s;
}

std::vector<std::string> Dates(const std::vector<MoveEndState>& list) {
    std::vector<std::string> out;
    for (auto& e : list) out.push_back(e.date);
    return out;
}

class RecordsTest : public FlowTest {
  protected:
    // The Utils calls take no host or engine, so a game has to be running before a test uses them.
    void SetUp() override { LaunchGame(); }
    // Writes the board as a JSON array straight into the settings, past SaveScoreToScoreboard, so
    // that the starting order is exactly the one given. An empty list gives "[]".
    void StoreBoard(const std::vector<MoveEndState>& entries) {
        std::string text = "[";
        for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i].ToJson();
        host.settings().SetString("boardScores", text + "]");
    }
};

TEST_F(RecordsTest, ScoreboardKeepsTheFiveBestOlderFirstAmongEqualScores) {
    // Already in board order and full at five, with two equal scores in the middle to show where a
    // third one goes.
    const std::vector<MoveEndState> stored{Result(900, "a"), Result(700, "b"), Result(700, "c"),
                                           Result(500, "d"), Result(300, "e")};
    struct Case {
        MoveEndState added;
        std::vector<std::string> dates;
    };
    // A new 700 goes behind both stored ones and pushes out the 300 at the end; a 200 is below all
    // five and is dropped; a 1000 takes the first place and again costs the last entry.
    const Case cases[] = {
        {Result(700, "new"), {"a", "b", "c", "new", "d"}},
        {Result(200, "new"), {"a", "b", "c", "d", "e"}},
        {Result(1000, "new"), {"new", "a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        // Saving rewrites the stored board, so each case starts by putting it back.
        StoreBoard(stored);
        Utils::SaveScoreToScoreboard(c.added);
        EXPECT_EQ(Dates(Utils::LoadScoreboardScores()), c.dates) << c.added.score;
    }
    // A short board takes every result, at its place.
    host.settings().SetString("boardScores", "");
    Utils::SaveScoreToScoreboard(Result(5, "x"));
    Utils::SaveScoreToScoreboard(Result(50, "y"));
    EXPECT_EQ(Dates(Utils::LoadScoreboardScores()), (std::vector<std::string>{"y", "x"}));
    // Saving onto an empty string has to leave a proper array behind.
    EXPECT_EQ(host.settings().GetString("boardScores").front(), '[');
}

TEST_F(RecordsTest, BestRecordTieBreaks) {
    // The hands below are measured against 500 points, 3 rows and 2 keys. Score decides first,
    // then more rows, then fewer keys; a full tie keeps the old record.
    const MoveEndState best = Result(500, "best", 3, 2);
    struct Case {
        MoveEndState hand;
        bool wins;
    };
    const Case cases[] = {
        {Result(501, "", 0, 3), true},   // a higher score wins whatever else
        {Result(499, "", 7, 0), false},  // a lower score loses whatever else
        {Result(500, "", 4, 3), true},   // equal score, more rows
        {Result(500, "", 2, 0), false},  // equal score, fewer rows
        {Result(500, "", 3, 1), true},   // equal score and rows, fewer keys
        {Result(500, "", 3, 2), false},  // all equal
        {Result(500, "", 3, 3), false},  // more keys
    };
    for (const Case& c : cases)
        EXPECT_EQ(BestScore::IsNewBest(best, c.hand), c.wins)
            << c.hand.score << "/" << c.hand.numberOfPilesRemoved << "/" << c.hand.keysfound;
    // With no record stored, even a hand of 0 points becomes the best.
    EXPECT_TRUE(BestScore::IsNewBest(std::nullopt, Result(0, "")));
}

TEST_F(RecordsTest, UntrustworthyStoredRecordsReadAsAbsentMembersOrNothing) {
    // Here record says whether a record comes back at all, and problems how many complaints the
    // reading makes. A bad member reads as its default and costs one complaint, while the other
    // members keep their values.
    struct Case {
        const char* text;
        bool record;
        int score, keys;
        std::string date;
        size_t problems;
    };
    // 4294967296 is 2 to the power 32, which would also become 0 if it were cut to 32 bits, so the
    // complaint is what shows that it was refused. An empty text means nothing was stored and is
    // no complaint, unlike text that is no JSON object.
    const Case cases[] = {
        {R"({"score":40})", true, 40, 0, "", 0},                             // lacking keys
        {R"({"score":"40","keysfound":2,"date":"d"})", true, 0, 2, "d", 1},  // wrong type
        {R"({"score":4294967296,"keysfound":1})", true, 0, 1, "", 1},        // beyond an int
        {R"({"score":40.5,"date":7})", true, 0, 0, "", 2},                   // a fraction, a number
        {R"({"jokerused":1,"score":-3})", true, -3, 0, "", 1},
        {"[1,2]", false, 0, 0, "", 1},
        {"{not json", false, 0, 0, "", 1},
        {"", false, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        // A new list for each case, so that its size counts this text's complaints alone.
        std::vector<std::string> problems;
        auto record = ReadStoredRecordText(c.text, problems);
        ASSERT_EQ(record.has_value(), c.record) << c.text;
        EXPECT_EQ(problems.size(), c.problems) << c.text;
        if (!record) continue;
        EXPECT_EQ(record->score, c.score) << c.text;
        EXPECT_EQ(record->keysfound, c.keys) << c.text;
        EXPECT_EQ(record->date, c.date) << c.text;
    }
}

TEST_F(RecordsTest, AnUnreadableScoreboardReadsEmptyIsLoggedAndIsLeftAsItIs) {
    // An object where an array belongs, text that is not JSON, and an array whose first element is
    // bad and whose second is good. The good one comes last because the check after the loop reads
    // the board it leaves.
    for (const char* text : {"{\"score\":1}", "nonsense", "[\"x\", {\"score\": 7}]"}) {
        host.settings().SetString("boardScores", text);
        // The log keeps the errors of earlier rounds, so each round compares with the count just
        // before its own read.
        size_t errors = engine().log().errors().size();
        auto entries = Utils::LoadScoreboardScores();
        EXPECT_GT(engine().log().errors().size(), errors) << text;
        EXPECT_EQ(host.settings().GetString("boardScores"), text);  // reading writes nothing
        EXPECT_LE(entries.size(), 1u) << text;
    }
    EXPECT_EQ(Utils::LoadScoreboardScores().at(0).score, 7);  // the good element survives
}

}  // namespace
}  // namespace quorvell
