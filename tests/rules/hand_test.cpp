// A hand played on the model alone: the gates, the combine and its awards, the clock (cards
// landing, the keys' journeys, the lock's timing), the undo and the end of a hand.
#include <gtest/gtest.h>

#include <vector>

#include "rules/deck.h"
#include "rules/hand.h"
#include "rules/hand_timing.h"
#include "rules/tutorial_cards.h"

namespace quorvell {
namespace {

using GT = Constants::GameType;
constexpr float kFrame = 1.0f / 60;
// Hearts codes are their rank values, which keeps rigged chains readable.
constexpr int Ace = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8,
              Nine = 9, Ten = 10, Jack = 11, Queen = 12, King = 13, Joker = 53;
// What fills the rest of a rigged deal: the king of diamonds, which combines with none of the
// chains below (they stay within two to queen) and not with itself.
constexpr int kFiller = 26;

// A deal with these codes on top of the piles (each from its uncovered card down) and of the
// deck (from its top down: the first becomes the stash card); the rest the filler.
Deal Rig(const std::vector<std::vector<int>>& piles, const std::vector<int>& deckTop,
         int deckCards = 50) {
    Deal deal;
    for (size_t p = 0; p < 7; ++p) {
        const std::vector<int> top = p < piles.size() ? piles[p] : std::vector<int>{};
        for (int k = 0; k < 8; ++k) {
            const size_t fromTop = static_cast<size_t>(7 - k);
            deal.piles[p].push_back(
                static_cast<int8_t>(fromTop < top.size() ? top[fromTop] : kFiller));
        }
    }
    for (int k = 0; k < deckCards; ++k) {
        const size_t fromTop = static_cast<size_t>(deckCards - 1 - k);
        deal.deck.push_back(
            static_cast<int8_t>(fromTop < deckTop.size() ? deckTop[fromTop] : kFiller));
    }
    return deal;
}

// In frames of 1/60 s, as the game's tweens count them: a flight lands in the 9th frame
// (8 make 0.1333 s); a key rises for 67 frames, waits and flies for 121, fades for 12 (a whole
// journey 200); the lock opens in its 49th frame, counted from the frame the third key's rise
// ends in.
constexpr int kFlightFrames = 9, kRiseFrames = 67, kJourneyFrames = 200, kLockFrames = 49;

// Plays a move that must be played, and lets its card land.
MoveResult Play(Hand& hand, Move move) {
    MoveResult r = hand.Play(move);
    EXPECT_TRUE(r.played()) << "refused: " << static_cast<int>(r.refused);
    for (int n = 0; n < kFlightFrames; ++n) hand.Advance(kFrame);
    return r;
}

// Frames of 1/60 s until `done` holds; how many it took (or -1 past `limit`).
template <class F>
int FramesUntil(Hand& hand, F done, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
        hand.Advance(kFrame);
        if (done()) return n;
    }
    return -1;
}

TEST(HandDeal, TheDeckTopIsOnItsWayToTheStashAndOnlyTheFirstSixPilesPlay) {
    Hand hand(Rig({{Two}}, {Ace, Five}), GT::SinglePlay);
    const HandState& s = hand.state();
    EXPECT_EQ(s.StashTop(), Ace);
    EXPECT_EQ(s.deck.size(), 49u);
    EXPECT_EQ(s.flights.size(), 1u);
    for (int p = 0; p < 7; ++p) {
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(s.FaceUp(p, k), k == 4 || k == 5 || (k == 7 && p != 6)) << p << "/" << k;
        EXPECT_EQ(s.uncovered[p], p != 6);
    }
    EXPECT_TRUE(s.clockRunning);
    EXPECT_FALSE(Hand(Rig({}, {}), GT::Tutorial).state().clockRunning);
}

TEST(HandMoves, TheGatesAndTheirRefusals) {
    struct Case {
        const char* what;
        void (*setUp)(Hand&);
        Move move;
        Refusal refused;
    } cases[] = {
        {"a combining card", [](Hand&) {}, Move::OnPile(0), Refusal::None},
        {"a card that does not combine", [](Hand&) {}, Move::OnPile(1), Refusal::NoCombine},
        {"the locked card", [](Hand&) {}, Move::OnPile(6), Refusal::Covered},
        {"the locked pile open with two keys",
         [](Hand& h) {
             h.EditState().uncovered[6] = true;
             h.EditState().keysFound = 2;
         },
         Move::OnPile(6), Refusal::Locked},
        {"a card still under the one flying away", [](Hand& h) { h.Play(Move::OnPile(0)); },
         Move::OnPile(0), Refusal::Covered},
        {"a deck draw", [](Hand&) {}, Move::OnDeck(), Refusal::None},
        {"an empty deck", [](Hand& h) { h.EditState().deck.clear(); }, Move::OnDeck(),
         Refusal::NoCard},
        {"the deck with every pile card played",
         [](Hand& h) {
             for (Pile& pile : h.EditState().piles) pile.clear();
         },
         Move::OnDeck(), Refusal::DeckClosed},
        {"an ended hand", [](Hand& h) { h.End(true); }, Move::OnPile(0), Refusal::HandOver},
        {"undo before any move", [](Hand&) {}, Move::TakeBack(), Refusal::NoUndo},
        {"undo after a move", [](Hand& h) { Play(h, Move::OnDeck()); }, Move::TakeBack(),
         Refusal::None},
        {"a second undo",
         [](Hand& h) {
             Play(h, Move::OnDeck());
             h.Play(Move::TakeBack());
         },
         Move::TakeBack(), Refusal::NoUndo},
        {"undo after the end",
         [](Hand& h) {
             Play(h, Move::OnDeck());
             h.End(true);
         },
         Move::TakeBack(), Refusal::NoUndo},
        {"a next control outside the tutorial", [](Hand&) {}, Move::NextStep(),
         Refusal::NoNextControl},
    };
    for (const Case& c : cases) {
        Hand hand(Rig({{Two}, {Four}}, {Ace}), GT::SinglePlay);
        hand.Advance(HandTiming::kFlight);
        c.setUp(hand);
        EXPECT_EQ(hand.Check(c.move), c.refused) << c.what;
        const HandState before = hand.state();
        if (c.refused != Refusal::None) {
            EXPECT_FALSE(hand.Play(c.move).played()) << c.what;
            EXPECT_EQ(hand.state().score.Value(), before.score.Value()) << c.what;
            EXPECT_EQ(hand.state().states.has_value(), before.states.has_value())
                << c.what << ": no undo record for a refused move";
        }
    }
}

TEST(HandMoves, TheTutorialTakesOnlyTheMoveOfItsStep) {
    // Steps shown so far -> what each move gets.
    struct Case {
        int stepsShown;
        Move move;
        Refusal refused;
    } cases[] = {
        {0, Move::OnPile(0), Refusal::Tutorial},  // before the first step
        {0, Move::NextStep(), Refusal::NoNextControl},
        {1, Move::NextStep(), Refusal::None},  // step 0 has a next control
        {1, Move::OnDeck(), Refusal::Tutorial},
        {5, Move::OnPile(0), Refusal::NoCombine},  // step 4 plays pile 0 (rigged: no combine)
        {5, Move::OnPile(1), Refusal::Tutorial},
        {5, Move::NextStep(), Refusal::NoNextControl},
        {19, Move::OnDeck(), Refusal::None},      // step 18: the deck
        {20, Move::OnDeck(), Refusal::Tutorial},  // step 19: any pile card, not the deck
        {20, Move::OnPile(3), Refusal::None},
        {21, Move::OnDeck(), Refusal::None},      // step 20: anything
        {19, Move::TakeBack(), Refusal::NoUndo},  // undo waits for step 19
    };
    for (const Case& c : cases) {
        // The stash a king; only pile 3's queen goes on it.
        Hand hand(Rig({{}, {}, {}, {Queen}}, {}), GT::Tutorial);
        hand.Advance(HandTiming::kFlight);
        hand.EditState().tutorialStep = c.stepsShown;
        EXPECT_EQ(hand.Check(c.move), c.refused) << c.stepsShown << " steps shown";
    }
}

// An undo at step 19 can take back the card that every pile card fitted on (the joker the
// step-18 draw turned); the step takes no draw, the undo is spent and the clock held, so the
// script would wait for ever. A step whose pile cards all cannot be played takes the deck;
// while a card is still on its way (it may turn one up) it does not, nor does a step with a
// next control.
TEST(HandMoves, ATutorialStepWithNoPileCardToPlayTakesTheDeck) {
    struct Case {
        bool aPileCardFits;  // pile 0's queen on the king of the stash
        int stepsShown;
        bool landed;
        Refusal deck;
    } cases[] = {
        {false, 20, true, Refusal::None},       // step 19: any pile card, and none fits
        {false, 20, false, Refusal::Tutorial},  // the first stash card still on its way
        {false, 5, true, Refusal::None},        // step 4: pile 0, which does not fit
        {false, 3, true, Refusal::Tutorial},    // step 2 has a next control
        {true, 20, true, Refusal::Tutorial},
        {true, 5, true, Refusal::Tutorial},
    };
    for (const Case& c : cases) {
        Hand hand(Rig(c.aPileCardFits ? std::vector<std::vector<int>>{{Queen}}
                                      : std::vector<std::vector<int>>{},
                      {}),
                  GT::Tutorial);
        if (c.landed) hand.Advance(HandTiming::kFlight);
        hand.EditState().tutorialStep = c.stepsShown;
        EXPECT_EQ(hand.Check(Move::OnDeck()), c.deck)
            << c.stepsShown << " steps shown, " << (c.aPileCardFits ? "a card fits" : "none fits")
            << (c.landed ? "" : ", a card flying");
    }
}

// The tutorial's own deal, played by its script; at every step the undo is tried (from step
// 19 on it is taken), then any move the hand takes: the script always comes to its end.
TEST(HandTutorial, AnUndoAtAnyStepLeavesTheTutorialFinishable) {
    struct NoDraws : DeckRandom {
        void Seed(int) override {}
        int Range(int min, int) override { return min; }
    } draws;
    ServerDeck deck(draws, nullptr);
    deck.CreateCards(static_cast<int>(GT::Tutorial));
    const Deal deal = DealCards(deck);
    auto scripted = [](const Hand& hand) -> Move {
        if (hand.Check(Move::NextStep()) == Refusal::None) return Move::NextStep();
        const int step = hand.state().tutorialStep;
        const int q = step >= 1 && step <= 21 ? TutorialCards::cardQue[static_cast<size_t>(step - 1)]
                                              : -1;
        if (q >= 0 && q <= 6) return Move::OnPile(q);
        return Move::OnDeck();
    };
    for (int undoAt = 1; undoAt <= 21; ++undoAt) {
        SCOPED_TRACE(::testing::Message() << "undo with " << undoAt << " steps shown");
        Hand hand(deal, GT::Tutorial);
        hand.Settle();
        bool undone = false;
        int moves = 0;
        for (; hand.state().tutorialStep < 21 && moves < 200; ++moves) {
            if (!undone && hand.state().tutorialStep == undoAt) {
                undone = true;
                EXPECT_EQ(hand.Play(Move::TakeBack()).played(), undoAt >= 20);
                hand.Settle();
                continue;
            }
            const std::vector<Move> moves = hand.Moves();
            ASSERT_FALSE(moves.empty()) << "the script waits for a move that cannot be made";
            Move move = scripted(hand);
            if (hand.Check(move) != Refusal::None) move = moves.front();
            ASSERT_TRUE(hand.Play(move).played());
            hand.Settle();
        }
        EXPECT_EQ(hand.state().tutorialStep, 21);
        // Step 20 takes anything; the move after it opens the end-of-tutorial popup.
        EXPECT_FALSE(hand.Moves().empty());
    }
}

TEST(HandMoves, FourCombinesScoreOneHundredAndADrawBreaksTheCombo) {
    Hand hand(Rig({{Six}, {Seven}, {Eight}, {Nine}}, {Five}), GT::SinglePlay);
    hand.Advance(HandTiming::kFlight);
    std::vector<int> points;
    for (int p = 0; p < 4; ++p) {
        // Quick taps: each plays against the card still flying, already the stash's top.
        MoveResult r = hand.Play(Move::OnPile(p));
        ASSERT_TRUE(r.played());
        ASSERT_EQ(r.awards.size(), 1u);
        EXPECT_EQ(r.awards[0].kind, AwardKind::Card);
        EXPECT_EQ(r.awards[0].combo, p + 1);
        points.push_back(r.awards[0].points);
    }
    EXPECT_EQ(points, (std::vector<int>{20, 20, 20, 40}));
    EXPECT_EQ(hand.state().score.Value(), 100);
    EXPECT_EQ(hand.state().multiplyID.Value(), 1);
    hand.Advance(HandTiming::kFlight);
    Play(hand, Move::OnDeck());
    EXPECT_EQ(hand.state().comboindex.Value(), 0);
    EXPECT_EQ(hand.state().multiplyID.Value(), 0);
    EXPECT_EQ(hand.state().highestCombo, 4);
}

TEST(HandMoves, UncoveringAKeyClearingAPileAndClearingTheBoardPayTheirAwards) {
    // Pile 0: four cards then the key at index 3; pile 1 emptied by eight cards.
    Hand keyHand(Rig({{Two, Three, Four, Five}}, {Ace}), GT::SinglePlay);
    keyHand.Advance(HandTiming::kFlight);
    for (int i = 0; i < 3; ++i) Play(keyHand, Move::OnPile(0));
    MoveResult key = Play(keyHand, Move::OnPile(0));
    EXPECT_EQ(key.keysFound, 1);
    ASSERT_EQ(key.awards.size(), 2u);
    EXPECT_EQ(key.awards[1].kind, AwardKind::Key);
    EXPECT_EQ(key.awards[1].points, 50) << "at step 1, from the fourth card of the combo";
    EXPECT_TRUE(keyHand.state().keyFound);
    EXPECT_TRUE(keyHand.state().playingKey.has_value());

    Hand pileHand(Rig({{}, {Two, Three, Four, Five, Six, Seven, Eight, Nine}}, {Ace}),
                  GT::SinglePlay);
    pileHand.Advance(HandTiming::kFlight);
    MoveResult last;
    for (int i = 0; i < 8; ++i) last = Play(pileHand, Move::OnPile(1));
    EXPECT_TRUE(last.pileCleared);
    EXPECT_EQ(pileHand.state().numberOfPilesRemoved, 1);
    // 20 x 3, 40 x 3 (step 1 from combo 4), 60 x 2 (step 2 from combo 7), the pile 60 x 3.
    EXPECT_EQ(pileHand.state().score.Value(), 60 + 120 + 120 + 180);

    // One pile left with one card: it clears the pile and the board.
    Hand boardHand(Rig({}, {Ace}), GT::SinglePlay);
    for (int p = 0; p < 7; ++p) boardHand.EditState().piles[p].clear();
    boardHand.EditState().piles[2].push_back(Two);
    boardHand.EditState().uncovered[2] = true;
    boardHand.Advance(HandTiming::kFlight);
    MoveResult cleared = boardHand.Play(Move::OnPile(2));
    ASSERT_EQ(cleared.awards.size(), 3u);
    EXPECT_EQ(cleared.awards[1].kind, AwardKind::Pile);
    EXPECT_EQ(cleared.awards[2].kind, AwardKind::Board);
    EXPECT_EQ(cleared.awards[2].points, 65);
    EXPECT_TRUE(cleared.boardCleared);
    EXPECT_FALSE(boardHand.state().ended) << "the end waits for the card to land";
}

TEST(HandClock, ACardLandsInTheFrameItsFlightTimeIsUpAndOnlyThenTurnsTheNextCard) {
    Hand hand(Rig({{Two}}, {Ace}), GT::SinglePlay);
    hand.Advance(HandTiming::kFlight);
    ASSERT_TRUE(hand.Play(Move::OnPile(0)).played());
    for (int n = 1; n < kFlightFrames; ++n) {
        hand.Advance(kFrame);
        EXPECT_FALSE(hand.state().FaceUp(0, 6)) << n;
    }
    const auto events = hand.Advance(kFrame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ClockEvent::Kind::Landed);
    EXPECT_TRUE(hand.state().FaceUp(0, 6));
    EXPECT_TRUE(hand.state().uncovered[0]);
}

// Three keys found by three consecutive moves; the lock opens once the third key's journey
// has risen (two journeys of 3.3 s queued before it) and the lock has opened for 0.8 s.
TEST(HandClock, TheLockOpensAfterTheThirdKeysRiseAndPaysAtTheStepOfThatMoment) {
    auto threeKeys = [] {
        // Piles 0, 2 and 4 each uncover their key with their fourth card; one chain of 12.
        Hand hand(Rig({{Two, Three, Four, Five},
                       {},
                       {Six, Seven, Eight, Nine},
                       {},
                       {Ten, Jack, Queen, King}},
                      {Ace}),
                  GT::SinglePlay);
        hand.Advance(HandTiming::kFlight);
        for (int p : {0, 2, 4})
            for (int i = 0; i < 4; ++i) Play(hand, Move::OnPile(p));
        return hand;
    };
    Hand hand = threeKeys();
    ASSERT_EQ(hand.state().keysFound, 3);
    EXPECT_TRUE(hand.UnlockComing());
    // The first key's journey has counted since its move: that move's landing and eight more.
    const int since = 9 * kFlightFrames;
    const int frames = FramesUntil(hand, [&] { return hand.state().lockOpen; });
    EXPECT_EQ(since + frames, 2 * kJourneyFrames + kRiseFrames + kLockFrames - 1);
    EXPECT_TRUE(hand.state().uncovered[6]) << "the locked card can be played";
    EXPECT_EQ(hand.state().score.Value() - threeKeys().state().score.Value(),
              UnlockPoints(hand.state().multiplyID.Value()));

    // A draw meanwhile puts the step back to 0: the lock pays 50.
    Hand drawn = threeKeys();
    ASSERT_GT(drawn.state().multiplyID.Value(), 0);
    Play(drawn, Move::OnDeck());
    int paid = 0;
    for (int n = 0; n < 1000 && !paid; ++n)
        for (const ClockEvent& e : drawn.Advance(kFrame))
            if (e.kind == ClockEvent::Kind::LockOpened && e.unlock) paid = e.unlock->points;
    EXPECT_EQ(paid, 50);
}

TEST(HandClock, ALoneThirdKeyOpensTheLockAboutOnePointNineSecondsAfterItsMove) {
    Hand hand(Rig({{}, {}, {}, {}, {Two, Three, Four, Five}}, {Ace}), GT::SinglePlay);
    hand.EditState().keysFound = 2;
    hand.Advance(HandTiming::kFlight);
    for (int i = 0; i < 3; ++i) Play(hand, Move::OnPile(4));
    ASSERT_TRUE(hand.Play(Move::OnPile(4)).played());
    EXPECT_EQ(FramesUntil(hand, [&] { return hand.state().lockOpening; }), kRiseFrames);
    // 1.9 s after the move.
    EXPECT_EQ(FramesUntil(hand, [&] { return hand.state().lockOpen; }), kLockFrames - 1);
}

TEST(HandUndo, TakesBackTheLastMoveOnceWithItsScoreAndTurnsTheUncoveredCardDown) {
    Hand hand(Rig({{Two, Three}, {King}}, {Ace}), GT::SinglePlay);
    hand.Advance(HandTiming::kFlight);
    Play(hand, Move::OnPile(0));
    EXPECT_FALSE(hand.Play(Move::OnPile(1)).played()) << "a king on a two";
    MoveResult undo = hand.Play(Move::TakeBack());
    ASSERT_TRUE(undo.played());
    EXPECT_EQ(undo.code, Two);
    EXPECT_EQ(undo.pile, 0);
    const HandState& s = hand.state();
    EXPECT_EQ(s.score.Value(), 0);
    EXPECT_EQ(s.piles[0].back(), Two);
    EXPECT_FALSE(s.FaceUp(0, 6)) << "the card it had uncovered is face down again";
    EXPECT_TRUE(s.uncovered[0]);
    EXPECT_EQ(s.stash.size(), 1u);
    EXPECT_EQ(s.undos, 0);
}

TEST(HandUndo, ADrawTakenBackKeepsTheComboBrokenAndACardStillFlyingNeverLands) {
    Hand hand(Rig({{Two, Three}}, {Ace, Nine}), GT::SinglePlay);
    hand.Advance(HandTiming::kFlight);
    Play(hand, Move::OnPile(0));
    Play(hand, Move::OnDeck());
    hand.Play(Move::TakeBack());
    EXPECT_EQ(hand.state().deck.back(), Nine);
    EXPECT_EQ(hand.state().comboindex.Value(), 0) << "after a draw the combo stays broken";

    Hand flying(Rig({{Two}}, {Ace}), GT::SinglePlay);
    flying.Advance(HandTiming::kFlight);
    flying.Play(Move::OnPile(0));
    flying.Play(Move::TakeBack());  // while the card is on its way
    EXPECT_TRUE(flying.state().flights.empty());
    flying.Settle();
    EXPECT_FALSE(flying.state().FaceUp(0, 6));
    EXPECT_FALSE(flying.state().ended);
}

TEST(HandUndo, TakingTheThirdKeyBackShutsTheLockAndFindingItAgainPaysItOnce) {
    auto thirdKey = [] {
        Hand hand(Rig({{}, {}, {}, {}, {Two, Three, Four, Five}}, {Ace}), GT::SinglePlay);
        hand.EditState().keysFound = 2;
        hand.Advance(HandTiming::kFlight);
        for (int i = 0; i < 3; ++i) Play(hand, Move::OnPile(4));
        return hand;
    };
    Hand straight = thirdKey();
    straight.Play(Move::OnPile(4));
    straight.Settle();
    ASSERT_TRUE(straight.state().lockOpen);

    // Undo at moments across the journey and the lock's opening.
    for (float at : {0.f, 0.5f, 1.2f, 1.8f, 3.0f}) {
        SCOPED_TRACE(::testing::Message() << "undo " << at << " s after the third key");
        Hand hand = thirdKey();
        hand.Play(Move::OnPile(4));
        for (float t = 0; t < at; t += kFrame) hand.Advance(kFrame);
        MoveResult undo = hand.Play(Move::TakeBack());
        ASSERT_TRUE(undo.played());
        EXPECT_TRUE(undo.lockShut);
        EXPECT_EQ(hand.state().keysFound, 2);
        EXPECT_FALSE(hand.state().lockOpen);
        EXPECT_FALSE(hand.state().uncovered[6]);
        hand.Settle();
        EXPECT_FALSE(hand.state().lockOpen) << "no journey left to open it";
        hand.Play(Move::OnPile(4));  // the key again
        hand.Settle();
        EXPECT_TRUE(hand.state().lockOpen);
        EXPECT_EQ(hand.state().score.Value(), straight.state().score.Value());
    }

    // The lock opened after the undone move began: it stays open, and so does its award.
    Hand later = thirdKey();
    later.Play(Move::OnPile(4));
    later.Advance(HandTiming::kFlight);
    later.Play(Move::OnDeck());
    later.Settle();
    const int withLock = later.state().score.Value();
    later.Play(Move::TakeBack());
    EXPECT_TRUE(later.state().lockOpen);
    EXPECT_EQ(later.state().score.Value(), withLock);
}

TEST(HandEnd, HowAHandEndsAndWhatItsEndPays) {
    struct Case {
        const char* what;
        bool ended;
        int bonus;
    };
    // The board cleared by its last card, with 49 deck cards and the clock at 300 less the
    // frames: the bonus is taken when the card lands.
    {
        Hand hand(Rig({}, {Ace}), GT::SinglePlay);
        for (Pile& pile : hand.EditState().piles) pile.clear();
        hand.EditState().piles[0].push_back(Two);
        hand.Advance(HandTiming::kFlight);
        hand.EditState().uncovered[0] = true;
        hand.Play(Move::OnPile(0));
        std::optional<EndResult> end;
        for (int n = 0; n < 20 && !end; ++n)
            for (const ClockEvent& e : hand.Advance(kFrame))
                if (e.kind == ClockEvent::Kind::Ended) end = e.end;
        ASSERT_TRUE(end);
        EXPECT_EQ(end->bonus.points, TimeBonus(hand.state().timeLeft, 49));
        EXPECT_GT(end->bonus.points, 7000);
        EXPECT_EQ(hand.state().score.Value(), 20 + 60 + 65 + end->bonus.points);
    }
    // The deck used up and no face-up top combining: over at the last landing, no bonus.
    {
        Hand hand(Rig({}, {Ace, Five}, 2), GT::SinglePlay);
        hand.Advance(HandTiming::kFlight);
        EXPECT_FALSE(hand.state().ended);
        hand.Play(Move::OnDeck());
        hand.Advance(HandTiming::kFlight);
        EXPECT_TRUE(hand.state().ended);
        EXPECT_EQ(hand.state().score.Value(), 0);
    }
    // A top that combines with the stash keeps the hand going.
    {
        Hand hand(Rig({{Six}}, {Ace, Five}, 2), GT::SinglePlay);
        hand.Advance(HandTiming::kFlight);
        Play(hand, Move::OnDeck());
        EXPECT_FALSE(hand.state().ended);
    }
    // Time out: the clock's own end, no bonus.
    {
        Hand hand(Rig({}, {Ace}), GT::SinglePlay);
        hand.Advance(299.99f);
        EXPECT_FALSE(hand.state().ended);
        auto events = hand.Advance(0.02f);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].kind, ClockEvent::Kind::Ended);
        EXPECT_EQ(events[0].end.bonus.points, 0);
        EXPECT_EQ(hand.state().timeLeft, 0.f);
    }
    // Exit: no bonus, and a second end changes nothing.
    {
        Hand hand(Rig({}, {Ace}), GT::SinglePlay);
        auto end = hand.End(true);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->bonus.points, 0);
        EXPECT_FALSE(hand.End(false));
    }
}

TEST(HandEnd, ALockStillOpeningAtTheEndPaysThenAndNotAgainWhenItOpens) {
    Hand hand(Rig({{}, {}, {}, {}, {Two, Three, Four, Five}}, {Ace}), GT::SinglePlay);
    hand.EditState().keysFound = 2;
    hand.Advance(HandTiming::kFlight);
    for (int i = 0; i < 4; ++i) Play(hand, Move::OnPile(4));
    const int before = hand.state().score.Value();
    auto end = hand.End(true);
    ASSERT_TRUE(end && end->unlock);
    EXPECT_EQ(end->unlock->points, UnlockPoints(hand.state().multiplyID.Value()));
    hand.Settle();
    EXPECT_TRUE(hand.state().lockOpen);
    EXPECT_FALSE(hand.state().uncovered[6]) << "an ended hand's cards stay unplayable";
    EXPECT_EQ(hand.state().score.Value(), before + end->unlock->points);
}

TEST(HandTutorial, EveryLandingShowsTheNextStepAndTheNextControlShowsTheOthers) {
    Hand hand(Rig({}, {}), GT::Tutorial);
    EXPECT_EQ(hand.state().tutorialStep, 0);
    auto events = hand.Advance(HandTiming::kFlight);  // the first stash card shows step 0
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, ClockEvent::Kind::NextTutorialStep);
    EXPECT_EQ(hand.state().tutorialStep, 1);
    for (int step = 1; step <= 3; ++step) ASSERT_TRUE(hand.Play(Move::NextStep()).played());
    EXPECT_EQ(hand.state().tutorialStep, 4);
    EXPECT_EQ(hand.Check(Move::NextStep()), Refusal::None) << "step 3 has its next control";
    hand.Play(Move::NextStep());
    EXPECT_EQ(hand.Check(Move::NextStep()), Refusal::NoNextControl) << "step 4 plays a card";
}

}  // namespace
}  // namespace quorvell
