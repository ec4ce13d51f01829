#pragma once
// One weight of a font file at one pixel size, measured and drawn with FreeType: everything
// the game's text needs, and no shaping (its languages are all written in Latin script).
//
// Implements:
// - light hinting, and pen positions on whole pixels: each advance is nudged by the hinter's
//   change of the side bearings (FreeType's "smart" integer kerning) and by the face's kerning
//   table, then rounded;
// - the run's box: from the glyphs' hinted boxes, at least the line's height (ascent to
//   descent) and the pen's last position, and an outline's width on every side;
// - a blended render: an ARGB8888 surface in the text's colour throughout, the glyphs'
//   coverage (times the colour's alpha) as alpha; where glyphs overlap, their coverages are
//   combined bit by bit, the way this game's text has always been drawn;
// - an outline: each glyph stroked with round joins and caps, `outline` pixels to either side
//   of its contours, and the run moved in by the outline's width;
// - wrapped text: lines broken at the last space, tab or newline that fits (within a word
//   that alone is too wide), each line placed left, centred or right in the wrap width;
// - UTF-8 in, up to the first NUL; a malformed sequence reads as U+FFFD and a byte order
//   mark is skipped.
// A glyph the file cannot give (a damaged font) throws FontError. Main thread only; the face
// it draws from must outlive it.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/picture.h"

// FreeType's handles, declared as its own headers do, so that users of this header need not
// include them.
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;
typedef struct FT_StrokerRec_* FT_Stroker;

namespace quorvell {

// A font that is missing, cannot be opened or cannot give a glyph; the message says which
// file and, where installing a package helps, which package.
class FontError : public std::runtime_error {
  public:
    explicit FontError(const std::string& what) : std::runtime_error(what) {}
};

// A run's size in pixels, outline included.
struct TextExtent {
    int w = 0, h = 0;
};

class Font {
  public:
    // Draws from `face` (opened by the caller from `file`, named in error messages) at
    // `pixelSize`, with an outline of `outline` pixels when above 0. Throws FontError when the
    // face cannot be sized.
    Font(FT_Face face, std::string file, int pixelSize, int outline);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The size in pixels per em; a change drops the glyphs drawn at the old size.
    void SetPixelSize(int pixelSize);
    int pixelSize() const { return pixelSize_; }
    int outline() const { return outline_; }

    // Vertical metrics at this size, in whole pixels: ascent to descent, and one baseline to
    // the next.
    int Height() const { return height_; }
    int LineSkip() const { return lineSkip_; }

    // The box a one-line render of `text` would have (newlines count as glyphs here).
    TextExtent Measure(std::string_view text);
    // `text` on one line; nullptr when it has no width or the surface cannot be made. The
    // caller frees the surface.
    SDL_Surface* Render(std::string_view text, SDL_Color color);
    // `text` wrapped into `wrapWidth` pixels (0: broken at newlines only) with each line
    // aligned in that width; a single line that is not cut and left-aligned is only as wide
    // as it is. nullptr as for Render.
    SDL_Surface* RenderWrapped(std::string_view text, SDL_Color color, int wrapWidth,
                               TextAlign align);

  private:
    struct Glyph {
        unsigned index = 0;
        bool measured = false, drawn = false;
        // The hinted box (before any outline) and the pen's move, 26.6 fixed point, with the
        // hinter's side-bearing changes.
        int left = 0, top = 0, width = 0, rows = 0;
        long advance = 0, lsbDelta = 0, rsbDelta = 0;
        // The coverage image (outline included) and where it sits from the pen.
        int imageLeft = 0, imageTop = 0, imageWidth = 0, imageRows = 0;
        std::vector<uint8_t> coverage;
    };
    struct Placed {
        unsigned index;
        long x;  // the pen, 26.6
    };
    // One line laid out into placed_: its box and where its pen starts in that box.
    struct Line {
        TextExtent extent;
        int xStart = 0, yStart = 0;
        int fittingWidth = 0, fittingChars = 0;  // with a measure width: what fits in it
    };

    Line Layout(std::string_view text, int measureWidth = 0);
    // The lines of `text` wrapped into `wrapWidth`, as views of `buffer` (a copy of the text).
    std::vector<std::string_view> WrapLines(std::string& buffer, int wrapWidth);
    void DrawPlaced(SDL_Surface* surface, int xStart, int yStart, uint8_t alpha);
    Glyph& Measured(unsigned index);
    Glyph& Drawn(unsigned index);
    void Load(Glyph& glyph, bool draw);
    void CopyCoverage(Glyph& glyph, const void* bitmap, int left, int top);
    [[noreturn]] void Fail(const char* what, int error) const;
    void Release();

    FT_Face face_;
    FT_Size size_ = nullptr;
    FT_Stroker stroker_ = nullptr;
    std::string file_;
    int pixelSize_ = 0, outline_ = 0;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0;
    bool kerning_ = false;
    // Direct-mapped by glyph index, as small as the text a frame draws needs.
    std::array<Glyph, 256> glyphs_;
    std::vector<Placed> placed_;
};

}  // namespace quorvell
