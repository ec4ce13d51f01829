// One frame of a busy screen drawn with the software renderer at 1080 x 1920: the cost of the
// draw list and of drawing it once every picture and string is cached (the steady state of a
// running game), and the game screen itself as the game builds it.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/practice_hand.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/scenes.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/screenshot.h"
#include "screens/popup_manager.h"

namespace quorvell {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

EngineOptions ScreenOptions() {
    EngineOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    return options;
}

SpritePtr CardSprite(int i) {
    Picture p;
    p.width = 100;
    p.height = 140;
    Shape& face = p.AddRoundRect({1, 1, 98, 138}, 9, Color::Rgb(0xfbf7ee));
    face.stroke = Color::Rgb(0x8a8070);
    face.strokeWidth = 2;
    p.AddEllipse({30, 50, 40, 40}, i % 2 ? Color::Rgb(0xc0282d) : Color::Rgb(0x202020));
    return MakeSprite("card" + std::to_string(i % 53), std::move(p));
}

GameObject* Place(Engine& engine, GameObject* parent, Rect r) {
    GameObject* o = parent ? parent->CreateChild("o") : engine.CreateObject("o");
    o->rect().AnchorAndPivot({0, 0});
    o->rect().anchoredPosition = {r.x, r.y};
    o->rect().sizeDelta = {r.width, r.height};
    return o;
}

// A game-screen-like tree: sky, felt, 106 cards in overlapping columns with a value label and
// a suit mark each, and a HUD of translucent panels with outlined labels (about 240 images
// and 130 strings).
void BuildBusyScreen(Engine& engine) {
    auto sky = std::make_shared<Texture>();
    sky->width = 1;
    sky->height = 2;
    sky->pixels = {Color::Rgb(0x1d5c3a), Color::Rgb(0x0b2a1a)};
    Place(engine, nullptr, {0, 0, kWidth, kHeight})->AddComponent<RawImage>().texture = sky;
    Picture feltPicture;
    feltPicture.width = feltPicture.height = 64;
    feltPicture.AddRoundRect({0, 0, 64, 64}, 0, Color::Rgb(0x14472c)).fillBottom =
        Color::Rgb(0x0e3520);
    Place(engine, nullptr, {0, 300, kWidth, 1200})->AddComponent<Image>().sprite =
        MakeSprite("felt", std::move(feltPicture));

    SpritePtr suit = [] {
        Picture p;
        p.width = p.height = 32;
        p.AddPolygon({{16, 2}, {30, 16}, {16, 30}, {2, 16}}, Color::Rgb(0xc0282d));
        return MakeSprite("suit", std::move(p));
    }();
    for (int i = 0; i < 106; ++i) {
        const float x = 20 + float(i % 7) * 150, y = 1500 - float(i / 7) * 60;
        GameObject* card = Place(engine, nullptr, {x, y, 140, 196});
        card->AddComponent<Image>().sprite = CardSprite(i);
        Text& value = Place(engine, card, {8, 150, 60, 40})->AddComponent<Text>();
        value.text = std::to_string(1 + i % 13);
        value.fontSize = 34;
        value.color = Color::Rgb(0x202020);
        value.alignment = TextAlign::Left;
        Place(engine, card, {100, 158, 32, 32})->AddComponent<Image>().sprite = suit;
    }
    for (int i = 0; i < 24; ++i) {
        GameObject* panel =
            Place(engine, nullptr, {float(i % 4) * 270, 1700 + float(i / 4) * 36, 260, 34});
        panel->AddComponent<Image>().color = Color::Rgb(0x204030, 0.7f);
        Text& label = Place(engine, panel, {0, 0, 260, 34})->AddComponent<Text>();
        label.text = "Score " + std::to_string(i * 120);
        label.fontSize = 26;
        label.outline = Color::Black();
    }
}

void BM_BusyScreenFrame(benchmark::State& state) {
    Engine engine(ScreenOptions());
    BuildBusyScreen(engine);
    OffscreenRenderer offscreen(kWidth, kHeight);
    offscreen.Render(engine);  // rasterizes and caches everything once
    for (auto _ : state) benchmark::DoNotOptimize(offscreen.Render(engine));
    DrawList list;
    BuildDrawList(engine, CentredLayout(kWidth, kHeight, kWidth, kHeight), list);
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMillisecond);

void BM_BusyScreenDrawListOnly(benchmark::State& state) {
    Engine engine(ScreenOptions());
    BuildBusyScreen(engine);
    const ScreenLayout layout = CentredLayout(kWidth, kHeight, kWidth, kHeight);
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(engine, layout, list);
        benchmark::DoNotOptimize(list.hash);
    }
}
BENCHMARK(BM_BusyScreenDrawListOnly)->Unit(benchmark::kMillisecond);

// The game's own game screen, a practice hand dealt and settled.
void BM_GameScreenFrame(benchmark::State& state) {
    Engine engine(ScreenOptions());
    bench::OpenSettledPracticeHand(engine, 180);
    OffscreenRenderer offscreen(kWidth, kHeight);
    offscreen.Render(engine);
    for (auto _ : state) benchmark::DoNotOptimize(offscreen.Render(engine));
    DrawList list;
    BuildDrawList(engine, CentredLayout(kWidth, kHeight, kWidth, kHeight), list);
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond);

// The pause popup's first picture over the game screen with a fresh renderer (fonts opened,
// nothing cached), in English, German and Dutch (10, 15, 9): the longer captions are measured
// and shrunk to fit their buttons when they are first drawn.
void BM_PausePopupFirstPicture(benchmark::State& state) {
    EngineOptions options = ScreenOptions();
    options.systemLanguage = int(state.range(0));
    Engine engine(options);
    bench::OpenSettledPracticeHand(engine, 60);
    if (PopupManager* popups = PopupManager::instance()) popups->OpenPausePopup();
    for (int i = 0; i < 60; ++i) engine.Step(1 / 60.f);
    for (auto _ : state) {
        OffscreenRenderer offscreen(kWidth, kHeight);
        benchmark::DoNotOptimize(offscreen.Render(engine));
    }
}
BENCHMARK(BM_PausePopupFirstPicture)->Arg(10)->Arg(15)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvell
