#pragma once
// The board in the running game scene, for tests: hands are rigged by changing the dealt
// codes in the hand's model (the card objects follow), then played through real taps.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "board/board.h"
#include "bus/event_manager.h"
#include "hud/board_hud.h"
#include "hud/card.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "hud/undo_controller.h"
#include "platform/graphics.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"
#include "sim/hand.h"
#include "sim/host.h"
#include "sim/scenario.h"
#include "tutorial/tutorial.h"

namespace quorvell::testing {

using GT = Constants::GameType;

// Listens to one notification type and keeps the int payloads.
struct Recorder : Component {
    std::vector<int> values;
    void Hear(const Payload& p) { values.push_back(p.AsInt().value_or(-99)); }
};

class BoardTest : public ::testing::Test {
  protected:
    void Start(GT type = GT::SinglePlay, int width = 1080, int height = 1920) {
        sim::LaunchOptions o;
        o.width = width;
        o.height = height;
        o.date = LocalClock::Parse("2026-12-29T10:15:00+01:00");
        sim::LaunchGameScene(host, o);
        Open(type);
    }
    void Open(GT type) {
        board = sim::OpenHand(host, type);
        ASSERT_NE(board, nullptr);
        Settle();
    }
    void Settle(double seconds = 0.3) { host.Advance(seconds); }

    std::vector<Card*>& Pile(int p) { return board->cards->at(static_cast<size_t>(p)); }
    Card* Top(int p) { return Pile(p).back(); }
    Card* StashTop() { return board->stashedCards.back(); }
    const HandState& S() { return board->state(); }
    BoardHud* Hud() { return board->gameObject().GetComponent<BoardHud>(); }

    // Codes from the uncovered card downwards (codes[0] is the uncovered card), as dealt.
    void RigPile(int p, const std::vector<int>& fromTop) {
        board->EditHand([&](HandState& s) {
            quorvell::Pile& pile = s.piles[static_cast<size_t>(p)];
            quorvell::Pile& dealt = s.deal.piles[static_cast<size_t>(p)];
            for (size_t i = 0; i < fromTop.size() && i < pile.size(); ++i)
                pile[pile.size() - 1 - i] = dealt[pile.size() - 1 - i] =
                    static_cast<int8_t>(fromTop[i]);
        });
    }
    void RigStashTop(int code) {
        board->EditHand([&](HandState& s) { s.stash.back() = static_cast<int8_t>(code); });
    }
    void RigKeysFound(int keys) {
        board->EditHand([&](HandState& s) { s.keysFound = keys; });
    }
    void Tap(Card* card) { host.TapWorld(sim::TapPoint(*card)); }
    void TapPile(int p) { Tap(Top(p)); }
    void TapDeck() { Tap(board->deckCards.back()); }
    // Plays the uncovered card of pile p and lets it land.
    void Play(int p) {
        TapPile(p);
        Settle(0.2);
    }

    Recorder& Record(NotificationType type) {
        auto& r = host.engine().CreateObject("recorder")->AddComponent<Recorder>();
        EventManager::StartListening(type, {&r, &Recorder::Hear});
        return r;
    }
    int ShownScore() { return std::stoi(Hud()->scoreBoard->scoreText->text); }
    bool PopupShown(const std::string& name) {
        PopupManager* popups = PopupManager::instance();
        return popups && popups->LastPopup && popups->LastPopupName == name &&
               popups->LastPopup->activeInHierarchy();
    }

    sim::Host host;
    QuorvellSolitaire* board = nullptr;
};

// Hearts codes are their rank values, which keeps rigged chains readable.
constexpr int Ace = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7, Eight = 8,
              Nine = 9, King = 13, Joker = 53;

}  // namespace quorvell::testing
