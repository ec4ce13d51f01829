// The hand's model is the reference for the game: hands are played through the whole game
// (taps through the input seam, frames of the engine, the HUD's countdown) and, move for move
// and frame for frame, through a model of the same deal alone; the two are compared after
// every move and every wait, and at the end with the record the results show. Random and
// greedy play, practice, tournament and tutorial deals, undo, taps while cards fly and keys
// travel, and several frame steps.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "board/board.h"
#include "board/game_random.h"
#include "hud/board_hud.h"
#include "hud/card.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/sdk.h"
#include "rules/deal.h"
#include "rules/deck.h"
#include "rules/hand.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/autoplay.h"
#include "sim/hand.h"
#include "sim/host.h"
#include "sim/scenario.h"
#include "tutorial/tutorial.h"

namespace quorvell::testing {
namespace {

using GT = Constants::GameType;

// How long the player waits between moves: a frame or two (while cards fly and keys
// travel), up to a few tenths of a second, or seconds (the hand runs out of time).
enum class Pace { Hurried, Steady, Slow };

struct Game {
    GT type;
    bool greedy;  // else random, with refused taps and undo
    float dt;
    int seed;
    Pace pace;
};

std::string Name(const ::testing::TestParamInfo<Game>& info) {
    const Game& g = info.param;
    const char* type = g.type == GT::Tutorial    ? "Tutorial"
                       : g.type == GT::MultiPlay ? "Match"
                                                 : "Practice";
    const char* pace = g.pace == Pace::Hurried ? "Hurried" : g.pace == Pace::Slow ? "Slow" : "";
    return std::string(type) + (g.greedy ? "Greedy" : "Random") + pace + "Seed" +
           std::to_string(g.seed) + "Fps" + std::to_string(static_cast<int>(1 / g.dt + 0.5f));
}

class ReferenceTest : public ::testing::TestWithParam<Game> {
  protected:
    void SetUp() override {
        const Game& g = GetParam();
        random_.seed(static_cast<unsigned>(g.seed));
        host_.settings().SetInt("tutorial", g.type == GT::Tutorial ? 0 : 1);
        sim::LaunchOptions o;
        o.seed = g.seed;
        o.date = LocalClock::Parse("2026-12-29T10:15:00+01:00");
        sim::LaunchGameScene(host_, o);
        host_.SetTimeStep(g.dt);
        if (g.type == GT::MultiPlay) {
            ASSERT_TRUE(sim::PressControl(host_, "PlayButton"));
            host_.Frames(2);
            std::ostringstream out;
            const float value = std::uniform_real_distribution<float>(0, 1)(random_);
            sim::RunCommand(host_, "match", sim::Json{{"match", {{"random", value}}}}, {}, out);
            host_.Frames(1);
            board_ = host_.engine().FindComponent<QuorvellSolitaire>();
        } else {
            board_ = sim::OpenHand(host_, g.type);
        }
        ASSERT_NE(board_, nullptr);
        ASSERT_TRUE(board_->dealt());
        // Both start from the first stash card landed.
        while (!board_->state().flights.empty()) host_.Frames(1);
        Deal deal = board_->state().deal;
        if (g.type != GT::SinglePlay) {
            // The deal is made again here, from the tutorial's tables or the match's value.
            Random generator(1);
            GameRandomDraws draws(generator);
            const float value = host_.engine().sdks().tournament->SynchronisedRandomValue();
            ServerDeck deck(draws, [value] { return value; });
            deck.CreateCards(static_cast<int>(g.type));
            deal = DealCards(deck);
            ASSERT_EQ(deal, board_->state().deal) << "the game dealt another hand";
        }
        model_.emplace(deal, g.type);
        model_->Settle(g.dt);
        model_->SetTimeLeft(Shown<Timer>()->TimerTime());
    }

    template <class T>
    T* Shown() {
        return host_.engine().FindComponent<T>();
    }
    BoardHud* Hud() { return board_->gameObject().GetComponent<BoardHud>(); }
    bool PopupShows(const std::string& name) {
        PopupManager* popups = PopupManager::instance();
        return popups && popups->LastPopup && popups->LastPopupName == name &&
               popups->LastPopup->activeInHierarchy();
    }

    // One frame in both.
    void Frame() {
        host_.Frames(1);
        model_->Advance(GetParam().dt);
    }
    void Wait(int frames) {
        for (int n = 0; n < frames; ++n) Frame();
    }

    // The move in the game (a tap, a press, then that one frame) and in the model.
    void Make(Move move) {
        const MoveResult result = model_->Play(move);
        switch (move.kind) {
            case Move::Kind::Pile: {
                const auto& pile = board_->cards->at(static_cast<size_t>(move.pile));
                ASSERT_FALSE(pile.empty());
                host_.TapWorld(sim::TapPoint(*pile.back()));
                break;
            }
            case Move::Kind::Deck:
                ASSERT_FALSE(board_->deckCards.empty());
                host_.TapWorld(sim::TapPoint(*board_->deckCards.back()));
                break;
            case Move::Kind::Undo:
                ASSERT_TRUE(sim::PressControl(host_, "UndoButton"));
                break;
            case Move::Kind::Next: {
                const bool shown = sim::PressControl(host_, "TutorialNextButton");
                ASSERT_EQ(shown, result.played())
                    << "the next control shows when the model takes it";
                if (!shown) host_.Frames(1);
                break;
            }
        }
        model_->Advance(GetParam().dt);
        ++moves_;
    }

    // The next move, or none when the hand can only wait (for a card to land, the lock).
    std::optional<Move> Choose() {
        const std::vector<Move> moves = model_->Moves();
        std::vector<Move> pileMoves, others;
        for (Move m : moves) (m.kind == Move::Kind::Pile ? pileMoves : others).push_back(m);
        auto pick = [this](const std::vector<Move>& from) -> Move {
            return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
        };
        auto has = [&](Move::Kind kind) {
            for (Move m : moves)
                if (m.kind == kind) return true;
            return false;
        };
        if (has(Move::Kind::Next)) return Move::NextStep();
        if (GetParam().greedy) {
            if (!pileMoves.empty()) return pileMoves.front();
            if (has(Move::Kind::Deck)) return Move::OnDeck();
            return std::nullopt;
        }
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 6 && has(Move::Kind::Undo)) return Move::TakeBack();
        // Now and then a tap the hand refuses: a covered card, a card that does not combine.
        if (roll < 20) {
            const int p = std::uniform_int_distribution<int>(0, 6)(random_);
            if (!board_->cards->at(static_cast<size_t>(p)).empty()) return Move::OnPile(p);
        }
        if (!pileMoves.empty() && (roll < 75 || !has(Move::Kind::Deck))) return pick(pileMoves);
        if (has(Move::Kind::Deck)) return Move::OnDeck();
        return std::nullopt;
    }

    // Frames to wait after a move.
    int Pause() {
        const Game& g = GetParam();
        switch (g.pace) {
            case Pace::Hurried:
                return std::uniform_int_distribution<int>(0, 2)(random_);
            case Pace::Steady:
                return static_cast<int>(std::uniform_real_distribution<float>(0, 0.7f)(random_) /
                                        g.dt);
            case Pace::Slow:
                return static_cast<int>(std::uniform_real_distribution<float>(0.5f, 8)(random_) /
                                        g.dt);
        }
        return 0;
    }

    // The game shows what the model holds.
    void Compare(const std::string& when) {
        SCOPED_TRACE(when);
        const HandState& m = model_->state();
        const HandState& g = board_->state();
        ASSERT_EQ(g.piles, m.piles);
        ASSERT_EQ(g.faceUp, m.faceUp);
        ASSERT_EQ(g.uncovered, m.uncovered);
        ASSERT_EQ(g.deck, m.deck);
        ASSERT_EQ(g.stash, m.stash);
        ASSERT_EQ(g.score.Value(), m.score.Value());
        ASSERT_EQ(g.comboindex.Value(), m.comboindex.Value());
        ASSERT_EQ(g.multiplyID.Value(), m.multiplyID.Value());
        ASSERT_EQ(g.keysFound, m.keysFound);
        ASSERT_EQ(g.keyFound, m.keyFound);
        ASSERT_EQ(g.undos, m.undos);
        ASSERT_EQ(g.numberOfPilesRemoved, m.numberOfPilesRemoved);
        ASSERT_EQ(g.highestCombo, m.highestCombo);
        ASSERT_EQ(g.lockOpen, m.lockOpen);
        ASSERT_EQ(g.lockOpening, m.lockOpening);
        ASSERT_EQ(g.tutorialStep, m.tutorialStep);
        ASSERT_EQ(g.ended, m.ended);
        ASSERT_EQ(g.flights.size(), m.flights.size());
        ASSERT_EQ(g.playingKey.has_value(), m.playingKey.has_value());
        ASSERT_EQ(g.waitingKeys.size(), m.waitingKeys.size());
        // The model's own countdown against the HUD's.
        ASSERT_FLOAT_EQ(Shown<Timer>()->TimerTime(), m.timeLeft);

        // The card objects.
        for (int p = 0; p < NUMBER_OF_PILES; ++p) {
            const auto& pile = board_->cards->at(static_cast<size_t>(p));
            ASSERT_EQ(pile.size(), m.piles[p].size());
            for (size_t k = 0; k < pile.size(); ++k) {
                ASSERT_EQ(pile[k]->Number(), m.piles[p][k]) << p << "/" << k;
                ASSERT_EQ(pile[k]->Flipped(), m.FaceUp(p, static_cast<int>(k))) << p << "/" << k;
            }
            if (!pile.empty()) {
                ASSERT_EQ(pile.back()->blocked, !m.uncovered[p]) << "the top of pile " << p;
            }
        }
        ASSERT_EQ(board_->deckCards.size(), m.deck.size());
        for (size_t k = 0; k < m.deck.size(); ++k)
            ASSERT_EQ(board_->deckCards[k]->Number(), m.deck[k]);
        ASSERT_EQ(board_->stashedCards.size(), m.stash.size());
        for (size_t k = 0; k < m.stash.size(); ++k)
            ASSERT_EQ(board_->stashedCards[k]->Number(), m.stash[k]);
        if (auto* tutorial = Shown<Tutorial>()) {
            ASSERT_EQ(tutorial->tutorialStep, m.tutorialStep);
        }
        // Once nothing is under way, the HUD shows the hand's own numbers.
        if (board_->NothingInFlight()) {
            ASSERT_EQ(Hud()->scoreBoard->scoreText->text, std::to_string(m.score.Value()));
            ASSERT_EQ(board_->LockShownOpen(), m.lockOpen);
        }
    }

    sim::Host host_;
    QuorvellSolitaire* board_ = nullptr;
    std::optional<Hand> model_;
    std::mt19937 random_;
    int moves_ = 0;
};

TEST_P(ReferenceTest, TheGameScoresEveryMoveAsTheModelAlone) {
    Compare("the deal");
    for (int turn = 0; turn < 600 && !model_->state().ended; ++turn) {
        if (PopupShows("EndOfTutorial")) {
            // The tutorial hand is played on with the clock running.
            ASSERT_TRUE(sim::PressControl(host_, "PlayOnButton"));
            model_->StartClock();
            model_->Advance(GetParam().dt);
            Compare("played on after the tutorial");
            continue;
        }
        const std::optional<Move> move = Choose();
        if (!move) {
            Wait(30);
            Compare("waited");
            if (HasFatalFailure()) return;
            continue;
        }
        Make(*move);
        if (HasFatalFailure()) return;
        Compare("move " + std::to_string(moves_));
        if (HasFatalFailure()) return;
        Wait(Pause());
        Compare("after move " + std::to_string(moves_));
        if (HasFatalFailure()) return;
    }
    // The end, the results and what they record.
    if (!model_->state().ended) {
        ASSERT_TRUE(board_->dealt());
        // A hand still going after so many moves ends by its time.
        Wait(static_cast<int>(model_->state().timeLeft / GetParam().dt) + 2);
    }
    ASSERT_TRUE(model_->state().ended);
    Wait(static_cast<int>(3.3f / GetParam().dt));
    Compare("the end");
    ASSERT_TRUE(PopupShows("GameOver"));
    const MoveEndState shown = board_->GetMoveEndState();
    EXPECT_EQ(shown, model_->Record(shown.date));
}

INSTANTIATE_TEST_SUITE_P(Hands, ReferenceTest,
                         ::testing::Values(Game{GT::SinglePlay, true, 1 / 60.f, 3, Pace::Steady},
                                           Game{GT::SinglePlay, true, 1 / 60.f, 4, Pace::Hurried},
                                           Game{GT::SinglePlay, true, 0.1f, 5, Pace::Steady},
                                           Game{GT::SinglePlay, true, 1 / 60.f, 6, Pace::Slow},
                                           Game{GT::SinglePlay, false, 1 / 60.f, 7, Pace::Steady},
                                           Game{GT::SinglePlay, false, 1 / 60.f, 8, Pace::Hurried},
                                           Game{GT::SinglePlay, false, 1 / 30.f, 9, Pace::Hurried},
                                           Game{GT::SinglePlay, false, 1 / 144.f, 10,
                                                Pace::Hurried},
                                           Game{GT::SinglePlay, false, 1 / 60.f, 11, Pace::Slow},
                                           Game{GT::SinglePlay, false, 1 / 60.f, 12, Pace::Steady},
                                           Game{GT::SinglePlay, false, 0.05f, 13, Pace::Steady},
                                           Game{GT::MultiPlay, true, 1 / 60.f, 14, Pace::Steady},
                                           Game{GT::MultiPlay, true, 1 / 60.f, 15, Pace::Hurried},
                                           Game{GT::MultiPlay, false, 1 / 60.f, 16, Pace::Hurried},
                                           Game{GT::MultiPlay, false, 0.05f, 17, Pace::Steady},
                                           Game{GT::MultiPlay, false, 1 / 60.f, 18, Pace::Slow},
                                           Game{GT::Tutorial, true, 1 / 60.f, 19, Pace::Steady},
                                           Game{GT::Tutorial, false, 1 / 60.f, 20, Pace::Hurried},
                                           Game{GT::Tutorial, false, 1 / 30.f, 21, Pace::Steady},
                                           Game{GT::Tutorial, false, 1 / 144.f, 22, Pace::Hurried}),
                         Name);

}  // namespace
}  // namespace quorvell::testing
