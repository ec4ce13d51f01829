/*
 * Encodes 8-bit RGBA pixels as a PNG in memory and writes a surface out as such a file. SavePng
 * converts the surface to RGBA byte order and hands it to EncodePng, which filters each row,
 * compresses all rows together with zlib and wraps the result in chunks. The filter is chosen row
 * by row, by trying all five and keeping the cheapest. Failure to compress travels back as an
 * empty vector, which SavePng turns into an error message.
 */
#include "platform/sdl/png_file.h"

#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "platform/safe_files.h"

namespace quorvell {

namespace {

constexpr int kBytesPerPixel = 4;
// The values are written into the file as the PNG filter bytes, so their order must not change;
// kFilters is only the count.
enum Filter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilters };

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length field covers the data alone, while the checksum covers type and data, so start is
// taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutBigEndian(out, uint32_t(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    PutBigEndian(out, uint32_t(crc));
}

// Picks the neighbour nearest to left + up - upLeft. Ties go to left, then up, and a decoder
// relies on that same order. For left 50, up 60 and upLeft 52 the target is 58, the distances are
// 8, 2 and 6, and up wins.
uint8_t PaethPredictor(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return uint8_t(left);
    return uint8_t(pb <= pc ? up : upLeft);
}

// One row filtered with `filter` into `out` (its filter byte first); `above` is null on the
// first row.
void FilterRow(Filter filter, const uint8_t* row, const uint8_t* above, size_t bytes,
               uint8_t* out) {
    out[0] = filter;
    for (size_t i = 0; i < bytes; ++i) {
        // Four bytes back is the same channel of the previous pixel. Neighbours are read from the
        // unfiltered rows, and those outside the image count as 0.
        const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
        const int up = above ? above[i] : 0;
        const int upLeft = above && i >= kBytesPerPixel ? above[i - kBytesPerPixel] : 0;
        int predicted = 0;
        switch (filter) {
            case kSub:
                predicted = left;
                break;
            case kUp:
                predicted = up;
                break;
            case kAverage:
                predicted = (left + up) / 2;
                break;
            case kPaeth:
                predicted = PaethPredictor(left, up, upLeft);
                break;
            default:
                break;
        }
        // The difference wraps modulo 256 and the decoder's addition wraps back: 10 - 250 is
        // stored as 16, and 16 + 250 gives 10 again.
        out[i + 1] = uint8_t(row[i] - predicted);
    }
}

// The usual heuristic: the filter whose output, read as signed bytes, is smallest in sum.
long Cost(const uint8_t* filtered, size_t bytes) {
    long sum = 0;
    // Index 0 is the filter byte and is left out. A byte of 255 counts as 1, being -1 when signed.
    for (size_t i = 1; i <= bytes; ++i) sum += std::abs(int(int8_t(filtered[i])));
    return sum;
}

std::vector<uint8_t> FilteredRows(const uint8_t* rgba, int pitch, int w, int h) {
    const size_t bytes = size_t(w) * kBytesPerPixel;
    std::vector<uint8_t> out((bytes + 1) * size_t(h));
    std::vector<uint8_t> trial(bytes + 1);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(pitch);
        const uint8_t* above = y > 0 ? row - pitch : nullptr;
        uint8_t* best = &out[size_t(y) * (bytes + 1)];
        // The unfiltered row goes straight into the output as the first candidate. Others replace
        // it only when strictly cheaper, so a tie keeps the lower filter number.
        FilterRow(kNone, row, above, bytes, best);
        long bestCost = Cost(best, bytes);
        for (int f = kSub; f < kFilters; ++f) {
            FilterRow(Filter(f), row, above, bytes, trial.data());
            const long cost = Cost(trial.data(), bytes);
            if (cost < bestCost) {
                bestCost = cost;
                std::memcpy(best, trial.data(), bytes + 1);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int pitch, int w, int h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> png(kSignature, kSignature + 8);

    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(w));
    PutBigEndian(header, uint32_t(h));
    // 8 bits a channel, RGBA, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header.data(), header.size());

    const std::vector<uint8_t> rows = FilteredRows(rgba, pitch, w, h);
    // compressBound gives the worst case, so the buffer is large enough for any input. compress2
    // then overwrites packedSize with the real length, which is why the chunk uses that and not
    // packed.size().
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = "cannot write " + path + ": nothing to write";
        return false;
    }
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness: PNG's own.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    const std::vector<uint8_t> png =
        EncodePng(static_cast<const uint8_t*>(rgba->pixels), rgba->pitch, rgba->w, rgba->h);
    // The encoded bytes are a separate copy, so the converted surface can go before the result is
    // checked. The caller's own surface is not freed.
    SDL_FreeSurface(rgba);
    if (png.empty()) {
        error = "cannot write " + path + ": compression failed";
        return false;
    }
    // A picture to look at: a crash may lose it, so nothing waits for the disk.
    return ReplaceFile(path, {{reinterpret_cast<const char*>(png.data()), png.size()}}, error,
                       SyncToDisk::No);
}

}  // namespace quorvell
