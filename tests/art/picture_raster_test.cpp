// The picture rasterizer: coverage of each shape kind, fills, outlines, compositing, text
// placement and the handling of unusable input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "tests/art/raster_test_util.h"

namespace quorvell {
namespace {

using art_test::Canvas;
using art_test::PixelAt;
using art_test::Rasterize;

FontCache& Fonts() {
    static FontCache fonts;
    return fonts;
}

TEST(PictureRaster, SurfaceIsStraightRgbaOfTheScaledSizeRoundedUp) {
    Picture p = Canvas(10, 7);
    auto s = Rasterize(p, Fonts(), 1.5f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 15);
    EXPECT_EQ(s->h, 11);  // 10.5 rounds up
    // PixelAt reads four bytes as red, green, blue and alpha, so the other tests in this file
    // depend on this format.
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(s.get(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(PixelAt(s.get(), 7, 5).a, 0);  // nothing drawn: transparent
}

TEST(PictureRaster, AnExactSizeCutsOrPadsTheRasterWithoutMovingIt) {
    Picture p = Canvas(10, 7);
    p.AddEllipse({0, 0, 10, 7}, Color::Rgb(0xCC3322));
    auto natural = Rasterize(p, Fonts(), 1.5f);  // 15 x 11
    // Against the natural 15 by 11 these cut a column and a row, add one of each, and change
    // nothing. The scale stays 1.5 throughout: refitting the shape to the size would shift its
    // edges and fail the pixel comparison.
    for (const auto& [w, h] : {std::pair{14, 10}, std::pair{16, 12}, std::pair{15, 11}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        art_test::SurfacePtr exact(RasterizePicture(p, 1.5f, Fonts(), w, h), &SDL_FreeSurface);
        ASSERT_TRUE(exact);
        ASSERT_EQ(exact->w, w);
        ASSERT_EQ(exact->h, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto got = PixelAt(exact.get(), x, y);
                if (x >= natural->w || y >= natural->h) {
                    ASSERT_EQ(got.a, 0) << "padding at " << x << "," << y;
                    continue;
                }
                const auto want = PixelAt(natural.get(), x, y);
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b &&
                            got.a == want.a)
                    << "pixel " << x << "," << y;
            }
    }
}

TEST(PictureRaster, RoundRectCornerIsTransparentAndCentreOpaque) {
    Picture p = Canvas(100, 60);
    p.AddRoundRect({0, 0, 100, 60}, 20, Color::Rgb(0x3366CC));
    auto s = Rasterize(p, Fonts());
    // The middle of this pixel is about 27.6 from the corner circle's centre at 20, 20, well
    // outside its radius of 20.
    EXPECT_EQ(PixelAt(s.get(), 0, 0).a, 0);
    EXPECT_EQ(PixelAt(s.get(), 99, 59).a, 0);
    const auto centre = PixelAt(s.get(), 50, 30);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(centre.r, 0x33);
    EXPECT_EQ(centre.g, 0x66);
    EXPECT_EQ(centre.b, 0xCC);
    EXPECT_EQ(PixelAt(s.get(), 50, 0).a, 255);  // the straight edge is not rounded
}

TEST(PictureRaster, EllipseEdgeIsAntiAliased) {
    Picture p = Canvas(80, 40);
    p.AddEllipse({0, 0, 80, 40}, Color::White());
    auto s = Rasterize(p, Fonts());
    EXPECT_EQ(PixelAt(s.get(), 40, 20).a, 255);
    EXPECT_EQ(PixelAt(s.get(), 2, 2).a, 0);
    int partial = 0;
    // Row 5 crosses the ellipse's edge near x = 12 and x = 68, so partial alpha should turn up
    // around both places.
    for (int x = 0; x < 80; ++x) {
        const int a = PixelAt(s.get(), x, 5).a;
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 2);  // one on each side at least
}

TEST(PictureRaster, ScaleEnlargesShapes) {
    Picture p = Canvas(20, 20);
    p.AddRoundRect({5, 5, 10, 10}, 0, Color::White());
    auto s = Rasterize(p, Fonts(), 3);
    EXPECT_EQ(s->w, 60);
    EXPECT_EQ(PixelAt(s.get(), 16, 16).a, 255);  // inside 15..45
    EXPECT_EQ(PixelAt(s.get(), 13, 30).a, 0);
    EXPECT_EQ(PixelAt(s.get(), 46, 30).a, 0);
}

TEST(PictureRaster, GradientRunsFromFillAtTheTopToFillBottomAtTheBottom) {
    Picture p = Canvas(10, 100);
    p.AddRoundRect({0, 0, 10, 100}, 0, Color::Rgb(0xFF0000)).fillBottom = Color::Rgb(0x0000FF);
    auto s = Rasterize(p, Fonts());
    const auto top = PixelAt(s.get(), 5, 0), middle = PixelAt(s.get(), 5, 50),
               bottom = PixelAt(s.get(), 5, 99);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.b, 10);
    EXPECT_LT(bottom.r, 10);
    EXPECT_GT(bottom.b, 245);
    // Row 50 has its middle at 50.5 of 100, so red is near 255 * 0.495 = 126 and blue near 129;
    // the tolerance leaves room for rounding.
    EXPECT_NEAR(middle.r, 127, 4);
    EXPECT_NEAR(middle.b, 127, 4);
}

TEST(PictureRaster, OutlineWithClearFillLeavesTheInsideEmpty) {
    Picture p = Canvas(60, 60);
    Shape& ring = p.AddEllipse({10, 10, 40, 40}, Color::Clear());
    ring.stroke = Color::Rgb(0x00FF00);
    ring.strokeWidth = 4;
    auto s = Rasterize(p, Fonts());
    EXPECT_EQ(PixelAt(s.get(), 30, 30).a, 0);
    // The topmost point of the ellipse is at 30, 10, so this pixel lies under the 4-wide stroke,
    // while row 4 is six above it.
    const auto edge = PixelAt(s.get(), 30, 10);
    EXPECT_EQ(edge.a, 255);
    EXPECT_EQ(edge.g, 255);
    EXPECT_EQ(PixelAt(s.get(), 30, 4).a, 0);
}

TEST(PictureRaster, SelfCrossingPolygonFillsByNonZeroWinding) {
    // A pentagram drawn point to point: the middle pentagon is wound twice, so non-zero
    // filling covers it (even-odd would leave a hole).
    Picture p = Canvas(100, 100);
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        const float a = -1.5707963f + float(i) * 2 * 2.5132741f;
        star.push_back({50 + 45 * std::cos(a), 52 + 45 * std::sin(a)});
    }
    p.AddPolygon(star, Color::White());
    auto s = Rasterize(p, Fonts());
    EXPECT_EQ(PixelAt(s.get(), 50, 52).a, 255);
    EXPECT_EQ(PixelAt(s.get(), 50, 10).a, 255);  // near the top tip
    EXPECT_EQ(PixelAt(s.get(), 10, 90).a, 0);
}

TEST(PictureRaster, LineCoversItsWidthAlongTheSegmentOnly) {
    Picture p = Canvas(100, 40);
    p.AddLine({10, 20}, {90, 20}, 8, Color::Black());
    auto s = Rasterize(p, Fonts());
    // An 8-wide line on y = 20 covers 16 to 24, so row 17 is in and row 26 is out. The caps have a
    // radius of 4 and end at x = 94, short of column 96.
    EXPECT_EQ(PixelAt(s.get(), 50, 20).a, 255);
    EXPECT_EQ(PixelAt(s.get(), 50, 17).a, 255);
    EXPECT_EQ(PixelAt(s.get(), 50, 26).a, 0);
    EXPECT_EQ(PixelAt(s.get(), 96, 20).a, 0);  // past the round cap
}

TEST(PictureRaster, LaterShapesCompositeOverEarlierOnes) {
    Picture p = Canvas(30, 10);
    p.AddRoundRect({0, 0, 20, 10}, 0, Color::Rgb(0x0000FF));
    p.AddRoundRect({10, 0, 20, 10}, 0, Color::Rgb(0xFF0000, 0.5f));
    auto s = Rasterize(p, Fonts());
    const auto over = PixelAt(s.get(), 15, 5), alone = PixelAt(s.get(), 25, 5);
    // Half red over opaque blue stays opaque and mixes evenly, about 128 of each. Where red lies
    // alone, half the alpha is left but its red must still read 255; a colour multiplied by alpha
    // would give about 128 there.
    EXPECT_EQ(over.a, 255);
    EXPECT_NEAR(over.r, 128, 2);
    EXPECT_NEAR(over.b, 127, 2);
    EXPECT_NEAR(alone.a, 128, 1);
    EXPECT_EQ(alone.r, 255);  // straight alpha: the colour is not darkened
    EXPECT_EQ(alone.b, 0);
}

TEST(PictureRaster, UnusableInputDrawsNothingAndDoesNotCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Picture p = Canvas(20, 20);
    // Each shape is unusable for a reason of its own, so a pixel counted by the loop below means
    // that one of them got through.
    p.AddPolygon({{1, 1}, {5, 5}}, Color::White());            // too few points
    p.AddPolygon({{1, 1}, {nan, 5}, {9, 1}}, Color::White());  // not a number
    p.AddRoundRect({inf, 0, 5, 5}, 2, Color::White());         // infinite
    p.AddLine({1, 1}, {19, 19}, 0, Color::White());            // no width
    // A default shape turned into a line by its kind alone, which a call to AddLine can't express
    // since it takes both ends.
    p.shapes.emplace_back().kind = Shape::Kind::Line;          // no points
    p.AddText("", 5, 5, 12, Color::White());                   // no text
    p.AddEllipse({-1000, -1000, 5, 5}, Color::White());        // off the picture
    // 0, -2 and NaN must end as 1 and still give a 20-wide surface. NaN compares false with any
    // number, so a plain test for scale <= 0 would let it through.
    for (float scale : {1.f, 0.f, -2.f, nan}) {
        auto s = Rasterize(p, Fonts(), scale);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, 20);  // a scale that is not positive counts as 1
        int drawn = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) drawn += PixelAt(s.get(), x, y).a > 0;
        }
        EXPECT_EQ(drawn, 0);
    }
    // A picture without area still yields a surface, raised to one pixel each way.
    Picture empty = Canvas(0, -5);
    auto s = Rasterize(empty, Fonts());
    EXPECT_EQ(s->w, 1);
    EXPECT_EQ(s->h, 1);
}

TEST(PictureRaster, ShapesFarLargerThanThePictureStillCoverIt) {
    Picture p = Canvas(40, 30);
    // The triangle is about a million units wide at the picture's rows, so the canvas lies deep
    // inside it and no edge comes near.
    p.AddPolygon({{-1e6f, -1e6f}, {1e6f, -1e6f}, {0, 1e6f}}, Color::White());
    // The ellipse covers the canvas as well. Neither its clear fill nor its black stroke may touch
    // the white beneath, so red must stay 255.
    Shape& ring = p.AddEllipse({-1e5f, -1e5f, 2e5f, 2e5f}, Color::Clear());
    ring.stroke = Color::Black();
    ring.strokeWidth = std::numeric_limits<float>::quiet_NaN();  // no outline
    auto s = Rasterize(p, Fonts());
    for (int y = 0; y < 30; y += 7) {
        for (int x = 0; x < 40; x += 7) EXPECT_EQ(PixelAt(s.get(), x, y).r, 255) << x << "," << y;
    }
}

TEST(PictureRaster, NegativeSizeBoxIsDrawnFromItsOtherCorner) {
    Picture p = Canvas(20, 20);
    // The size runs back from the given corner: 12 - 10 = 2 and 7 - 5 = 2, leaving a box of 10 by
    // 5.
    p.AddRoundRect({12, 7, -10, -5}, 0, Color::White());  // the box 2..12 by 2..7
    auto s = Rasterize(p, Fonts());
    EXPECT_EQ(PixelAt(s.get(), 5, 4).a, 255);
    EXPECT_EQ(PixelAt(s.get(), 15, 4).a, 0);
}

// --- text ---

struct Ink {
    // Bounds are inclusive and start crossed, so that the first inked pixel sets them. They mean
    // nothing while count is 0.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int count = 0;
};

Ink InkOf(const SDL_Surface* s) {
    Ink ink;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Pixels less than half covered are left out, so soft edges do not widen the bounds. A
            // half-transparent fill at 128 would still count.
            if (PixelAt(s, x, y).a < 128) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

TEST(PictureRasterText, RendersGlyphsInTheFillColour) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Picture p = Canvas(200, 60);
    p.AddText("A\u2665", 10, 5, 40, Color::Rgb(0xCC0000), TextAlign::Left, true);
    auto s = Rasterize(p, Fonts());
    const Ink ink = InkOf(s.get());
    ASSERT_GT(ink.count, 200);
    // The middle of the whole run can fall between the two glyphs or on an edge, so the colour is
    // compared just where the pixel is opaque.
    const auto c = PixelAt(s.get(), (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
    if (c.a == 255) {
        EXPECT_EQ(c.r, 0xCC);
    }
}

struct AlignCase {
    TextAlign align;
    bool inkLeftOfAnchor, inkRightOfAnchor;
};

class PictureRasterAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(PictureRasterAlign, AnchorSitsOnTheChosenSideOfTheRun) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Picture p = Canvas(300, 60);
    p.AddText("MMMM", 150, 5, 30, Color::White(), GetParam().align);
    const Ink ink = InkOf(Rasterize(p, Fonts()).get());
    ASSERT_GT(ink.count, 0);
    // Five pixels on either side of the anchor at 150 allow for the gap between a glyph's box and
    // its ink: a left-aligned run whose ink starts at 152 gives false here and true below.
    EXPECT_EQ(ink.left < 145, GetParam().inkLeftOfAnchor);
    EXPECT_EQ(ink.right > 155, GetParam().inkRightOfAnchor);
}

INSTANTIATE_TEST_SUITE_P(Sides, PictureRasterAlign,
                         ::testing::Values(AlignCase{TextAlign::Left, false, true},
                                           AlignCase{TextAlign::Center, true, true},
                                           AlignCase{TextAlign::Right, true, false}));

TEST(PictureRasterText, BoxHeightCentresTheLineVertically) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Picture p = Canvas(100, 200);
    // The height is set on the shape that AddText returns. The line's middle then belongs at 100 +
    // 80 / 2 = 140; the tolerance of 4 is needed because H has no descender, so its ink need not
    // sit in the exact middle of the line.
    p.AddText("H", 50, 100, 30, Color::White(), TextAlign::Center).box.height = 80;
    const Ink ink = InkOf(Rasterize(p, Fonts()).get());
    ASSERT_GT(ink.count, 0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 140, 4);  // the box runs 100..180
}

TEST(PictureRasterText, StrokeDrawsAnOutlineAroundTheGlyphs) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Picture plain = Canvas(120, 80);
    plain.AddText("O", 20, 10, 50, Color::White());
    Picture outlined = plain;
    outlined.shapes[0].stroke = Color::Rgb(0x00FF00);
    outlined.shapes[0].strokeWidth = 4;
    const Ink a = InkOf(Rasterize(plain, Fonts()).get());
    auto s = Rasterize(outlined, Fonts());
    const Ink b = InkOf(s.get());
    EXPECT_LT(b.left, a.left);
    EXPECT_GT(b.right, a.right);
    // One column in from the outermost ink, past the softest edge pixel, at the height where the
    // side of the O reaches furthest out.
    EXPECT_GT(PixelAt(s.get(), b.left + 1, (b.top + b.bottom) / 2).g, 200);
}

TEST(FontCache, MissingFontNamesThePackageToInstall) {
    // Construction stands outside the try: missing files must not throw until Get needs one.
    FontCache fonts("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
    try {
        fonts.Get(12, false);
        FAIL() << "expected FontError";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
    }
}

TEST(FontCache, KeepsOneFontPerWeightAndOutlineSizedAsAsked) {
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    FontCache fonts;
    Font& a = fonts.Get(20, false);
    // Copied as a number because the next Get resizes the very font that a refers to.
    const int height20 = a.Height();
    EXPECT_EQ(&fonts.Get(40, false), &a) << "one font, resized";
    EXPECT_GT(a.Height(), height20 * 3 / 2);
    EXPECT_EQ(fonts.Get(20, false).Height(), height20);
    EXPECT_NE(&fonts.Get(20, true), &a);
    EXPECT_NE(&fonts.Get(20, false, 2), &a);
    EXPECT_EQ(a.outline(), 0);  // outlined variants do not disturb the plain one
    const int smallest = fonts.Get(1, false).Height();
    EXPECT_EQ(fonts.Get(0, false).Height(), smallest);  // sizes are clamped, not refused
}

TEST(FontCache, VariantsOfOneWeightKeepTheirOwnSizes) {
    // The plain and outlined fonts of a weight share its face: sizing one must not resize
    // the other, or text measured with one and drawn with the other would disagree.
    if (!art_test::FontAvailable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    FontCache fonts;
    Font& plain = fonts.Get(20, false);
    const TextExtent at20 = plain.Measure("Kombo");
    Font& outlined = fonts.Get(60, false, 3);
    // Makes sure the shared face really was set to 60 before plain is used again.
    ASSERT_GT(outlined.Measure("Kombo").w, at20.w * 2);
    // No new Get comes before this, so plain must bring back its own size of 20 by itself.
    const TextExtent again = plain.Measure("Kombo");
    EXPECT_EQ(again.w, at20.w);
    EXPECT_EQ(again.h, at20.h);
    art_test::SurfacePtr drawn(plain.Render("Kombo", SDL_Color{255, 255, 255, 255}),
                               &SDL_FreeSurface);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->w, at20.w);
}

}  // namespace
}  // namespace quorvell
