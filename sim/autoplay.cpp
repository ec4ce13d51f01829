/*
 * Plays hands by looking at the board's state, picking one tap and sending it through the host,
 * with game time advanced between taps so the board can react. GreedyMove chooses without looking
 * ahead; the two Play functions press their way to a hand, loop over it and report whether it
 * ended.
 */
#include "sim/autoplay.h"

#include "board/board.h"
#include "hud/card.h"
#include "platform/graphics.h"
#include "rules/rules.h"
#include "sim/scenario.h"

namespace quorvell::sim {

std::optional<Vec2> GreedyMove(Engine& engine) {
    auto* board = engine.FindComponent<QuorvellSolitaire>();
    if (!board || !board->cards || board->ended()) return std::nullopt;
    if (!board->stashedCards.empty()) {
        const int top = board->stashedCards.back()->Number();
        for (auto& pile : *board->cards) {
            if (pile.empty()) continue;
            const Card* card = pile.back();
            if (card->Flipped() && !card->Locked() && !card->Blocked() &&
                CodesCombine(top, card->Number()))
                return TapPoint(*card);
        }
    }
    // Also reached when the stash is empty, as there is then no card to match.
    if (!board->deckCards.empty()) return TapPoint(*board->deckCards.back());
    return std::nullopt;
}

bool PressControl(Host& host, const std::string& name) {
    Selectable* control = FindControl(host.engine(), name);
    if (!control) return false;
    host.TapWorld(Middle(control->gameObject()));
    return true;
}

namespace {

bool HandEnded(Host& host) {
    auto* board = host.engine().FindComponent<QuorvellSolitaire>();
    return board && board->ended();
}

void PlayGreedily(Host& host, double pause, int maxTaps) {
    // maxTaps bounds a hand whose taps change nothing.
    for (int taps = 0; taps < maxTaps && !HandEnded(host); ++taps) {
        std::optional<Vec2> move = GreedyMove(host.engine());
        if (!move) break;
        host.TapWorld(*move);
        host.Advance(pause);
    }
}

}  // namespace

bool PlayPracticeHand(Host& host, double pause, int maxTaps, double settle) {
    if (!PressControl(host, "PracticeButton")) return false;
    // Time for the board to appear: without one GreedyMove gives no move and the loop would stop
    // at once.
    host.Advance(0.5);
    PlayGreedily(host, pause, maxTaps);
    host.Advance(settle);
    return HandEnded(host);
}

bool PlayCashMatch(Host& host, double pause, int maxTaps) {
    if (!PressControl(host, "PlayButton")) return false;
    host.Advance(0.5);
    if (!PressControl(host, "LobbyCashMatchButton")) return false;
    host.Advance(0.5);
    PlayGreedily(host, pause, maxTaps);
    // Read before the results close, since HandEnded gives false when no board is found.
    const bool ended = HandEnded(host);
    host.Advance(25);  // the results, until they close by themselves
    return ended;
}

}  // namespace quorvell::sim
