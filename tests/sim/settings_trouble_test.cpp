// The headless host on a data directory whose settings store is damaged, busy or locked in
// the middle of a hand: the game starts and every move plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/sqlite_settings_store.h"
#include "sim/scenario.h"
#include "tests/platform/store_test_util.h"

namespace quorvell::sim {
namespace {

// Runs scenarios against a real data directory and checks that trouble with settings.db there
// changes neither the status nor the play. The locked-store test plays one script twice, first
// without a data directory as the reference, then with a LockHolder on the file, and compares the
// boards dump by dump. The dump labels drive the lock: the onDump callback takes it at "lock" and
// releases it at "ended". The damaged-store test instead puts garbage in the file before launch.
struct Outcome {
    int status;
    std::vector<Json> dumps;
    std::string errors;
};

Outcome RunText(const std::string& scenario, ScenarioOptions options) {
    std::istringstream in(scenario);
    std::ostringstream out, err;
    // Braced initialisers are evaluated left to right, so RunScenario has finished before
    // err.str() is read. The order of Outcome's fields therefore matters.
    Outcome r{RunScenario(in, options, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.dumps.push_back(Json::parse(line));
    return r;
}

// An unreadable file gives an empty string, which the caller's search for the opening lines then
// catches.
std::string PracticeHand() {
    std::ifstream file(std::string(QUORVELL_SOURCE_DIR) + "/tests/scenarios/practice_hand.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Moves between deck, stash and piles leave this sum alone, so a change means a card was lost or
// duplicated.
size_t CardsOnTheTable(const Json& board) {
    size_t cards = board["deck"].size() + board["stash"].size();
    for (const Json& pile : board["piles"]) cards += pile.size();
    return cards;
}

// A whole practice hand with the sound turned off before it and toggled on in the pause
// popup while another connection holds the store locked from the first frames to the end.
TEST(SettingsTrouble, AStoreLockedForAWholeHandNeverStopsAMove) {
    std::string hand = PracticeHand();
    const std::string handOpens = "{\"press\": \"PracticeButton\"}\n{\"advance\": 0.5}\n";
    // Inserting at npos would throw, so a changed script has to stop the test here.
    ASSERT_NE(hand.find(handOpens), std::string::npos);
    hand.insert(hand.find(handOpens), "{\"dump\": \"lock\"}\n");
    // Searched for again because the dump just inserted has moved the opening lines along. The
    // pause goes in after them, once the hand is under way.
    hand.insert(hand.find(handOpens) + handOpens.size(),
                "{\"press\": \"PauseButton\"}\n{\"frames\": 30}\n"
                "{\"press\": \"PauseSoundToggle\"}\n{\"frames\": 1}\n"
                "{\"press\": \"PauseCloseButton\"}\n{\"frames\": 30}\n");
    hand = "{\"settings\": {\"Voice\": 0}}\n" + hand;

    const Outcome inMemory = RunText(hand, {});
    ASSERT_EQ(inMemory.status, 0) << inMemory.errors;

    TempDir dir;
    // Declared after dir, so that an early return from a failed assertion releases the lock before
    // the directory object is destroyed.
    std::unique_ptr<LockHolder> lock;
    ScenarioOptions options;
    options.dataDir = dir.File("");
    options.onDump = [&](Engine&, const std::string& label) {
        if (label == "lock") lock = std::make_unique<LockHolder>(dir.File("settings.db"));
        if (label == "ended") lock.reset();
    };
    const Outcome locked = RunText(hand, options);
    ASSERT_EQ(locked.status, 0) << locked.errors;
    ASSERT_EQ(locked.dumps.size(), inMemory.dumps.size());

    for (size_t i = 0; i < locked.dumps.size(); ++i) {
        const Json& board = locked.dumps[i]["board"];
        // Dumps taken while no board exists have nothing to compare.
        if (board.is_null()) continue;
        EXPECT_EQ(board, inMemory.dumps[i]["board"]) << locked.dumps[i]["label"];
        EXPECT_EQ(CardsOnTheTable(board), 106u) << locked.dumps[i]["label"];
    }
    // The last dump but one is expected to show the finished hand. Voice began at 0, so the 1
    // below can come from the pause toggle.
    const Json& ended = locked.dumps[locked.dumps.size() - 2];
    EXPECT_EQ(ended["board"]["ended"], true);
    EXPECT_EQ(ended["board"]["pilesRemoved"], 7);
    EXPECT_EQ(ended["settings"]["Voice"], 1) << "the toggle's change reads back while locked";
    EXPECT_EQ(ended["errors"], Json::array());
    // Saved once the file was free again.
    EXPECT_EQ(SqliteSettingsStore(dir.File("settings.db")).GetInt("Voice"), 1);
}

TEST(SettingsTrouble, ADamagedStoreIsSetAsideAndTheScenarioRuns) {
    TempDir dir;
    WriteBytes(dir.File("settings.db"), Garbage(3000));
    const Outcome r = RunText("{\"launch\": {\"scene\": 1}}\n{\"frames\": 3}\n{\"dump\": \"up\"}\n",
                              {dir.File(""), nullptr});
    // A damaged store is reported on the error stream yet leaves the status at 0, unlike a failed
    // command.
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.errors.rfind("quorvell: settings store ", 0), 0u) << r.errors;
    EXPECT_NE(r.errors.find("kept as"), std::string::npos) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    // Two entries: the damaged file under its new name and the fresh store. A leftover journal
    // file would make a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace quorvell::sim
