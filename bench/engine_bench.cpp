// The engine's frame step, the bus and the deal.
#include <benchmark/benchmark.h>

#include "board/game_random.h"
#include "bus/event_manager.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/tween.h"
#include "rules/constants.h"
#include "rules/deck.h"

namespace quorvell {
namespace {

// Adds up the frame times it is given, so each of the 500 updates does a little real work.
struct Spinner : Component {
    float angle = 0;
    void Update(float dt) override { angle += dt; }
};

// One frame with 500 active objects (each with an image and an updating component) and 300
// running tweens.
void BM_FrameStep500Objects300Tweens(benchmark::State& state) {
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        GameObject* o = root->CreateChild("o" + std::to_string(i));
        o->AddComponent<Image>();
        o->AddComponent<Spinner>();
        objects.push_back(o);
    }
    // Only objects 0 to 299 get a tween. Each lasts one second, about 60 steps of 1/60 s, so
    // without the loop they would run out and later iterations would time a lighter frame.
    for (int i = 0; i < 300; ++i)
        engine.tweens()
            .MoveAnchored(*objects[static_cast<size_t>(i)], {float(i), 10}, 1.0f)
            .SetLoop();
    // One step outside the timed loop keeps first-frame work out of the figure.
    engine.Step(1 / 60.f);
    for (auto _ : state) engine.Step(1 / 60.f);
}
BENCHMARK(BM_FrameStep500Objects300Tweens);

struct Hearer : Component {
    int heard = 0;
    void Hear(const Payload&) { ++heard; }
};

void BM_NotificationTo20Handlers(benchmark::State& state) {
    Engine engine;
    // The bus calls below name no instance, so the component is put in place before them.
    engine.CreateObject("bus")->AddComponent<EventManager>();
    for (int i = 0; i < 20; ++i) {
        auto& h = engine.CreateObject("h")->AddComponent<Hearer>();
        EventManager::StartListening(NotificationType::ScoreUpdate, {&h, &Hearer::Hear});
    }
    for (auto _ : state) EventManager::TriggerEvent(NotificationType::ScoreUpdate, 5);
}
BENCHMARK(BM_NotificationTo20Handlers);

// Dealing empties the deck, so each iteration builds a new one. The generator is seeded once and
// carries on across iterations.
void BM_MultiPlayCreateCardsAndDeal(benchmark::State& state) {
    Random random(1);
    GameRandomDraws draws(random);
    for (auto _ : state) {
        ServerDeck deck(draws, [] { return 0.5f; });
        deck.CreateCards(int(Constants::GameType::MultiPlay));
        int sum = 0;
        // The code -1 marks the end of the deck and is not summed.
        for (int code = deck.Deal(); code != -1; code = deck.Deal()) sum += code;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MultiPlayCreateCardsAndDeal);

}  // namespace
}  // namespace quorvell

// Supplies the main that the other benchmark files leave out.
BENCHMARK_MAIN();
