// PNG files as written for screenshots, read back by a small decoder of the test's own: every
// chunk's checksum, the header, and the pixels exactly as given.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/sdl/png_file.h"

namespace quorvell {
namespace {

// The pixels are kept as tight rows of w * 4 bytes, top row first, without the padding a source
// pitch may have.
struct Decoded {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::set<int> filters;  // the row filters the file uses
};

// PNG stores its numbers with the highest byte first. Each byte is widened before the shift, so
// that a high bit does not land in the sign of an int.
uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties go to a,
// then b, and that order must match the encoder's or the rows decode differently. For 50, 60, 50
// the estimate is 60, so b is taken.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Fails the test (and returns false) on anything a PNG reader would reject.
bool Decode(const std::vector<uint8_t>& png, Decoded& out) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
    std::vector<uint8_t> packed;
    std::vector<std::string> order;
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t size = BigEndian(&png[at]);
        EXPECT_LE(at + 12 + size, png.size());
        // EXPECT_LE only records the failure, so this return is what keeps the reads below inside
        // the buffer.
        if (at + 12 + size > png.size()) return false;
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        const uint8_t* data = &png[at + 8];
        // The checksum covers the type and the data but not the length, so it starts four bytes
        // into the chunk.
        EXPECT_EQ(BigEndian(data + size), uint32_t(crc32(0, &png[at + 4], size + 4))) << type;
        order.push_back(type);
        if (type == "IHDR") {
            out.w = int(BigEndian(data));
            out.h = int(BigEndian(data + 4));
            EXPECT_EQ(std::vector<uint8_t>(data + 8, data + 13),
                      (std::vector<uint8_t>{8, 6, 0, 0, 0}))
                << "8-bit RGBA, deflate, adaptive filters, not interlaced";
        }
        // The compressed stream may be split over several chunks at any byte, so the pieces are
        // joined first and unpacked after the loop.
        if (type == "IDAT") packed.insert(packed.end(), data, data + size);
        at += 12 + size;
    }
    EXPECT_EQ(order.front(), "IHDR");
    EXPECT_EQ(order.back(), "IEND");
    const size_t stride = size_t(out.w) * 4;
    // Each row is preceded by one byte naming its filter: 37 pixels take 148 + 1 bytes.
    std::vector<uint8_t> rows((stride + 1) * size_t(out.h));
    // Holds the room available going in and the number of bytes unpacked coming out, so the check
    // below catches a stream that is too short.
    uLongf size = uLongf(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &size, packed.data(), uLong(packed.size())), Z_OK);
    EXPECT_EQ(size, rows.size());
    if (size != rows.size()) return false;
    out.rgba.assign(stride * size_t(out.h), 0);
    // Rows must be undone from the top down and bytes from left to right, since each prediction
    // reads bytes already restored in this row and the one above.
    for (int y = 0; y < out.h; ++y) {
        const uint8_t* in = &rows[size_t(y) * (stride + 1)];
        uint8_t* row = &out.rgba[size_t(y) * stride];
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        out.filters.insert(in[0]);
        for (size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel one pixel back, four bytes. Neighbours
            // outside the picture count as 0.
            const int a = i >= 4 ? row[i - 4] : 0, b = above ? above[i] : 0;
            const int c = above && i >= 4 ? above[i - 4] : 0;
            // The average is taken as an int, so 200 and 100 give 150 instead of wrapping at 256
            // first.
            const int predicted = in[0] == 1   ? a
                                  : in[0] == 2 ? b
                                  : in[0] == 3 ? (a + b) / 2
                                  : in[0] == 4 ? Paeth(a, b, c)
                                               : 0;
            EXPECT_LE(in[0], 4);
            // The sum wraps at 256 by design: a stored 10 on a prediction of 250 restores 4.
            row[i] = uint8_t(in[i + 1] + predicted);
        }
    }
    return true;
}

TEST(PngFileTest, PixelsComeBackExactlyWhateverFilterEachRowTook) {
    // Rows that suit different filters: flat colour, horizontal and vertical ramps, noise,
    // a diagonal, see-through pixels; and a pitch wider than the row.
    const int w = 37, h = 29, pitch = w * 4 + 12;
    // The 12 spare bytes at each row's end keep the value 0xEE, so an encoder that ran rows
    // together by width would bring them into the picture.
    std::vector<uint8_t> pixels(size_t(pitch) * h, 0xEE);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[size_t(y) * pitch + size_t(x) * 4];
            // A fixed seed gives the same noise at each run. The top byte is used because the low
            // bits of such a generator repeat quickly.
            noise = noise * 1664525u + 1013904223u;
            // Bands are five rows high; rows 20 to 28 all take the diagonal.
            const int band = y / 5;
            const uint8_t v = band == 0   ? 40
                              : band == 1 ? uint8_t(x * 7)
                              : band == 2 ? uint8_t(y * 9)
                              : band == 3 ? uint8_t(noise >> 24)
                                          : uint8_t(x * 5 + y * 3);
            p[0] = v, p[1] = uint8_t(255 - v), p[2] = uint8_t(v / 2);
            // Fully transparent pixels keep their colour, and the comparison includes it, so
            // clearing or premultiplying it would fail the test.
            p[3] = x % 6 == 0 ? 0 : x % 6 == 1 ? 128 : 255;
        }
    Decoded decoded;
    ASSERT_TRUE(Decode(EncodePng(pixels.data(), pitch, w, h), decoded));
    ASSERT_EQ(decoded.w, w);
    ASSERT_EQ(decoded.h, h);
    for (int y = 0; y < h; ++y) {
        const auto given = pixels.begin() + long(y) * pitch;
        const auto read = decoded.rgba.begin() + long(y) * w * 4;
        ASSERT_TRUE(std::equal(given, given + w * 4, read)) << "row " << y;
    }
    EXPECT_GE(decoded.filters.size(), 3u) << "the fixture should exercise several filters";
}

TEST(PngFileTest, ASurfaceIsWrittenAsRgbaInItsOwnColours) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // The format is defined on whole 32-bit values with alpha on top, so writing them as integers
    // holds in either byte order. In the file the bytes must come out as red, green, blue, alpha,
    // and 0x80 reads back as 128.
    auto* px = static_cast<uint32_t*>(s->pixels);
    px[0] = 0xFFFF0000u;  // opaque red
    px[1] = 0x800000FFu;  // half see-through blue
    const std::string path = ::testing::TempDir() + "/png_file_test.png";
    std::string error;
    ASSERT_TRUE(SavePng(s, path, error)) << error;
    SDL_FreeSurface(s);
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(file), {}};
    Decoded decoded;
    ASSERT_TRUE(Decode(png, decoded));
    EXPECT_EQ(decoded.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    std::remove(path.c_str());
}

TEST(PngFileTest, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::string path = ::testing::TempDir() + "/no-such-folder/shot.png";
    std::string error;
    EXPECT_FALSE(SavePng(s, path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // A null surface, such as a failed capture, has to be reported as a failure too.
    EXPECT_FALSE(SavePng(nullptr, path, error));
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace quorvell
