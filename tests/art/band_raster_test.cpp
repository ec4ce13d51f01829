// Rasterizing in bands of rows, and straight into the compositor's compact form: the same
// pixels as one whole raster, whatever the band height and wherever shapes cross band edges.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/art/raster_test_util.h"

namespace quorvell {
namespace {

using art_test::Canvas;

FontCache& Fonts() {
    static FontCache fonts;
    return fonts;
}

// Every kind of paint, each crossing many rows: plain, gradient and outlined shapes, a
// translucent overlap, a polygon and a line; text with a gradient and an outline when the font
// is there. Transparent margins all round.
Picture Busy(bool withText) {
    Picture p = Canvas(120, 90);
    p.AddRoundRect({10, 6, 100, 70}, 14, Color::Rgb(0x2255AA)).fillBottom = Color::Rgb(0xAA3311);
    Shape& ring = p.AddEllipse({30, 20, 50, 57}, Color::Clear());
    ring.stroke = Color::Rgb(0xEEDD22);
    ring.strokeWidth = 3;
    p.AddEllipse({60, 4, 40, 40}, Color{0.2f, 0.9f, 0.4f, 0.5f});
    p.AddPolygon({{5, 85}, {60, 30}, {115, 85}, {60, 60}}, Color::Rgb(0x117733));
    p.AddLine({8, 10}, {112, 79}, 2.5f, Color{1, 1, 1, 0.8f});
    if (withText) {
        Shape& title =
            p.AddText("Band\u2665", 60, 30, 26, Color::Rgb(0xFFEECC), TextAlign::Center, true);
        title.fillBottom = Color::Rgb(0xCC5500);
        title.stroke = Color::Rgb(0x331100);
        title.strokeWidth = 2;
    }
    return p;
}

// Straight RGBA32 bytes, as the rasterizer writes them, to 0xAARRGGBB.
std::vector<uint32_t> Argb(const SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < s->w; ++x, p += 4)
            out.push_back(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
    return out;
}

struct Case {
    const char* name;
    Picture picture;
    float scale;
    int w, h;  // the raster's size
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"shapes scaled", Busy(false), 1.7f, 204, 153});
    cases.push_back({"shapes cut at the right and the foot", Busy(false), 2.f, 150, 101});
    if (art_test::FontAvailable()) cases.push_back({"text", Busy(true), 1.3f, 156, 117});
    Picture backdrop = Canvas(40, 300);  // every row one colour, opaque: kept as row colours
    backdrop.AddRoundRect({0, 0, 40, 300}, 0, Color::Rgb(0x102030)).fillBottom =
        Color::Rgb(0x90A0B0);
    cases.push_back({"gradient backdrop", backdrop, 1.f, 40, 300});
    Picture island = Canvas(300, 200);  // painted only in the middle: a small crop
    island.AddRoundRect({140, 90, 20, 20}, 3, Color::Rgb(0x884422));
    cases.push_back({"a crop", island, 1.f, 300, 200});
    cases.push_back({"nothing painted", Canvas(50, 50), 1.f, 50, 50});
    return cases;
}

TEST(BandRaster, BandsOfAnyHeightHoldTheWholeRastersRows) {
    for (const Case& c : Cases()) {
        art_test::SurfacePtr whole(RasterizePicture(c.picture, c.scale, Fonts(), c.w, c.h),
                                   &SDL_FreeSurface);
        ASSERT_TRUE(whole);
        for (int bandRows : {1, 7, 64, c.h + 5}) {
            SCOPED_TRACE(std::string(c.name) + ", bands of " + std::to_string(bandRows));
            int next = 0;
            bool same = true;
            RasterizePictureInBands(c.picture, c.scale, Fonts(), c.w, c.h, bandRows,
                                    [&](const Uint8* rgba, int pitch, int firstRow, int rows) {
                                        EXPECT_EQ(firstRow, next);
                                        EXPECT_LE(rows, bandRows);
                                        for (int y = 0; y < rows; ++y) {
                                            const auto* want =
                                                static_cast<const Uint8*>(whole->pixels) +
                                                size_t(firstRow + y) * size_t(whole->pitch);
                                            same &= std::memcmp(rgba + size_t(y) * size_t(pitch),
                                                                want, size_t(c.w) * 4) == 0;
                                        }
                                        next = firstRow + rows;
                                    });
            EXPECT_EQ(next, c.h);
            EXPECT_TRUE(same);
        }
    }
}

// The compact form made band by band against the one made from the whole raster cropped to
// its painted part, as the renderer did before: the same place, the same pixels row by row,
// the same opacity, and storage no larger than it holds.
TEST(BandRaster, CompactFormMatchesTheWholeRasterCroppedToItsPaint) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        art_test::SurfacePtr whole(RasterizePicture(c.picture, c.scale, Fonts(), c.w, c.h),
                                   &SDL_FreeSurface);
        const std::vector<uint32_t> argb = Argb(whole.get());
        int top = c.h, bottom = 0, left = c.w, right = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (argb[size_t(y) * size_t(c.w) + size_t(x)] >> 24) {
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                    left = std::min(left, x), right = std::max(right, x + 1);
                }
        const PixelRect crop =
            top < bottom ? PixelRect{left, top, right - left, bottom - top} : PixelRect{0, 0, 1, 1};
        const auto want = PixelImage::FromPixels(
            argb.data() + size_t(crop.y) * size_t(c.w) + size_t(crop.x), c.w * 4, crop.w, crop.h);

        PixelRect placed;
        const auto got = RasterizePictureImage(c.picture, c.scale, Fonts(), c.w, c.h, placed);
        ASSERT_TRUE(got);
        EXPECT_EQ(placed, crop);
        ASSERT_EQ(got->w, crop.w);
        ASSERT_EQ(got->h, crop.h);
        EXPECT_EQ(got->opaque, want->opaque);
        EXPECT_EQ(got->rowColor.empty(), want->rowColor.empty());
        EXPECT_TRUE(got->WellFormed());
        std::vector<uint32_t> a(static_cast<size_t>(crop.w)), b(a.size());
        for (int y = 0; y < crop.h; ++y) {
            got->ExpandRow(y, a.data());
            want->ExpandRow(y, b.data());
            ASSERT_EQ(a, b) << "row " << y;
        }
        EXPECT_EQ(got->runs.capacity(), got->runs.size());
        EXPECT_EQ(got->pixels.capacity(), got->pixels.size());
    }
}

TEST(BandRaster, MissingFontFailsBeforeAnyBand) {
    FontCache missing("/nonexistent/regular.ttf", "/nonexistent/bold.ttf");
    Picture p = Canvas(20, 20);
    p.AddText("x", 2, 2, 10, Color::White());
    int bands = 0;
    EXPECT_THROW(RasterizePictureInBands(p, 1, missing, 20, 20, 4,
                                         [&](const Uint8*, int, int, int) { ++bands; }),
                 FontError);
    EXPECT_EQ(bands, 0);
}

}  // namespace
}  // namespace quorvell
