#pragma once
// The game's artwork, drawn by code: every sprite and every flip-book skeleton the scenes
// use. Each function builds fresh picture data (shape lists, no pixels); the renderer
// rasterizes a picture the first time it is drawn. Sizes are the pictures' own pixel grids.

#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/skeleton_data.h"

namespace quorvell::art {

// Cards, 178 x 223 (also drawn at 130 x 162). The sheet order the card holder relies on:
// 0-12 clubs ace..king, 13-25 spades, 26-38 hearts, 39-51 diamonds, 52 joker, 53 back.
// Names: "card_<suit>_<1..13>", "card_joker", "card_back".
// The faces come in the player's choice: red and black or a colour per suit (spades black,
// hearts red, diamonds blue, clubs green), with the top index as usual or large (the rank
// and suit filling the strip a covered card shows).
constexpr int kCardWidth = 178, kCardHeight = 223;
struct CardFaces {
    bool fourColours = false;
    bool largeIndices = false;
};
std::vector<SpritePtr> CardSheet(CardFaces faces = {});

// Card overlays, 178 x 223 with a transparent background.
SkeletonDataPtr KeyOverlay();         // "key" 0.6 s: the key pops out and wiggles
SkeletonDataPtr LockOverlay();        // "lock" 0.8 s: the padlock opens and fades
SkeletonDataPtr TutorialHighlight();  // "animation" 1.0 s, looping pulse around the card
// The practice hint's mark: "animation" 1.0 s, a looping ring just outside the card's edge,
// strong enough to find at a glance with nothing else dimmed (the tutorial dims the rest).
// It stands kHintMargin beyond the card on every side.
constexpr int kHintMargin = 16;
SkeletonDataPtr HintRing();

// Where the lock overlay's key count goes: the centre of the plate on the lock's body,
// in overlay pixels, and a text size that fits the plate.
constexpr float kLockTextX = 89, kLockTextY = 138, kLockTextSize = 34;

// HUD glows.
SkeletonDataPtr KeyLight();        // "key light" 1.0 s, 200 x 200 burst
SkeletonDataPtr TimerHighlight();  // "time" 1.0 s, looping ring, 260 x 110
// 48 x 48 combo lights: "circle_glow" and "star_glow" 0.25 s go from unlit (first frame) to
// lit (last frame); "circle" and "star" 0.8 s are the tutorial pointers' looping pulses.
SkeletonDataPtr ComboLight();

// The mascot, 300 x 360: "smelling_coffee" 2.0 s (idle loop), "drinking_coffee" 1.2 s,
// "laughting" 1.2 s, "spitting_coffee" 1.4 s. The one-shots start and end in the idle pose.
SkeletonDataPtr Mascot();
// The title, 800 x 300: "animation" 1.5 s, ending on the finished logo.
SkeletonDataPtr Logo();

// Game screen pieces.
SpritePtr FlyingKey();                    // 50 x 50
std::vector<SpritePtr> PileEndBanners();  // 7 banners, 600 x 200, for the 1st..7th pile
SpritePtr UndoSprite();                   // 120 x 120
SpritePtr UndoDisabledSprite();           // 120 x 120, greyed
SpritePtr ScorePanel();                   // 360 x 120
SpritePtr TimerPanel();                   // 260 x 110
SpritePtr KeyCounterPlate();              // 200 x 90, key icon on the left third
SpritePtr MascotFrame();                  // 340 x 400 soft backdrop behind the mascot

// Controls. Labels are drawn by the UI over ButtonSprite; IconButton draws its glyph.
SpritePtr ButtonSprite(Color base);              // 400 x 120
SpritePtr IconButton(const std::string& glyph);  // 110 x 110 round
SpritePtr StatisticsButton();                    // 110 x 110 round, a bar chart
inline const std::string kGlyphPause = "\u275A\u275A";
inline const std::string kGlyphBack = "\u2190";
inline const std::string kGlyphClose = "\u2715";
inline const std::string kGlyphSoundOn = "\u266A";
inline const std::string kGlyphSettings = "\u2699";
inline const std::string kGlyphPrevious = "\u25C0";
inline const std::string kGlyphNext = "\u25B6";
inline const std::string kGlyphHint = "?";
// The note struck through (U+0338 COMBINING LONG SOLIDUS OVERLAY): IconButton draws
// any glyph ending in U+0338 as the base glyph with a slash over it.
inline const std::string kGlyphSoundOff = "\u266A\u0338";
SpritePtr PanelSprite();     // 900 x 1100 popup panel
SpritePtr LoadingBarBack();  // 600 x 44
SpritePtr LoadingBarFill();  // 600 x 44
SpritePtr SliderBack();      // 500 x 32
SpritePtr SliderKnob();      // 64 x 64
SpritePtr SliderFill();      // 500 x 32, the lit part of the track
SpritePtr ToggleOn();        // 128 x 64
SpritePtr ToggleOff();       // 128 x 64
SpritePtr DotOn();           // 24 x 24
SpritePtr DotOff();          // 24 x 24
SpritePtr WhitePixel();      // 1 x 1 white, tinted by the image colour
SpritePtr MaskSprite();      // 1 x 1 translucent black, behind popups

// The game's icon, 256 x 256 (window, launcher): a card with a spade over a tilted one, on
// felt; the same design as the browser build's web/icon.svg.
Picture AppIcon();

// Background layers, transparent where the sky shows; each tiles seamlessly left to right.
SpritePtr CloudsPortrait();   // 1024 x 542 (the 2048 x 1083 proportion)
SpritePtr CloudsLandscape();  // 1024 x 310 (the 2048 x 619 proportion)
SpritePtr City();             // 1024 x 400, skyline in the lower half
SpritePtr Plants();           // 1024 x 400, hedges along the bottom

}  // namespace quorvell::art
