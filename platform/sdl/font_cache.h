#pragma once
// The fonts the picture rasterizer draws text with: DejaVu Sans, regular and bold, opened
// through SDL2_ttf and kept open, one face per weight and outline, set to the pixel size
// asked for at each Get.
//
// Implements:
// - finding DejaVu Sans: the path the fonts-dejavu-core package installs to, else what
//   `fc-match` reports for the family;
// - TTF_Init on first use and the matching TTF_Quit when the cache goes (SDL_ttf counts
//   its inits, so several caches may live side by side);
// - outlined variants (SDL_ttf keeps the outline on the font object, so each outline
//   width is a font of its own).
// Needs no SDL_Init and no window. Main thread only, like the rest of the game.

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include <SDL_ttf.h>

namespace quorvell {

// DejaVu Sans is missing or cannot be opened; the message names the package to install.
class FontError : public std::runtime_error {
  public:
    explicit FontError(const std::string& what) : std::runtime_error(what) {}
};

class FontCache {
  public:
    // Looks the font files up on first use.
    FontCache() = default;
    // Uses these files instead of looking (fonts bundled with a build, tests).
    FontCache(std::string regularFile, std::string boldFile);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at `pixelSize` (clamped to 1..kMaxPixelSize), with an outline of `outline`
    // pixels when above 0. Owned by the cache, and at that size until the next Get of the same
    // weight and outline: use it before asking again. Throws FontError when it is unusable.
    TTF_Font* Get(int pixelSize, bool bold, int outline = 0);

    // The file used for a weight; throws FontError when none is found.
    const std::string& FontFile(bool bold);

    // Where DejaVu Sans (bold or regular) is installed on this machine; empty when absent.
    static std::string FindFontFile(bool bold);

    static constexpr int kMaxPixelSize = 1024;

  private:
    void InitTtf();

    using Key = std::tuple<bool, int>;  // bold, outline
    struct Open {
        TTF_Font* font;
        int pixelSize;
    };
    std::map<Key, Open> fonts_;
    std::string files_[2];  // regular, bold
    bool ttfStarted_ = false;
};

}  // namespace quorvell
