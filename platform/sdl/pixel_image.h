#pragma once
// The compositor's form of an image (surface_target.h draws it): premultiplied pixels kept
// per row as runs of fully opaque and partly covered pixels, fully transparent stretches left
// out and long opaque stretches of one colour kept as that colour. An image whose rows are each
// one colour (a gradient backdrop, a one-pixel-wide texture) keeps one colour per row instead.
//
// PixelImageBuilder makes one a row at a time, so that a large picture can be rasterized in
// bands straight into it without its whole raster ever existing; optionally it keeps only the
// painted part of the rows (the image is then cropped, and says where it lay).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/draw_target.h"

namespace quorvell {

class PixelImage : public TargetImage {
  public:
    enum Kind : uint8_t { kTransparent, kOpaque, kPartial, kFill };
    struct Run {
        int x0, x1;
        Kind kind;
        uint32_t offset;  // where pixel x0 is in `pixels`; a fill's colour instead
        bool operator==(const Run&) const = default;
    };

    // The image of w x h straight-alpha pixels 0xAARRGGBB, rows `pitch` bytes apart.
    static std::unique_ptr<PixelImage> FromPixels(const void* argb, int pitch, int w, int h);

    // Pixel x0 of a run; the run's pixels follow it.
    const uint32_t* RunPixels(const Run& run) const { return &pixels[run.offset]; }
    // Row y in full, premultiplied, see-through pixels as 0, into `out` (w pixels).
    void ExpandRow(int y, uint32_t* out) const;
    // Whether the parts are consistent with each other and the size: a run inside the row
    // and its pixels inside `pixels`, rows in order. What came from a file is checked so.
    bool WellFormed() const;
    // The memory the image's parts hold.
    size_t StorageBytes() const;

    bool RowEdges(int y, std::span<const Span>& out) const override;
    long EdgesInRows(int y0, int y1) const override;

    std::vector<uint32_t> pixels;
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  // runs of row y: [rowStart[y], rowStart[y + 1])
    std::vector<uint32_t> rowColor;  // when every row is one colour (runs and pixels empty)

  private:
    // Found once, when first asked: only scenery that slides asks.
    void FindEdges() const;
    mutable std::vector<Span> edges_;         // RowEdges, row after row
    mutable std::vector<uint32_t> edgeRows_;  // where each row's edges start
};

// The smallest rectangle holding every pixel at which two images differ, each placed at
// `at` (its top-left corner in one frame of reference; pixels outside an image count as
// clear); empty when both show the same.
PixelRect DifferingBox(const PixelImage& a, const PixelRect& atA, const PixelImage& b,
                       const PixelRect& atB);

class PixelImageBuilder {
  public:
    // Rows of `width` pixels; `expectedRows` (how many will come) sizes the storage.
    PixelImageBuilder(int width, int expectedRows);

    // Appends a row of `width` straight-alpha pixels 0xAARRGGBB.
    void AddRow(const uint32_t* argb);

    // The image of the rows added. With `cropToPaint`, only the smallest rectangle holding
    // every pixel that is not fully transparent (one clear pixel at the origin when there is
    // none); `placed` then says where that rectangle lies in the rows added. The builder is
    // spent afterwards.
    std::unique_ptr<PixelImage> Finish(bool cropToPaint, PixelRect* placed = nullptr);

  private:
    void RowRuns(const uint32_t* row);
    void SplitFills(const uint32_t* row, size_t first);
    void Crop(const PixelRect& box);
    // Checks the whole image for one colour per row, and for full opacity.
    void Classify();
    // Room for `more` elements in `v`, judged by how much the rows so far needed: growing
    // by doubling would leave a large picture's storage up to twice its size.
    template <class T>
    void Reserve(std::vector<T>& v, size_t more) const;

    int width_;
    int expectedRows_;
    int rows_ = 0;
    std::unique_ptr<PixelImage> image_;
    std::vector<PixelImage::Run> scratch_;
};

}  // namespace quorvell
