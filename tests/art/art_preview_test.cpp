// Dev-only: with QUORVELL_ART_PREVIEW set, writes the artwork as PNG contact sheets into
// /tmp/art-preview/ so that it can be looked at, and prints how long building and
// rasterizing took. Skipped otherwise.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art.h"
#include "platform/sdl/picture_raster.h"
#include "platform/sdl/png_file.h"

namespace quorvell {
namespace {

// Everything hangs on one test, which asks the art functions for sprites and skeletons, flattens
// skeletons into plain sprite lists with Frames, and passes each list to SaveSheet. SaveSheet
// sizes a grid to its largest sprite, rasterizes and blits one sprite at a time, then writes the
// sheet under this directory, which the test creates before the first save. A single FontCache
// serves every sheet. The test checks no pixels: its results are the pictures and the printed
// timings.
const char* const kDir = "/tmp/art-preview";

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Joins the frames of all animations into one list, in the order the skeleton's container yields
// them, so an animation's frames stay together and in sequence on the sheet.
std::vector<SpritePtr> Frames(const SkeletonDataPtr& skeleton) {
    std::vector<SpritePtr> frames;
    for (const auto& entry : skeleton->animations) {
        frames.insert(frames.end(), entry.second.frames.begin(), entry.second.frames.end());
    }
    return frames;
}

// Lays the sprites out in a grid on a plain background and saves it.
void SaveSheet(const std::string& name, const std::vector<SpritePtr>& sprites, float scale,
               int columns, Uint32 background, FontCache& fonts) {
    int cellW = 1, cellH = 1;
    for (const auto& s : sprites) {
        // Rounding up keeps a fractional last pixel inside the cell, and the 8 leaves a 4-pixel
        // margin on each side. A logo frame of 800 by 300 at scale 0.5 gives a cell of 408 by 158.
        cellW = std::max(cellW, int(std::ceil(float(s->picture->width) * scale)) + 8);
        cellH = std::max(cellH, int(std::ceil(float(s->picture->height) * scale)) + 8);
    }
    // Division rounded up, so a partly filled last row still gets its space: 21 sprites in 5
    // columns give 25 / 5 = 5 rows, the last holding one sprite. The column count must not be
    // zero.
    const int rows = (int(sprites.size()) + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cellW * columns, cellH * rows, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    // The channel parameters are 8 bits wide, so each shifted value keeps just its low byte:
    // 0x1F7048 >> 8 is 0x1F70, which passes 0x70 as green.
    SDL_FillRect(sheet, nullptr,
                 SDL_MapRGBA(sheet->format, background >> 16, background >> 8, background, 255));
    double raster = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        // The clock covers rasterizing alone; blitting and PNG writing stay out of the printed
        // total.
        const auto start = std::chrono::steady_clock::now();
        SDL_Surface* s = RasterizePicture(*sprites[i]->picture, scale, fonts);
        raster += MillisecondsSince(start);
        // Cells fill row by row: with 9 columns, sprite 10 lands in column 1 of row 1, moved in by
        // the margin.
        SDL_Rect at{int(i % size_t(columns)) * cellW + 4, int(i / size_t(columns)) * cellH + 4,
                    s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &at);
        // The raster belongs to this loop, so it is released as soon as it has been copied to the
        // sheet.
        SDL_FreeSurface(s);
    }
    const std::string path = std::string(kDir) + "/" + name + ".png";
    std::string error;
    // A failed save prints its error and the run carries on with the next sheet; the test does not
    // fail for it.
    if (!SavePng(sheet, path, error)) std::printf("%s\n", error.c_str());
    SDL_FreeSurface(sheet);
    std::printf("%-22s %3zu pictures rasterized in %7.2f ms -> %s\n", name.c_str(), sprites.size(),
                raster, path.c_str());
}

TEST(ArtPreview, WritesPngsWhenAsked) {
    // Only the variable's presence counts, so a value of 0 turns the preview on too.
    if (!std::getenv("QUORVELL_ART_PREVIEW")) GTEST_SKIP() << "set QUORVELL_ART_PREVIEW";
    std::filesystem::create_directories(kDir);
    FontCache fonts;

    const auto start = std::chrono::steady_clock::now();
    // Times building the picture descriptions; their rasterizing is timed per sheet in SaveSheet.
    auto cards = art::CardSheet();
    std::printf("card sheet built in %.3f ms\n", MillisecondsSince(start));

    const Uint32 felt = 0x1F7048, sky = 0x8CC3E0, dark = 0x3A2A20;
    SaveSheet("cards", cards, 1, 9, felt, fonts);
    // The same reduction the card tests use for a portrait pile.
    SaveSheet("cards_small", cards, 130.f / 178.f, 9, felt, fonts);
    // Ace and ten of clubs, jack of spades, queen of hearts, king of diamonds, joker, back and ace
    // of hearts, by sheet index.
    SaveSheet(
        "cards_detail",
        {cards[0], cards[9], cards[23], cards[37], cards[51], cards[52], cards[53], cards[26]}, 2,
        4, felt, fonts);

    const auto built = std::chrono::steady_clock::now();
    const auto mascot = art::Mascot();
    const auto logo = art::Logo();
    std::vector<SpritePtr> overlays;
    for (const auto& skeleton : {art::KeyOverlay(), art::LockOverlay(), art::TutorialHighlight()}) {
        // Kept in a variable because both iterators passed to insert must come from the same
        // vector; two calls to Frames would give two.
        auto frames = Frames(skeleton);
        overlays.insert(overlays.end(), frames.begin(), frames.end());
    }
    std::printf("mascot, logo and overlays built in %.3f ms\n", MillisecondsSince(built));
    SaveSheet("mascot", Frames(mascot), 1, 8, sky, fonts);
    // The index is bounds-checked by at(), which throws if an animation has too few frames; the
    // picks below need at least eight in "spitting_coffee".
    const auto frame = [&](const char* animation, size_t i) {
        return mascot->Find(animation)->frames.at(i);
    };
    SaveSheet("mascot_detail",
              {frame("smelling_coffee", 0), frame("drinking_coffee", 4), frame("laughting", 3),
               frame("spitting_coffee", 6), frame("spitting_coffee", 7)},
              1.2f, 5, sky, fonts);
    SaveSheet("logo", Frames(logo), 0.5f, 4, felt, fonts);
    // The last frame alone at full size, since the sheet above halves it.
    SaveSheet("logo_final", {logo->Find("animation")->frames.back()}, 1, 1, felt, fonts);
    SaveSheet("overlays", overlays, 1, 9, dark, fonts);
    std::vector<SpritePtr> glows = Frames(art::KeyLight());
    for (const auto& skeleton : {art::TimerHighlight(), art::ComboLight()}) {
        auto frames = Frames(skeleton);
        glows.insert(glows.end(), frames.begin(), frames.end());
    }
    SaveSheet("glows", glows, 1, 10, dark, fonts);
    SaveSheet("combo_lights", Frames(art::ComboLight()), 3, 11, dark, fonts);
    SaveSheet("round_buttons",
              {art::UndoSprite(), art::UndoDisabledSprite(), art::IconButton(art::kGlyphPause),
               art::IconButton(art::kGlyphBack), art::IconButton(art::kGlyphClose),
               art::IconButton(art::kGlyphSoundOn), art::IconButton(art::kGlyphSoundOff),
               art::FlyingKey()},
              2, 8, sky, fonts);
    // Seven banners in two columns take four rows, leaving the last cell as bare background.
    SaveSheet("banners", art::PileEndBanners(), 0.75f, 2, felt, fonts);
    SaveSheet("controls",
              {art::UndoSprite(),
               art::UndoDisabledSprite(),
               art::IconButton(art::kGlyphPause),
               art::IconButton(art::kGlyphBack),
               art::IconButton(art::kGlyphClose),
               art::IconButton(art::kGlyphSoundOn),
               art::IconButton(art::kGlyphSoundOff),
               art::FlyingKey(),
               art::SliderKnob(),
               art::ToggleOn(),
               art::ToggleOff(),
               art::DotOn(),
               art::DotOff(),
               art::KeyCounterPlate(),
               art::TimerPanel(),
               art::ScorePanel(),
               art::ButtonSprite(Color::Rgb(0x2E8B57)),
               art::ButtonSprite(Color::Rgb(0xC9874A)),
               art::LoadingBarBack(),
               art::LoadingBarFill(),
               art::SliderBack()},
              1, 5, sky, fonts);
    SaveSheet("panel", {art::PanelSprite(), art::MascotFrame()}, 0.5f, 2, sky, fonts);
    SaveSheet("scenery",
              {art::CloudsPortrait(), art::CloudsLandscape(), art::City(), art::Plants()}, 0.5f, 1,
              sky, fonts);
    // Two copies side by side show whether a strip tiles.
    SaveSheet("scenery_tiling",
              {art::City(), art::City(), art::Plants(), art::Plants(), art::CloudsLandscape(),
               art::CloudsLandscape()},
              0.5f, 2, sky, fonts);
}

}  // namespace
}  // namespace quorvell
