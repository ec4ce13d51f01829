// The practice hint sees what the player sees and nothing else: hands alike in what shows get
// the same hint whatever lies face down or in the deck; the hint is a tap the hand takes.
#include <gtest/gtest.h>

#include "analysis/hint.h"
#include "deals.h"
#include "rules/hand.h"

namespace quorvell::analysis {
namespace {

std::optional<LineStep> HintFor(const HandState& state) {
    HintSearch search(SeeHand(state));
    while (search.Work(5000)) {
    }
    return search.Best();
}

Move ToMove(LineStep step) {
    return step == LineStep::Deck ? Move::OnDeck() : Move::OnPile(StepPile(step));
}

// A hand a few greedy moves in, settled.
Hand Played(const Deal& deal, int moves) {
    Hand hand(deal, Constants::GameType::SinglePlay);
    hand.Settle();
    for (int m = 0; m < moves && !hand.state().ended; ++m) {
        const std::vector<Move> legal = hand.Moves();
        Move move = Move::OnDeck();
        for (Move candidate : legal)
            if (candidate.kind == Move::Kind::Pile) move = candidate;
        hand.Play(move);
        hand.Settle();
    }
    return hand;
}

TEST(Hint, HandsAlikeInWhatShowsGetTheSameHintWhateverIsHidden) {
    for (uint32_t seed : {3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        const Hand hand = Played(testing::FullDeal(seed), 6);
        // The same hand with its hidden cards dealt otherwise: the face-down pile cards and
        // the deck shuffled among themselves.
        HandState other = hand.state();
        std::vector<int8_t*> hidden;
        for (int p = 0; p < NUMBER_OF_PILES; ++p)
            for (size_t k = 0; k < other.piles[p].size(); ++k)
                if (!other.FaceUp(p, static_cast<int>(k))) hidden.push_back(&other.piles[p][k]);
        for (size_t k = 0; k < other.deck.size(); ++k) hidden.push_back(&other.deck[k]);
        std::vector<int8_t> codes;
        for (int8_t* code : hidden) codes.push_back(*code);
        std::rotate(codes.begin(), codes.begin() + 7, codes.end());
        for (size_t i = 0; i < hidden.size(); ++i) *hidden[i] = codes[i];
        ASSERT_NE(other.deck, hand.state().deck);

        EXPECT_EQ(SeeHand(other), SeeHand(hand.state()));
        const std::optional<LineStep> hint = HintFor(hand.state());
        ASSERT_TRUE(hint);
        EXPECT_EQ(HintFor(other), hint);
        EXPECT_EQ(hand.Check(ToMove(*hint)), Refusal::None) << StepName(*hint);
    }
}

TEST(Hint, WhatShowsIsTheFaceUpCardsTheStashAndTheCounts) {
    const Hand hand = Played(testing::FullDeal(8), 4);
    const VisibleHand seen = SeeHand(hand.state());
    const HandState& s = hand.state();
    for (int p = 0; p < NUMBER_OF_PILES; ++p) {
        ASSERT_EQ(seen.piles[p].size(), s.piles[p].size());
        for (size_t k = 0; k < s.piles[p].size(); ++k)
            EXPECT_EQ(seen.piles[p][k],
                      s.FaceUp(p, static_cast<int>(k)) ? s.piles[p][k] : VisibleHand::kUnseen);
    }
    EXPECT_EQ(seen.stash, s.stash);
    EXPECT_EQ(seen.deckCards, static_cast<int>(s.deck.size()));
    EXPECT_EQ(seen.score, s.score.Value());
}

TEST(Hint, TakesTheCardThatOpensALongRunOverTheDeck) {
    // Hearts codes are their ranks: on a four, the five on pile 0 opens six, seven and eight
    // down the pile (the seven and eight show); the deck's next card is not known.
    Deal deal = testing::FullDeal(9);
    for (int k = 0; k < 4; ++k) deal.piles[0][static_cast<size_t>(7 - k)] = static_cast<int8_t>(5 + k);
    deal.deck.back() = 4;
    Hand hand(deal, Constants::GameType::SinglePlay);
    hand.Settle();
    EXPECT_EQ(HintFor(hand.state()), PileStep(0));
}

}  // namespace
}  // namespace quorvell::analysis
