// The board in the game scene: a new deal on an existing board, and one game-screen frame
// while a card moves and its points fly.
#include <benchmark/benchmark.h>

#include "board/board.h"
#include "hud/card.h"
#include "sim/hand.h"
#include "sim/host.h"
#include "sim/scenario.h"

namespace quorvell {
namespace {

struct GameScreen {
    sim::Host host;
    QuorvellSolitaire* board = nullptr;
    GameScreen() {
        sim::LaunchGameScene(host);
        board = sim::OpenHand(host, Constants::GameType::SinglePlay);
        host.Frames(30);
    }
};

// Frames run between deals (outside the timing), as in the game, so that the first stash
// card's flight of each deal ends instead of piling up tweens.
void BM_NewDealOnExistingBoard(benchmark::State& state) {
    GameScreen game;
    for (auto _ : state) {
        game.board->Init();
        state.PauseTiming();
        game.host.Frames(10);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewDealOnExistingBoard)->Unit(benchmark::kMicrosecond);

// Each iteration: a deck draw starts a card moving (the draw itself is outside the timing),
// then the measured frames run while it flies; the deal is renewed when the deck runs low.
void BM_GameScreenFrameWhileACardMoves(benchmark::State& state) {
    GameScreen game;
    int frames = 0;
    for (auto _ : state) {
        if (frames % 8 == 0) {
            state.PauseTiming();
            if (game.board->deckCards.size() < 2 || game.board->ended()) game.board->Init();
            Card* top = game.board->deckCards.back();
            game.board->CombineAndScore(top);
            state.ResumeTiming();
        }
        game.host.engine().Step(1 / 60.f);
        ++frames;
    }
}
BENCHMARK(BM_GameScreenFrameWhileACardMoves)->Unit(benchmark::kMicrosecond);

// The "nothing of the hand in flight" query, as a checker asks it after every frame, while a
// card flies, its points float and a key is on its journey (the busiest it gets).
void BM_NothingInFlightWhileAKeyTravels(benchmark::State& state) {
    GameScreen game;
    QuorvellSolitaire& board = *game.board;
    // Rig the first key: the stash an ace, pile 0 an ascending run down to the key.
    board.EditHand([](HandState& s) {
        s.stash.back() = 1;
        for (int i = 0; i < 4; ++i)
            s.piles[0][7 - static_cast<size_t>(i)] = static_cast<int8_t>(2 + i);
    });
    for (int i = 0; i < 4; ++i) {
        board.CombineAndScore(board.cards->at(0).back());
        game.host.Frames(12);
    }
    if (board.NothingInFlight()) state.SkipWithError("the key's journey did not start");
    bool idle = false;
    for (auto _ : state) {
        idle = board.NothingInFlight();
        benchmark::DoNotOptimize(idle);
    }
}
BENCHMARK(BM_NothingInFlightWhileAKeyTravels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvell
