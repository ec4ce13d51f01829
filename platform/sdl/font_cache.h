#pragma once
// The fonts the game draws text with: DejaVu Sans, regular and bold, opened through FreeType
// once per weight and kept open, with one Font per weight and outline, set to the pixel size
// asked for at each Get.
//
// Implements:
// - finding DejaVu Sans: the path the fonts-dejavu-core package installs to, else what
//   `fc-match` reports for the family;
// - one FreeType library per cache, started on first use and ended with the cache;
// - the files read as FreeType asks for their parts, never mapped whole;
// - outlined variants, which share their weight's face (its tables are read once) but keep
//   sizes and glyphs of their own.
// Needs no SDL_Init and no window. Main thread only, like the rest of the game.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/font.h"

typedef struct FT_LibraryRec_* FT_Library;
struct FT_StreamRec_;

namespace quorvell {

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
    Font& Get(int pixelSize, bool bold, int outline = 0);

    // The file used for a weight; throws FontError when none is found.
    const std::string& FontFile(bool bold);

    // Where DejaVu Sans (bold or regular) is installed on this machine; empty when absent.
    static std::string FindFontFile(bool bold);

    static constexpr int kMaxPixelSize = 1024;

  private:
    FT_Face Face(bool bold);

    // A font file read through stdio: FreeType copies the tables it keeps and reads each
    // glyph when it needs it, where a mapping of the file would keep every page it touched.
    struct StreamDeleter {
        void operator()(FT_StreamRec_* stream) const;
    };
    using Stream = std::unique_ptr<FT_StreamRec_, StreamDeleter>;
    static Stream OpenStream(const std::string& file);

    using Key = std::tuple<bool, int>;  // bold, outline
    std::map<Key, std::unique_ptr<Font>> fonts_;
    std::string files_[2];  // regular, bold
    FT_Library library_ = nullptr;
    Stream streams_[2];  // each face's file, closed by FreeType with its face
    FT_Face faces_[2] = {nullptr, nullptr};
};

}  // namespace quorvell
