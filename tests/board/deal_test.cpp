#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

#include "board/game_random.h"
#include "platform/random.h"
#include "rules/constants.h"
#include "rules/daily_deal.h"
#include "rules/deal_json.h"
#include "rules/deck.h"
#include "rules/tutorial_cards.h"

namespace quorvell {
namespace {

constexpr int kTutorial = static_cast<int>(Constants::GameType::Tutorial);
constexpr int kSinglePlay = static_cast<int>(Constants::GameType::SinglePlay);
constexpr int kMultiPlay = static_cast<int>(Constants::GameType::MultiPlay);
constexpr int kDaily = static_cast<int>(Constants::GameType::Daily);

// A deck drawing from the game's generator, as the board makes one.
struct GameDeck {
    GameRandomDraws draws;
    ServerDeck deck;
    GameDeck(Random& random, std::function<float()> value)
        : draws(random), deck(draws, std::move(value)) {}
};

std::vector<int> Build(int gameType, Random& random, float tournamentValue) {
    GameDeck deck_(random, [tournamentValue] { return tournamentValue; });
    ServerDeck& deck = deck_.deck;
    deck.CreateCards(gameType);
    return deck.cards;
}

std::vector<int> Reversed(std::vector<int> list) {
    std::reverse(list.begin(), list.end());
    return list;
}

TEST(ServerDeckTest, PlayedHandsHoldBothPacksAndBothJokers) {
    for (int gameType : {kSinglePlay, kMultiPlay}) {
        Random random(3);
        const std::vector<int> cards = Build(gameType, random, 0.37f);
        ASSERT_EQ(cards.size(), 106u) << gameType;
        std::map<int, int> counts;
        for (int code : cards) ++counts[code];
        ASSERT_EQ(counts.size(), 53u) << gameType;
        for (int code = 1; code <= ServerDeck::JOKER_ID; ++code)
            EXPECT_EQ(counts[code], 2) << "code " << code << ", game type " << gameType;
    }
}

TEST(ServerDeckTest, TournamentSeedTruncatesASinglePrecisionProduct) {
    struct Case {
        float value;
        int seed;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 5000000},
        {1.0f, 10000000},
        {-0.5f, -5000000},
        {0.99999994f, 9999999},
        // In double precision this product would truncate to 999.
        {0.0001f, 1000},
        {0.999999f, 9999990},
        {1e30f, std::numeric_limits<int>::max()},
        {-1e30f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TournamentSeed(c.value), c.seed) << c.value;
}

TEST(ServerDeckTest, MatchHandsSeedFromTheTournamentValueOnly) {
    Random fresh(1);
    Random used(1);
    for (int n = 0; n < 17; ++n) used.NextRaw();
    const std::vector<int> a = Build(kMultiPlay, fresh, 0.5f);
    EXPECT_EQ(fresh.seed(), 5000000);
    // Whatever the generator did before, the same value gives the same deal.
    EXPECT_EQ(Build(kMultiPlay, used, 0.5f), a);
    EXPECT_NE(Build(kMultiPlay, used, 0.25f), a);
}

TEST(ServerDeckTest, SinglePlayDrawsOnFromTheGeneratorWithoutReadingTheTournament) {
    int reads = 0;
    auto build = [&reads](Random& random) {
        GameDeck deck_(random, [&reads] { return ++reads, 0.5f; });
        ServerDeck& deck = deck_.deck;
        deck.CreateCards(kSinglePlay);
        return deck.cards;
    };
    Random first(99);
    Random second(99);
    const std::vector<int> a = build(first);
    EXPECT_EQ(build(second), a);
    EXPECT_EQ(first.seed(), 99);
    // The next hand continues the sequence, so it differs.
    EXPECT_NE(build(first), a);
    EXPECT_EQ(reads, 0);
}

// The draw for index i excludes i: no code stays where it was, and small lists show it
// exactly. A draw that included i would leave some codes in place.
TEST(ServerDeckTest, ShuffleNeverLeavesACodeInItsPlace) {
    for (int seed = 0; seed < 50; ++seed) {
        Random random(seed);
        GameDeck deck_(random, nullptr);
        ServerDeck& deck = deck_.deck;
        deck.cards = {10, 20};
        deck.Shuffle(kSinglePlay);
        EXPECT_EQ(deck.cards, (std::vector<int>{20, 10})) << "seed " << seed;

        deck.cards.resize(12);
        std::iota(deck.cards.begin(), deck.cards.end(), 0);
        deck.Shuffle(kSinglePlay);
        for (int i = 0; i < 12; ++i) EXPECT_NE(deck.cards[i], i) << "seed " << seed;
    }
}

TEST(ServerDeckTest, ShuffleOfOneOrNoCodesChangesNothingAndDrawsNothing) {
    Random random(8);
    Random untouched(8);
    GameDeck deck_(random, nullptr);
    ServerDeck& deck = deck_.deck;
    deck.cards = {42};
    deck.Shuffle(kSinglePlay);
    EXPECT_EQ(deck.cards, std::vector<int>{42});

    int reads = 0;
    GameDeck empty_(random, [&reads] { return ++reads, 0.5f; });
    ServerDeck& empty = empty_.deck;
    empty.Shuffle(kMultiPlay);
    EXPECT_TRUE(empty.cards.empty());
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(random.NextRaw(), untouched.NextRaw());
}

TEST(ServerDeckTest, DealTakesFromTheEndAndAnswersMinusOneWhenEmpty) {
    Random random(1);
    GameDeck deck_(random, nullptr);
    ServerDeck& deck = deck_.deck;
    deck.cards = {5, 6, 7};
    EXPECT_EQ(deck.Deal(), 7);
    EXPECT_EQ(deck.Deal(), 6);
    EXPECT_EQ(deck.Size(), 1);
    EXPECT_EQ(deck.Deal(), 5);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(deck.Deal(), -1);
        EXPECT_EQ(deck.Size(), 0);
    }
}

TEST(ServerDeckTest, TutorialHandIsTheFixedOrderUnshuffled) {
    Random random(4);
    Random untouched(4);
    int reads = 0;
    GameDeck deck_(random, [&reads] { return ++reads, 0.5f; });
    ServerDeck& deck = deck_.deck;
    deck.CreateCards(kTutorial);

    std::vector<int> expected = TutorialCards::deck;
    for (const std::vector<int>* pile :
         {&TutorialCards::pile7, &TutorialCards::pile6, &TutorialCards::pile5,
          &TutorialCards::pile4, &TutorialCards::pile3, &TutorialCards::pile2,
          &TutorialCards::pile1})
        expected.insert(expected.end(), pile->begin(), pile->end());
    EXPECT_EQ(deck.cards, expected);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(random.NextRaw(), untouched.NextRaw());
}

TEST(DealJsonTest, TutorialDealGivesEachPileItsTableReversed) {
    Random random(1);
    GameRandomDraws draws(random);
    const std::string text = DealJson(kTutorial, draws, 0.5f);
    ASSERT_EQ(text.rfind("{\"piles\":[[", 0), 0u) << text;
    const auto deal = nlohmann::json::parse(text);

    const std::vector<int>* tables[] = {
        &TutorialCards::pile1, &TutorialCards::pile2, &TutorialCards::pile3, &TutorialCards::pile4,
        &TutorialCards::pile5, &TutorialCards::pile6, &TutorialCards::pile7};
    ASSERT_EQ(deal["piles"].size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(deal["piles"][i].get<std::vector<int>>(), Reversed(*tables[i])) << "pile " << i;
    EXPECT_EQ(deal["deck"].get<std::vector<int>>(), Reversed(TutorialCards::deck));

    // The script's first moves: 28 from pile 0 onto the first stash card 3, then 16 from
    // pile 5, then the 4 that 28 uncovered.
    EXPECT_EQ(deal["piles"][0].back(), 28);
    EXPECT_EQ(deal["deck"].back(), 3);
    EXPECT_EQ(deal["piles"][5].back(), 16);
    EXPECT_EQ(deal["piles"][0][6], 4);
    EXPECT_EQ(TutorialCards::cardQue[4], 0);
    EXPECT_EQ(TutorialCards::cardQue[5], 5);
    EXPECT_EQ(TutorialCards::cardQue[6], 0);
}

TEST(TutorialCardsTest, StepTablesHaveOneEntryPerStep) {
    EXPECT_EQ(TutorialCards::cardQue.size(), 21u);
    EXPECT_EQ(TutorialCards::texts.size(), 21u);
    EXPECT_EQ(TutorialCards::isButton.size(), 21u);
    // Steps that wait for a move point at a pile or the deck and show no next control.
    for (size_t k = 0; k < 21; ++k) {
        const int q = TutorialCards::cardQue[k];
        if ((q >= 0 && q <= 6) || q == 8) {
            EXPECT_FALSE(TutorialCards::isButton[k]) << k;
        }
    }
}

// A changed generator or shuffle silently renumbers every match's deal: these deals are
// pinned. Each row: the first 8 codes dealt (pile 0) and the last 3 deck codes (the top last).
TEST(DealJsonTest, PinnedMatchDeals) {
    struct Pinned {
        float value;
        std::vector<int> pile0;
        std::vector<int> deckEnd;
    };
    const Pinned table[] = {
        {0.0f, {5, 9, 21, 34, 8, 33, 1, 31}, {4, 43, 35}},
        {0.5f, {32, 32, 10, 49, 48, 38, 25, 18}, {23, 22, 36}},
        {0.123456f, {18, 7, 4, 28, 28, 20, 35, 35}, {2, 39, 9}},
        {0.999999f, {10, 44, 3, 48, 24, 29, 4, 20}, {13, 51, 35}},
    };
    for (const Pinned& row : table) {
        Random random(1);
        GameRandomDraws draws(random);
        const auto deal = nlohmann::json::parse(DealJson(kMultiPlay, draws, row.value));
        ASSERT_EQ(deal["piles"].size(), 7u);
        for (const auto& pile : deal["piles"]) ASSERT_EQ(pile.size(), 8u);
        const auto deck = deal["deck"].get<std::vector<int>>();
        ASSERT_EQ(deck.size(), 50u);
        EXPECT_EQ(deal["piles"][0].get<std::vector<int>>(), row.pile0) << row.value;
        EXPECT_EQ(std::vector<int>(deck.end() - 3, deck.end()), row.deckEnd) << row.value;
    }
}

// The daily deal of a date is the match deal of the date's value, whatever the generator drew
// before. Both are pinned: a changed mapping hands every player other daily deals. Each row:
// the value as k / 2^24, each pile's uncovered card and the first stash card (the deck's top).
TEST(DailyDealTest, PinnedDatesDealAsTheMatchOfTheirValue) {
    struct Pinned {
        CalendarDate date;
        uint32_t k;
        std::vector<int> uncovered;
        int firstStash;
    };
    const Pinned table[] = {
        {{2026, 12, 30}, 14940087, {20, 17, 33, 34, 23, 40, 21}, 24},
        {{2026, 12, 31}, 15193388, {2, 1, 13, 17, 29, 30, 4}, 46},
        {{2027, 1, 1}, 13192614, {16, 37, 21, 52, 29, 9, 25}, 14},
        {{2028, 2, 29}, 3448877, {52, 47, 23, 40, 51, 46, 31}, 49},
        {{2000, 1, 1}, 16251996, {32, 52, 7, 26, 32, 9, 43}, 5},
    };
    for (const Pinned& row : table) {
        const float value = DailyRandomValue(row.date);
        EXPECT_EQ(value, float(row.k) / float(1u << 24)) << IsoDate(row.date);
        Random fresh(1), drawnFrom(77);
        drawnFrom.Range(0, 1000);
        GameRandomDraws freshDraws(fresh), laterDraws(drawnFrom);
        const std::string daily = DealJson(kDaily, freshDraws, value);
        EXPECT_EQ(daily, DealJson(kMultiPlay, laterDraws, value)) << IsoDate(row.date);
        const auto deal = nlohmann::json::parse(daily);
        std::vector<int> uncovered;
        for (const auto& pile : deal["piles"]) uncovered.push_back(pile.back().get<int>());
        EXPECT_EQ(uncovered, row.uncovered) << IsoDate(row.date);
        EXPECT_EQ(deal["deck"].back().get<int>(), row.firstStash) << IsoDate(row.date);
    }
}

// Over four years of days: every value lies in the range of the tournament's own (a multiple
// of 2^-24 below 1), and no day deals as the day before.
TEST(DailyDealTest, EveryDateHasAValueInTheTournamentsRange) {
    CalendarDate day{2025, 1, 1};
    float before = -1;
    for (int n = 0; n < 4 * 366; ++n, day = NextDay(day)) {
        const float value = DailyRandomValue(day);
        const double scaled = double(value) * double(1u << 24);
        ASSERT_TRUE(value >= 0 && value < 1) << IsoDate(day);
        ASSERT_EQ(scaled, std::floor(scaled)) << IsoDate(day);
        ASSERT_NE(TournamentSeed(value), TournamentSeed(before)) << IsoDate(day);
        before = value;
    }
}

}  // namespace
}  // namespace quorvell
