/*
 * Lays out and paints text with FreeType into 32-bit SDL surfaces that carry one colour and take
 * their shape from alpha. Layout turns a string into pen positions in placed_ and the line's
 * extent, and DrawPlaced then paints whatever placed_ holds, so a line must be laid out right
 * before it is drawn, with no measuring in between. Glyphs are measured first and rasterised only
 * when painted, and both results are cached until the pixel size changes. The face may have other
 * sizes active, so the font's own size is activated before FreeType is asked for anything scaled.
 * FreeType failures are thrown as FontError, while a surface that is empty or cannot be made comes
 * back as null.
 */
#include "platform/sdl/font.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H

#include "platform/sdl/utf8.h"

namespace quorvell {

namespace {

// 26.6 fixed point to whole pixels.
int Floor26(long v) {
    // Masking first rounds towards minus infinity: -10 becomes -64 and then -1, where -10 / 64
    // alone would give 0 and put glyphs left of the pen a pixel off.
    return int((v & -64) / 64);
}
// 64 stays one pixel (127 masks to 64), while 65 becomes two (128).
int Ceil26(long v) {
    return Floor26(v + 63);
}

// Half the int range leaves headroom, so that adding or subtracting two such values cannot
// overflow.
int Saturated(long v) {
    return int(std::clamp<long>(v, INT_MIN / 2, INT_MAX / 2));
}

// FreeType's own words where it was built with them, else its error number.
std::string FreeTypeReason(int error) {
    if (const char* text = FT_Error_String(error)) return text;
    return "FreeType error " + std::to_string(error);
}

// x * alpha / 255, rounded the cheap way (exact for the ends: 0 and 255 stay so).
uint32_t TimesAlpha(uint32_t x, uint32_t alpha) {
    // 255 at alpha 128: the product is 32640, and (32640 + 1 + 127) >> 8 = 128.
    const uint32_t product = x * alpha;
    return (product + 1 + (product >> 8)) >> 8;
}

// The caller owns the surface. An empty size gives null, just like a failed allocation.
SDL_Surface* BlankSurface(int w, int h, SDL_Color color) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // The colour everywhere, so that filtering and blending at the glyphs' edges never pull in
    // another colour; only the alpha is painted.
    const Uint32 clear = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
    // Rows are stepped by pitch, since SDL may pad them beyond w pixels.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              size_t(y) * size_t(s->pitch));
        std::fill(row, row + w, clear);
    }
    return s;
}

// Ends text where a C string would end. WrapLines relies on this: it writes a NUL over a line
// break to hide it and what follows.
std::string_view UpToNul(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

Font::Font(FT_Face face, std::string file, int pixelSize, int outline)
    : face_(face), file_(std::move(file)), outline_(std::max(0, outline)) {
    // The face is borrowed: Release frees the size and the stroker but not the face, which must
    // outlive the font.
    kerning_ = FT_HAS_KERNING(face_);
    try {
        // A size object of its own lets several fonts share one face without changing each other's
        // pixel size.
        if (const FT_Error error = FT_New_Size(face_, &size_)) Fail("cannot size", error);
        if (outline_ > 0) {
            if (const FT_Error error = FT_Stroker_New(face_->glyph->library, &stroker_))
                Fail("cannot outline", error);
            // The radius is in 26.6 units, so an outline of 2 pixels is 128. It widens the glyph
            // by that much on every side, which is why Layout adds twice the outline to the
            // extent.
            FT_Stroker_Set(stroker_, FT_Fixed(outline_) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
        }
        SetPixelSize(pixelSize);
    } catch (...) {
        // A destructor does not run for an object whose constructor throws, so what was made so
        // far is freed here.
        Release();
        throw;
    }
}

Font::~Font() {
    Release();
}

// The pointers are cleared, so a second call does nothing. The stroker is null for a font without
// an outline.
void Font::Release() {
    if (stroker_) FT_Stroker_Done(stroker_);
    if (size_) FT_Done_Size(size_);
    stroker_ = nullptr;
    size_ = nullptr;
}

// Does not return; callers go on as if the error were dealt with. `what` opens the sentence, as in
// "cannot size the font ...".
void Font::Fail(const char* what, int error) const {
    std::string message = std::string(what) + " the font " + file_;
    if (error == FT_Err_Out_Of_Memory) {
        message += ": out of memory";
    } else {
        message += ", which may be damaged (" + FreeTypeReason(error) + ")";
    }
    throw FontError(message);
}

void Font::SetPixelSize(int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    // Asking for the current size again costs nothing and keeps the cached glyphs.
    if (pixelSize == pixelSize_) return;
    FT_Activate_Size(size_);
    // The height is in 26.6 points, and with both resolutions 0 FreeType assumes 72 dpi, where a
    // point is a pixel: 20 becomes 1280. On failure pixelSize_ keeps its old value, so the next
    // call tries again.
    if (const FT_Error error = FT_Set_Char_Size(face_, 0, FT_F26Dot6(pixelSize) * 64, 0, 0))
        Fail("cannot size", error);
    pixelSize_ = pixelSize;
    // Scales the face's design units to 26.6 pixels and rounds up, so no part of a pixel row is
    // lost. The descender is normally negative, so subtracting it adds the depth below the
    // baseline.
    const FT_Fixed scale = face_->size->metrics.y_scale;
    ascent_ = Ceil26(FT_MulFix(face_->ascender, scale));
    height_ = Ceil26(FT_MulFix(face_->ascender - face_->descender, scale));
    lineSkip_ = Ceil26(FT_MulFix(face_->height, scale));
    // Cached boxes and coverage belong to the old size.
    for (Glyph& glyph : glyphs_) glyph = Glyph{};
}

// ---- glyphs ----

Font::Glyph& Font::Measured(unsigned index) {
    // The low eight bits of the index choose the slot, so glyphs 5 and 261 share slot 5 and push
    // each other out. A reference returned here is good only until another glyph is asked for.
    Glyph& glyph = glyphs_[index & 0xff];
    // The flag is needed besides the index: an empty slot may look like glyph 0. Load sets it only
    // after success, so a glyph that failed is tried again.
    if (glyph.measured && glyph.index == index) return glyph;
    glyph = Glyph{};
    glyph.index = index;
    Load(glyph, false);
    return glyph;
}

// Measures first, because the slot may since have gone to another glyph of the same line.
Font::Glyph& Font::Drawn(unsigned index) {
    Glyph& glyph = Measured(index);
    if (!glyph.drawn) Load(glyph, true);
    return glyph;
}

void Font::Load(Glyph& glyph, bool draw) {
    FT_Activate_Size(size_);
    if (const FT_Error error =
            FT_Load_Glyph(face_, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT))
        Fail("cannot read a glyph from", error);
    // The slot belongs to the face and is overwritten by the next load, so what is needed from it
    // is copied out below.
    FT_GlyphSlot slot = face_->glyph;
    if (!glyph.measured) {
        // FreeType places the bitmap a render would make; an old FreeType leaves it empty, and
        // the box then comes from the glyph's metrics.
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(slot->bitmap.width);
        glyph.rows = int(slot->bitmap.rows);
        if (glyph.left == 0 && glyph.top == 0 && glyph.width == 0 && glyph.rows == 0) {
            const FT_Glyph_Metrics& m = slot->metrics;
            glyph.left = Floor26(m.horiBearingX);
            glyph.top = Floor26(m.horiBearingY);
            // The box covers each pixel touched: a bearing of 70 and a width of 100 run from pixel
            // 1 to ceil(170 / 64) = 3, so the width is 2. A space has no box either and stays at 0
            // here.
            glyph.width = Ceil26(m.horiBearingX + m.width) - glyph.left;
            glyph.rows = Ceil26(m.height);
        }
        glyph.advance = slot->metrics.horiAdvance;
        glyph.lsbDelta = slot->lsb_delta;
        glyph.rsbDelta = slot->rsb_delta;
        glyph.measured = true;
    }
    if (!draw) return;

    // An outline glyph without a stroke can be rendered in the slot itself, which saves a copy.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && outline_ == 0) {
        if (const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
            Fail("cannot read a glyph from", error);
        CopyCoverage(glyph, &slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    } else {
        // Stroked (or a bitmap glyph): through a glyph object of its own.
        FT_Glyph copy = nullptr;
        FT_Error error = FT_Get_Glyph(slot, &copy);
        // The last argument lets FreeType free the glyph passed in and put the new one in its
        // place, here and in the conversion to a bitmap. So `copy` is the one object to free, on
        // success and on failure alike.
        if (!error && outline_ > 0 && copy->format == FT_GLYPH_FORMAT_OUTLINE)
            error = FT_Glyph_Stroke(&copy, stroker_, 1);
        if (!error) error = FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1);
        if (error) {
            if (copy) FT_Done_Glyph(copy);
            Fail("cannot read a glyph from", error);
        }
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(copy);
        CopyCoverage(glyph, &bitmap->bitmap, bitmap->left, bitmap->top);
        FT_Done_Glyph(copy);
    }
    // Set last, so that a glyph whose rendering threw is not taken for drawn.
    glyph.drawn = true;
}

// 8-bit coverage from FreeType's bitmap: grey levels as they are, one-bit pixels as 0 or 255.
// Other kinds (which scalable text never yields) draw nothing.
void Font::CopyCoverage(Glyph& glyph, const void* from, int left, int top) {
    const FT_Bitmap& bitmap = *static_cast<const FT_Bitmap*>(from);
    glyph.imageLeft = left;
    glyph.imageTop = top;
    glyph.imageWidth = int(bitmap.width);
    glyph.imageRows = bitmap.width > 0 ? int(bitmap.rows) : 0;
    // A bitmap stored bottom-up has a negative pitch and is left out too, since the loop below
    // steps forward from the buffer's start.
    const bool usable = bitmap.pitch > 0 && (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ||
                                             bitmap.pixel_mode == FT_PIXEL_MODE_MONO);
    if (!usable) glyph.imageWidth = glyph.imageRows = 0;
    const size_t w = size_t(glyph.imageWidth);
    // Rows are packed at exactly w bytes, without FreeType's padding; DrawPlaced counts on that.
    glyph.coverage.assign(w * size_t(glyph.imageRows), 0);
    for (int y = 0; y < glyph.imageRows; ++y) {
        const uint8_t* src = bitmap.buffer + size_t(y) * size_t(bitmap.pitch);
        uint8_t* dst = glyph.coverage.data() + size_t(y) * w;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(dst, src, w);
        } else {
            // One-bit pixels lie with the leftmost in the highest bit: x = 10 is in byte 1,
            // shifted right by 5.
            for (size_t x = 0; x < w; ++x) dst[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
        }
    }
}

// ---- one line ----

Font::Line Font::Layout(std::string_view text, int measureWidth) {
    text = UpToNul(text);
    placed_.clear();
    FT_Activate_Size(size_);  // kerning is scaled by the face's active size
    Line line;
    // The pen is in 26.6 units. An advance is added only when the next glyph arrives, so after the
    // loop the last one is still to be counted.
    long x = 0, previousAdvance = 0, previousDelta = 0;
    unsigned previousIndex = 0;
    bool first = true;
    // Starting at height_ gives a line at least the font's full height, even for empty text;
    // taller or deeper glyphs extend it.
    int minX = 0, maxX = 0, minY = 0, maxY = height_;
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const uint32_t c = DecodeUtf8(text.substr(at), length);
        at += length;
        if (c == kByteOrderMark) continue;
        const unsigned index = FT_Get_Char_Index(face_, c);
        const Glyph& glyph = Measured(index);
        x += previousAdvance;
        previousAdvance = glyph.advance;
        if (kerning_) {
            // Index 0 stands for a character the font lacks, and such pairs are not kerned.
            if (previousIndex && index) {
                FT_Vector delta;
                FT_Get_Kerning(face_, previousIndex, index, FT_KERNING_UNFITTED, &delta);
                x += delta.x;
            }
            previousIndex = index;
        }
        // Where hinting moved the side bearings apart or together by more than half a pixel,
        // the pen follows by a pixel; then it snaps to a whole pixel.
        if (!first) {
            // The deltas are in 26.6 units as well, so 32 is half a pixel: a previous delta of 40
            // against 0 pulls the pen back by one whole pixel.
            if (previousDelta - glyph.lsbDelta > 32) {
                x -= 64;
            } else if (previousDelta - glyph.lsbDelta < -31) {
                x += 64;
            }
        }
        first = false;
        previousDelta = glyph.rsbDelta;
        // Rounds to the nearest pixel: 95 becomes 64 and 100 becomes 128.
        x = (x + 32) & -64;
        placed_.push_back({index, x});

        const int left = Saturated(Floor26(x) + long(glyph.left));
        const int top = ascent_ - glyph.top;
        minX = std::min(minX, left);
        maxX = std::max(maxX, Saturated(long(left) + glyph.width));
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + glyph.rows);
        if (measureWidth > 0) {
            // The width the line would have if it ended with this glyph: the further of its ink
            // and the pen's end, plus the outline on both sides.
            const int width =
                std::max(maxX, Saturated(Floor26(x + previousAdvance))) - minX + 2 * outline_;
            if (width <= measureWidth) {
                line.fittingWidth = width;
                ++line.fittingChars;
            }
            // A glyph that lands exactly on the limit has been counted above before the loop
            // stops. After an early stop the extent covers only the part laid out.
            if (width >= measureWidth) break;
        }
    }
    // The pen's end counts too: a lone space has a width.
    maxX = std::max(maxX, Saturated(Floor26(x + previousAdvance)));
    // Moves the start so that ink left of the pen still lands on the surface: minX = -3 with an
    // outline of 2 gives 5.
    line.xStart = (minX < 0 ? -minX : 0) + outline_;
    line.yStart = (minY < 0 ? -minY : 0) + outline_;
    line.extent.w = maxX - minX;
    // Empty text keeps width 0 instead of getting the outline's, so that Render and RenderWrapped
    // can return null for it.
    if (line.extent.w != 0) line.extent.w += 2 * outline_;
    line.extent.h = maxY - minY + 2 * outline_;
    return line;
}

// Replaces placed_ as a side effect, so do not call it between Layout and DrawPlaced.
TextExtent Font::Measure(std::string_view text) {
    return Layout(text).extent;
}

void Font::DrawPlaced(SDL_Surface* surface, int xStart, int yStart, uint8_t alpha) {
    for (const Placed& placed : placed_) {
        const Glyph& glyph = Drawn(placed.index);
        const long left = long(xStart) + Floor26(placed.x) + glyph.imageLeft;
        const long top = long(yStart) + ascent_ - glyph.imageTop;
        // Cuts the glyph to the surface: with left = -3 its first three columns are skipped. A
        // glyph wholly outside gets an empty range.
        const int x0 = int(std::clamp<long>(-left, 0, glyph.imageWidth));
        const int x1 = int(std::clamp<long>(surface->w - left, 0, glyph.imageWidth));
        const int y0 = int(std::clamp<long>(-top, 0, glyph.imageRows));
        const int y1 = int(std::clamp<long>(surface->h - top, 0, glyph.imageRows));
        for (int y = y0; y < y1; ++y) {
            const uint8_t* src = glyph.coverage.data() + size_t(y) * size_t(glyph.imageWidth);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  size_t(top + y) * size_t(surface->pitch));
            for (int x = x0; x < x1; ++x) {
                const uint32_t a = alpha == 255 ? src[x] : TimesAlpha(src[x], alpha);
                // Only the alpha byte changes, as BlankSurface already put the colour everywhere.
                // Where neighbouring glyphs overlap, OR keeps at least the stronger coverage (0x80
                // and 0x40 give 0xc0) and cannot overflow into other bits.
                row[size_t(left + x)] |= a << 24;
            }
        }
    }
}

// The caller owns the surface and frees it. Text without any width gives null.
SDL_Surface* Font::Render(std::string_view text, SDL_Color color) {
    const Line line = Layout(text);
    SDL_Surface* surface = BlankSurface(line.extent.w, line.extent.h, color);
    if (surface) DrawPlaced(surface, line.xStart, line.yStart, color.a);
    return surface;
}

// ---- wrapped lines ----

std::vector<std::string_view> Font::WrapLines(std::string& buffer, int wrapWidth) {
    // Each line is a view into `buffer`, which is also edited in place, so the caller must keep it
    // alive and unchanged while using them.
    std::vector<size_t> starts;
    size_t at = 0;
    while (at < buffer.size()) {
        starts.push_back(at);
        // How many characters of the rest fit; at least one, so that every line moves on.
        int fitting = Layout(std::string_view(buffer).substr(at), wrapWidth).fittingChars;
        if (wrapWidth > 0) fitting = std::max(fitting, 1);
        size_t afterBreak = std::string::npos;
        int count = 0;
        while (at < buffer.size()) {
            size_t length = 0;
            const uint32_t c = DecodeUtf8(std::string_view(buffer).substr(at), length);
            at += length;
            // Layout does not count byte order marks either, so `count` and `fitting` stay
            // comparable.
            if (c == kByteOrderMark) continue;
            ++count;
            const bool breaks =
                wrapWidth > 0 ? (c == ' ' || c == '\t' || c == '\r' || c == '\n') : c == '\n';
            if (breaks) {
                // The break character stays at the end of its line: with "ab cd" and four
                // characters fitting, the cut goes back to 3, giving "ab " and "cd". When the text
                // ends first, the rest fits and no cut is made.
                afterBreak = at;
                if (c == '\n' || c == '\r') {
                    buffer[at - 1] = '\0';  // the line ends before its newline
                    break;
                }
            }
            if (count == fitting) break;
        }
        // Cut after the last break point, or else inside the word.
        if (afterBreak != std::string::npos && at < buffer.size()) at = afterBreak;
    }
    // Empty text still makes one empty line.
    if (starts.empty()) starts.push_back(0);
    std::vector<std::string_view> lines;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : buffer.size();
        lines.push_back(UpToNul(std::string_view(buffer).substr(starts[i], end - starts[i])));
    }
    return lines;
}

SDL_Surface* Font::RenderWrapped(std::string_view text, SDL_Color color, int wrapWidth,
                                 TextAlign align) {
    // A copy, since WrapLines writes into it.
    std::string buffer(UpToNul(text));
    const TextExtent whole = Measure(buffer);
    // Text with no width and a negative wrap width both yield no surface.
    if (whole.w == 0 || wrapWidth < 0) return nullptr;
    const std::vector<std::string_view> lines = WrapLines(buffer, wrapWidth);
    const int count = int(lines.size());

    int width = whole.w;
    // Without wrapping only newlines break lines, and the surface is as wide as the widest of
    // them.
    if (wrapWidth == 0) {
        if (count > 1) {
            width = 0;
            for (std::string_view line : lines) width = std::max(width, Measure(line).w);
        }
    } else if (count <= 1 && align == TextAlign::Left) {
        width = std::min(wrapWidth, width);
    } else {
        // Several lines, or a line aligned other than left, need the full wrap width to be aligned
        // in.
        width = wrapWidth;
    }
    // The first line takes its real height if that is larger, and each further one adds a line
    // skip: three lines with a height of 24 and a skip of 20 need 24 + 40 = 64.
    const long height = long(std::max(whole.h, lineSkip_)) + long(lineSkip_) * (count - 1);
    SDL_Surface* surface = BlankSurface(width, Saturated(height), color);
    if (!surface) return nullptr;
    for (int i = 0; i < count; ++i) {
        // Laid out again here, because measuring the lines above has overwritten placed_.
        const Line line = Layout(lines[size_t(i)]);
        int offset = 0;
        if (align == TextAlign::Right) offset = width - line.extent.w;
        // A line of 40 in a width of 100 starts at 50 - 20 = 30. A line wider than the surface
        // gets a negative offset, and DrawPlaced cuts off what falls outside.
        if (align == TextAlign::Center) offset = width / 2 - line.extent.w / 2;
        DrawPlaced(surface, line.xStart + offset, line.yStart + i * lineSkip_, color.a);
    }
    return surface;
}

}  // namespace quorvell
