// The text layer: measured sizes against rendered pixels, kerning, outlines, wrapping and
// alignment, unusable font files and malformed UTF-8.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/utf8.h"
#include "tests/art/raster_test_util.h"

namespace quorvell {
namespace {

using art_test::SurfacePtr;

constexpr SDL_Color kWhite{255, 255, 255, 255};

// One cache serves the tests of this file. Get resizes the font it keeps for a weight and outline,
// so a Font& taken here changes size once something else asks for the same pair at another size;
// finish with one size before asking for the next.
FontCache& Fonts() {
    static FontCache fonts;
    return fonts;
}

SurfacePtr Render(Font& font, const std::string& text) {
    return SurfacePtr(font.Render(text, kWhite), &SDL_FreeSurface);
}

SurfacePtr Wrapped(Font& font, const std::string& text, int width, TextAlign align) {
    return SurfacePtr(font.RenderWrapped(text, kWhite, width, align), &SDL_FreeSurface);
}

// Rows are stepped by pitch, since a row may be padded beyond its pixels. A pixel is read as one
// 32-bit value with alpha in its top byte: 0x80FFFFFF gives 128.
int AlphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
    return int(reinterpret_cast<const Uint32*>(row)[x] >> 24);
}

long TotalCoverage(const SDL_Surface* s) {
    long total = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) total += AlphaAt(s, x, y);
    return total;
}

// The inked columns [left, right] of rows [top, bottom), or left > right for none.
struct Columns {
    // The bounds start crossed so that the first inked pixel sets both through min and max;
    // callers take a right below 0 to mean no ink.
    int left = 1 << 30, right = -1;
};
Columns InkColumns(const SDL_Surface* s, int top, int bottom) {
    Columns c;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < s->w; ++x)
            if (AlphaAt(s, x, y) > 0) c.left = std::min(c.left, x), c.right = std::max(c.right, x);
    return c;
}

// Runs of rows holding ink: one per line of text.
int InkBands(const SDL_Surface* s) {
    // A band starts at an inked row that follows a clear one, so ink, ink, clear, ink gives 2. A
    // clear row inside a line, as between an accent and a low letter, splits it in two unless a
    // taller letter fills the gap.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < s->h; ++y) {
        const bool inked = InkColumns(s, y, y + 1).right >= 0;
        if (inked && !inBand) ++bands;
        inBand = inked;
    }
    return bands;
}

class FontText : public ::testing::Test {
  protected:
    // Skipping in SetUp keeps the test body from running, so the parameterized fixtures derived
    // from this class need no check of their own.
    void SetUp() override {
        if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
};

// ---- one line ----

struct RunCase {
    const char* text;
    int pixels;
    bool bold;
    int outline;
};

class FontRun : public FontText, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FontRun, RendersAtItsMeasuredSizeWithEveryGlyphWhole) {
    const RunCase& c = GetParam();
    Font& font = Fonts().Get(c.pixels, c.bold, c.outline);
    const std::string text = c.text;
    const TextExtent size = font.Measure(text);
    SurfacePtr run = Render(font, text);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->w, size.w);
    EXPECT_EQ(run->h, size.h);
    EXPECT_GE(size.h, font.Height() + 2 * c.outline);
    // The characters are spaced apart, so the run's ink is exactly theirs drawn one by one:
    // a glyph cut by the run's box, or drawn twice, changes the sum.
    long alone = 0;
    // DecodeUtf8 reports how many bytes the character took, so É advances by 2 and ♥ by 3. The
    // loop relies on that length being at least 1.
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        DecodeUtf8(std::string_view(text).substr(at), length);
        const std::string character = text.substr(at, length);
        at += length;
        if (character == " ") continue;
        SurfacePtr glyph = Render(font, character);
        ASSERT_TRUE(glyph) << character;
        alone += TotalCoverage(glyph.get());
    }
    // Without this, a font that drew nothing would pass the comparison below with 0 on both sides.
    EXPECT_GT(alone, 0);
    EXPECT_EQ(TotalCoverage(run.get()), alone);
}

// The outlined runs have two spaces between characters, which leaves room for the outlines on both
// sides; if they overlapped, blending would make the sum differ.
INSTANTIATE_TEST_SUITE_P(
    Runs, FontRun,
    ::testing::Values(RunCase{"H o g", 24, false, 0},
                      RunCase{"\xc3\x89 g \xc3\x96 j \xc3\x85 y", 40, true, 0},  // É g Ö j Å y
                      RunCase{"\xe2\x99\xa5 \xe2\x99\xa6 \xe2\x99\xa3 \xe2\x99\xa0", 30, false, 0},
                      RunCase{"O  W  g", 48, true, 3}, RunCase{"1  9  0  5", 11, false, 1}));

// The first and last rows holding ink.
std::pair<int, int> InkRows(const SDL_Surface* s) {
    int first = -1, last = -1;
    for (int y = 0; y < s->h; ++y) {
        if (InkColumns(s, y, y + 1).right < 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

TEST_F(FontText, AGlyphTallerThanTheLineGrowsTheBoxAboveTheBaseline) {
    Font& font = Fonts().Get(40, false);
    SurfacePtr plain = Render(font, "Hg");
    // Both strings end in g, so the lowest ink in each is the same descender and the distances to
    // the foot can be compared.
    SurfacePtr tall = Render(font, "\xe1\xba\xa4g");  // A with circumflex and acute
    ASSERT_TRUE(plain && tall);
    ASSERT_GT(tall->h, plain->h);
    EXPECT_EQ(InkRows(tall.get()).first, 0) << "the accent is whole";
    // The descender ends as far above the box's foot as without the accent.
    EXPECT_EQ(tall->h - InkRows(tall.get()).second, plain->h - InkRows(plain.get()).second);
}

TEST_F(FontText, AnOutlineWidensTheBoxByItsWidthOnEverySide) {
    for (int outline : {1, 2, 5}) {
        const TextExtent plain = Fonts().Get(36, true).Measure("Weiter");
        const TextExtent wide = Fonts().Get(36, true, outline).Measure("Weiter");
        // The outline counts once per side of the whole run, not per glyph: at 5 the six letters
        // grow by 10 pixels together, not by 60.
        EXPECT_EQ(wide.w, plain.w + 2 * outline) << outline;
        EXPECT_EQ(wide.h, plain.h + 2 * outline) << outline;
    }
}

TEST_F(FontText, KerningPullsPairsTogetherAndALoneSpaceHasAWidth) {
    Font& font = Fonts().Get(40, false);
    // The margin of 2 keeps rounding of the separate widths from passing as kerning.
    EXPECT_LT(font.Measure("AV").w, font.Measure("A").w + font.Measure("V").w - 2);
    EXPECT_GT(font.Measure(" ").w, 0);
    SurfacePtr space = Render(font, " ");
    ASSERT_TRUE(space);
    EXPECT_EQ(TotalCoverage(space.get()), 0);
    EXPECT_EQ(Render(font, ""), nullptr);  // no width, no surface
}

TEST_F(FontText, TheAlphaOfTheColourScalesTheCoverage) {
    Font& font = Fonts().Get(30, false);
    SurfacePtr opaque = Render(font, "Kombo");
    SurfacePtr faint(font.Render("Kombo", SDL_Color{40, 80, 120, 128}), &SDL_FreeSurface);
    ASSERT_TRUE(opaque && faint);
    for (int y = 0; y < opaque->h; ++y)
        for (int x = 0; x < opaque->w; ++x) {
            const int full = AlphaAt(opaque.get(), x, y);
            ASSERT_NEAR(AlphaAt(faint.get(), x, y), full * 128 / 255.0, 1) << x << "," << y;
        }
    // This is the top left pixel. Its low 24 bits hold red, green and blue unscaled by alpha: 40,
    // 80 and 120 are 0x28, 0x50 and 0x78.
    const Uint32 pixel = *static_cast<const Uint32*>(faint->pixels);
    EXPECT_EQ(pixel & 0xFFFFFF, 0x285078u) << "the colour is everywhere, even where clear";
}

// ---- wrapped ----

TEST_F(FontText, WrapsAfterTheLastSpaceThatFitsAndInsideAWordTooWideAlone) {
    Font& font = Fonts().Get(24, false);
    const int width = font.Measure("one two ").w;  // a line keeps the space it breaks at
    SurfacePtr two = Wrapped(font, "one two three", width, TextAlign::Left);
    ASSERT_TRUE(two);
    EXPECT_EQ(InkBands(two.get()), 2);
    EXPECT_EQ(two->w, width);
    EXPECT_EQ(two->h, std::max(font.Measure("one two three").h, font.LineSkip()) + font.LineSkip());

    // The word has no space to break at, so its lines break between characters. Thirteen
    // characters at about four to a line need at least three lines; more bands are allowed because
    // the dots of ü may form one of their own.
    const int narrow = font.Measure("Schl").w;
    SurfacePtr cut = Wrapped(font, "Schl\xc3\xbcsselbund", narrow, TextAlign::Left);
    ASSERT_TRUE(cut);
    EXPECT_GE(InkBands(cut.get()), 3);
    EXPECT_EQ(cut->w, narrow) << "no line wider than the wrap width";
}

TEST_F(FontText, NewlinesBreakEvenWhereTheTextWouldFit) {
    Font& font = Fonts().Get(20, false);
    const int lineSkip = font.LineSkip();
    // Width 0 means no limit, so newlines alone break the text; 500 is wide enough for either
    // word.
    for (int width : {0, 500}) {
        SurfacePtr lines = Wrapped(font, "Pause\n\nWeiter", width, TextAlign::Left);
        ASSERT_TRUE(lines) << width;
        EXPECT_EQ(InkBands(lines.get()), 2) << width;  // the empty line between has no ink
        // The empty line still takes its skip: three lines are the first one plus two skips.
        EXPECT_EQ(lines->h, std::max(font.Measure("Pause\n\nWeiter").h, lineSkip) + 2 * lineSkip);
    }
    SurfacePtr unbounded = Wrapped(font, "Pause\n\nWeiter", 0, TextAlign::Left);
    EXPECT_EQ(unbounded->w, font.Measure("Weiter").w) << "as wide as its widest line";
}

struct AlignCase {
    TextAlign align;
    double lastLineCentre;  // of the wrap width, where the short last line's ink centres
};

class FontWrapAlign : public FontText, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FontWrapAlign, EachLineSitsOnItsSideOfTheWrapWidth) {
    Font& font = Fonts().Get(24, true);
    const int width = font.Measure("Spiel beenden").w + 60;
    SurfacePtr lines = Wrapped(font, "Spiel beenden\nOK", width, GetParam().align);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->w, width);
    // Rows from one line skip down belong to the second line, so the columns found are those of
    // OK.
    const Columns last = InkColumns(lines.get(), font.LineSkip(), lines->h);
    ASSERT_GE(last.right, 0);
    const double centre = (last.left + last.right) / 2.0 / width;
    EXPECT_NEAR(centre, GetParam().lastLineCentre, 0.08);
}

INSTANTIATE_TEST_SUITE_P(Sides, FontWrapAlign,
                         ::testing::Values(AlignCase{TextAlign::Left, 0.06},
                                           AlignCase{TextAlign::Center, 0.5},
                                           AlignCase{TextAlign::Right, 0.94}));

TEST_F(FontText, OneUncutLineIsOnlyAsWideAsItselfWhenLeftAligned) {
    Font& font = Fonts().Get(24, false);
    const int natural = font.Measure("Punkte").w;
    // Left-aligned text needs no room beside it, while centred and right-aligned text must keep
    // the full 300 so that its offset is held in the surface.
    EXPECT_EQ(Wrapped(font, "Punkte", 300, TextAlign::Left)->w, natural);
    EXPECT_EQ(Wrapped(font, "Punkte", 300, TextAlign::Center)->w, 300);
    EXPECT_EQ(Wrapped(font, "Punkte", 300, TextAlign::Right)->w, 300);
}

// ---- unusable fonts ----

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The font file with its glyph outlines overwritten: it opens, but no glyph can be read.
std::string GarbledGlyphs(std::string font) {
    // The casts to uint8_t matter where char is signed: 0xFF would widen to -1 and spoil the upper
    // bits. Bytes are joined high first, as font files store them.
    auto u16 = [&](size_t at) { return unsigned(uint8_t(font[at])) << 8 | uint8_t(font[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    for (unsigned i = 0, tables = u16(4); i < tables; ++i) {
        // Table records of 16 bytes follow a 12-byte header and hold tag, checksum, offset and
        // length, 4 bytes each. Record 2 starts at 44, so its offset is at 52 and its length at
        // 56. The directory itself stays intact, so the tables can still be found.
        const size_t record = 12 + 16 * size_t(i);
        if (font.compare(record, 4, "glyf") == 0)
            std::memset(&font[u32(record + 8)], 0xFF, u32(record + 12));
    }
    return font;
}

struct BadFontCase {
    // Becomes part of the temporary file's name and of the test's name, so it must differ between
    // cases and use letters, digits and underscores.
    const char* name;
    std::string (*contents)(const std::string& realFont);
};

class UnusableFont : public FontText, public ::testing::WithParamInterface<BadFontCase> {};

TEST_P(UnusableFont, GivesAFontErrorNamingTheFile) {
    const std::string path = ::testing::TempDir() + "quorvell-font-" + GetParam().name + ".ttf";
    {
        const std::string bytes = GetParam().contents(ReadFile(FontCache::FindFontFile(false)));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the cache opens the file.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    FontCache fonts(path, path);
    for (int outline : {0, 2}) {
        try {
            // A file that is no font can fail here, while garbled outlines may not show until
            // glyphs are read, so measuring and drawing stand inside the same try.
            Font& font = fonts.Get(30, false, outline);
            font.Measure("Hallo");
            SurfacePtr drawn = Render(font, "Hallo");
            FAIL() << "expected FontError, drew " << (drawn ? "something" : "nothing");
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFont,
    ::testing::Values(
        BadFontCase{"empty", [](const std::string&) { return std::string(); }},
        BadFontCase{"text", [](const std::string&) { return std::string("not a font\n"); }},
        BadFontCase{"cut_short", [](const std::string& f) { return f.substr(0, f.size() / 3); }},
        BadFontCase{"garbled_glyphs", [](const std::string& f) { return GarbledGlyphs(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- UTF-8 ----

struct Utf8Case {
    const char* bytes;
    uint32_t code;
    // Bytes used up, for malformed input too: it tells the caller where to go on, so it must not
    // swallow a valid character that follows.
    size_t length;
};

TEST(Utf8, ReadsEachFormAndGivesTheReplacementForWhatIsMalformed) {
    const Utf8Case cases[] = {
        {"A", 'A', 1},
        {"\xc3\xa9", 0xE9, 2},               // é
        {"\xe2\x99\xa5", 0x2665, 3},         // ♥
        {"\xf0\x9f\x82\xa1", 0x1F0A1, 4},    // a playing card
        {"\xc3", kReplacementCharacter, 1},  // cut short
        {"\xe2\x82", kReplacementCharacter, 2},
        {"\xe2(x", kReplacementCharacter, 1},  // the next byte starts a character of its own
        {"\x80", kReplacementCharacter, 1},    // a stray continuation byte
        {"\xff", kReplacementCharacter, 1},
        {"\xed\xa0\x80", kReplacementCharacter, 3},      // a surrogate
        {"\xef\xbf\xbe", kReplacementCharacter, 3},      // U+FFFE
        {"\xf4\x90\x80\x80", kReplacementCharacter, 4},  // above U+10FFFF
        {"\xc0\xaf", '/', 2},                            // overlong, read as what it spells
    };
    for (const Utf8Case& c : cases) {
        size_t length = 0;
        // The literal becomes a view that ends at its first zero byte. For ♥ the payload bits give
        // 2 << 12 | 0x19 << 6 | 0x25 = 0x2665; the overlong pair gives 0 << 6 | 0x2F, which is a
        // slash.
        EXPECT_EQ(DecodeUtf8(c.bytes, length), c.code) << c.bytes;
        EXPECT_EQ(length, c.length) << c.bytes;
    }
}

TEST_F(FontText, MalformedBytesDrawAsReplacements) {
    Font& font = Fonts().Get(20, false);
    EXPECT_EQ(font.Measure("a\xff!").w, font.Measure("a\xef\xbf\xbd!").w);
    // The explicit length carries the zero byte into the view; measuring stops there, so cd adds
    // nothing.
    EXPECT_EQ(font.Measure(std::string_view("ab\0cd", 5)).w, font.Measure("ab").w);
    SurfacePtr cut = Render(font, "Ende\xe2\x82");  // a sequence cut short at the very end
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->w, font.Measure("Ende\xef\xbf\xbd").w);
}

}  // namespace
}  // namespace quorvell
