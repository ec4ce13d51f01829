/*
 * Converts rows of straight-alpha pixels into a compact premultiplied form, reads that form back
 * and compares two such images. AddRow drives the building: RowRuns cuts a row into runs by alpha,
 * SplitFills carves long one-colour parts out of them, and only then are the remaining pixels
 * copied into the shared pixel store. Finish crops first and classifies second, because Classify
 * works with the cropped size and may replace runs and pixels by one colour per row. Code that
 * reads rows therefore tests rowColor before it touches the run tables. Edge lists are derived
 * from the finished data on the first request.
 */
#include "platform/sdl/pixel_image.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvell {

namespace {

// x / 255, rounded, exact for products of two bytes.
inline uint32_t Div255(uint32_t x) {
    // Adding 128 rounds to nearest; adding x >> 8 makes up for dividing by 256 instead of 255. For
    // 200 * 128 = 25600 this gives 25728, then 25828 >> 8 = 100, and 25600 / 255 is 100.39.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A fully transparent pixel becomes 0 whatever colour it carried, so clear pixels inside a partial
// run read the same as the gaps between runs. Half-covered red, 0x80ff0000, becomes 0x80800000.
uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    return a << 24 | Div255(((p >> 16) & 255) * a) << 16 | Div255(((p >> 8) & 255) * a) << 8 |
           Div255((p & 255) * a);
}

PixelImage::Kind KindOf(uint32_t p) {
    const uint32_t a = p >> 24;
    return a == 0     ? PixelImage::kTransparent
           : a == 255 ? PixelImage::kOpaque
                      : PixelImage::kPartial;
}

// Where the stretch of pixels of kind k from x on ends (at most w): transparent and opaque
// stretches, the long ones, four pixels at a time where SSE2 is there.
int StretchEnd(const uint32_t* row, int x, int w, PixelImage::Kind k) {
#if defined(__SSE2__)
    // Partial pixels have alphas from 1 to 254, so no single compare value fits them and they go
    // through the scalar loop alone. For the other kinds, the first block of four with a mismatch
    // stops this loop, and the scalar loop finds the exact end inside it.
    if (k != PixelImage::kPartial) {
        const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
        const __m128i alpha = k == PixelImage::kOpaque ? alphaMask : _mm_setzero_si128();
        for (; x + 4 <= w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), alpha)) != 0xffff)
                break;
        }
    }
#endif
    while (x < w && KindOf(row[x]) == k) ++x;
    return x;
}

const uint32_t* SourceRow(const void* argb, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb) +
                                             size_t(y) * size_t(pitch));
}

}  // namespace

// Finishes without cropping, so clear margins still count towards the image's size.
std::unique_ptr<PixelImage> PixelImage::FromPixels(const void* argb, int pitch, int w, int h) {
    PixelImageBuilder builder(w, h);
    for (int y = 0; y < h; ++y) builder.AddRow(SourceRow(argb, pitch, y));
    return builder.Finish(false);
}

void PixelImage::ExpandRow(int y, uint32_t* out) const {
    if (!rowColor.empty()) {
        std::fill(out, out + w, rowColor[size_t(y)]);
        return;
    }
    // Runs leave out transparent stretches, so the row has to be cleared before the runs are laid
    // over it.
    std::fill(out, out + w, 0u);
    for (uint32_t i = rowStart[size_t(y)]; i < rowStart[size_t(y) + 1]; ++i) {
        const Run& run = runs[i];
        if (run.kind == kFill) {
            std::fill(out + run.x0, out + run.x1, run.offset);
        } else {
            std::copy_n(RunPixels(run), run.x1 - run.x0, out + run.x0);
        }
    }
}

PixelRect DifferingBox(const PixelImage& a, const PixelRect& atA, const PixelImage& b,
                       const PixelRect& atB) {
    const int x0 = std::min(atA.x, atB.x), x1 = std::max(atA.x + a.w, atB.x + b.w);
    const int y0 = std::min(atA.y, atB.y), y1 = std::max(atA.y + a.h, atB.y + b.h);
    // Both buffers span the union of the two rectangles, so the same index means the same column
    // in each, and an image absent from a row or column reads as 0 there.
    std::vector<uint32_t> rowA(size_t(x1 - x0)), rowB(size_t(x1 - x0));
    auto expand = [&](const PixelImage& image, const PixelRect& at, int y,
                      std::vector<uint32_t>& row) {
        std::fill(row.begin(), row.end(), 0u);
        if (y >= at.y && y < at.y + image.h) image.ExpandRow(y - at.y, row.data() + (at.x - x0));
    };
    // Starts inside out, so the first differing row sets all four sides; if there is none, top
    // stays at or below bottom and the result is empty.
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y) {
        expand(a, atA, y, rowA);
        expand(b, atB, y, rowB);
        const auto first = std::mismatch(rowA.begin(), rowA.end(), rowB.begin());
        if (first.first == rowA.end()) continue;
        const auto last = std::mismatch(rowA.rbegin(), rowA.rend(), rowB.rbegin());
        left = std::min(left, x0 + int(first.first - rowA.begin()));
        // The reverse scan counts equal pixels from the right. With columns 0 to 10 and
        // differences at 3 and 6, left becomes 3, three pixels match from the right, and right
        // becomes 10 - 3 = 7, one past the last difference.
        right = std::max(right, x1 - int(last.first - rowA.rbegin()));
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (top >= bottom) return {};
    return {left, top, right - left, bottom - top};
}

bool PixelImage::WellFormed() const {
    if (w <= 0 || h <= 0) return false;
    if (!rowColor.empty()) return rowColor.size() == size_t(h) && runs.empty() && pixels.empty();
    if (rowStart.size() != size_t(h) + 1 || rowStart.front() != 0 || rowStart.back() != runs.size())
        return false;
    for (size_t y = 0; y < size_t(h); ++y) {
        if (rowStart[y] > rowStart[y + 1]) return false;
        int end = 0;  // runs of a row are in order and apart
        for (uint32_t i = rowStart[y]; i < rowStart[y + 1]; ++i) {
            const Run& r = runs[i];
            if (r.x0 < end || r.x1 <= r.x0 || r.x1 > w || r.kind == kTransparent || r.kind > kFill)
                return false;
            // The offset is compared first so that the unsigned subtraction cannot wrap. Fills are
            // exempt because their offset is a colour.
            if (r.kind != kFill &&
                (r.offset > pixels.size() || pixels.size() - r.offset < size_t(r.x1 - r.x0)))
                return false;
            end = r.x1;
        }
    }
    return true;
}

// Counts capacity, not size, so spare room left in the vectors shows up; the lazily built edge
// lists are not part of the sum.
size_t PixelImage::StorageBytes() const {
    return pixels.capacity() * sizeof(uint32_t) + runs.capacity() * sizeof(Run) +
           (rowStart.capacity() + rowColor.capacity()) * sizeof(uint32_t);
}

PixelImageBuilder::PixelImageBuilder(int width, int expectedRows)
    : width_(std::max(width, 1)),
      expectedRows_(std::max(expectedRows, 1)),
      image_(std::make_unique<PixelImage>()) {
    image_->rowStart.reserve(size_t(expectedRows_) + 1);
    // The leading 0 means that row y always ends at entry y + 1, so rowStart holds one entry more
    // than there are rows.
    image_->rowStart.push_back(0);
}

template <class T>
void PixelImageBuilder::Reserve(std::vector<T>& v, size_t more) const {
    const size_t needed = v.size() + more;
    if (needed <= v.capacity()) return;
    // What the rows so far suggest for all of them, an eighth more, and at least half again
    // what there is, so that a picture painted only near its foot is not copied row by row.
    const size_t rowsDone = size_t(std::max(rows_, 1));
    // With 1000 elements after 10 of 100 expected rows, this is 1000 / 10 * 100 * 9 / 8 = 11250.
    // On the first row v is still empty, the estimate is 0 and the needed size decides.
    const size_t estimate = v.size() / rowsDone * size_t(expectedRows_) * 9 / 8;
    v.reserve(std::max({needed, estimate, v.capacity() + v.capacity() / 2}));
}

// RowRuns leaves the offsets of copied runs at 0; they are filled in here once the row's runs are
// final. Counting the kept pixels beforehand allows one reservation per row, so the resizes below
// do not reallocate.
void PixelImageBuilder::AddRow(const uint32_t* row) {
    PixelImage& image = *image_;
    const size_t first = image.runs.size();
    RowRuns(row);
    size_t kept = 0;
    for (size_t i = first; i < image.runs.size(); ++i)
        if (image.runs[i].kind != PixelImage::kFill)
            kept += size_t(image.runs[i].x1 - image.runs[i].x0);
    Reserve(image.pixels, kept);
    for (size_t i = first; i < image.runs.size(); ++i) {
        PixelImage::Run& run = image.runs[i];
        if (run.kind == PixelImage::kFill) continue;
        run.offset = uint32_t(image.pixels.size());
        image.pixels.resize(image.pixels.size() + size_t(run.x1 - run.x0));
        uint32_t* out = image.pixels.data() + run.offset;
        // Premultiplying by alpha 255 changes nothing, so opaque pixels are copied as they are.
        // Partial runs may also hold opaque and clear pixels, which Premultiply handles.
        if (run.kind == PixelImage::kOpaque) {
            std::copy(row + run.x0, row + run.x1, out);
        } else {
            std::transform(row + run.x0, row + run.x1, out, Premultiply);
        }
    }
    image.rowStart.push_back(uint32_t(image.runs.size()));
    // Counted last, because Reserve divides what is stored by the number of rows already complete.
    ++rows_;
}

// A pixel's kind is its alpha's. Short stretches are not worth a run of their own: short
// transparent gaps and short opaque stretches are blended along with their neighbours
// (blending either is exact). Transparent stretches are not kept.
void PixelImageBuilder::RowRuns(const uint32_t* row) {
    constexpr int kShort = 8;
    std::vector<PixelImage::Run>& out = scratch_;
    std::vector<PixelImage::Run>& runs = image_->runs;
    out.clear();
    for (int x = 0; x < width_;) {
        const PixelImage::Kind k = KindOf(row[x]);
        const int end = StretchEnd(row, x + 1, width_, k);
        out.push_back({x, end, k, 0});
        x = end;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        PixelImage::Run& r = out[i];
        // A clear stretch at either end of the row stays transparent and is dropped, so the
        // outermost runs begin and end on painted pixels, which the cropping in Finish relies on.
        // With 20 opaque, 5 clear and 20 opaque pixels, the gap becomes a partial run between two
        // opaque ones.
        const bool inside = i > 0 && i + 1 < out.size();
        if (r.x1 - r.x0 < kShort &&
            (r.kind == PixelImage::kOpaque || (r.kind == PixelImage::kTransparent && inside)))
            r.kind = PixelImage::kPartial;
    }
    const size_t first = runs.size();
    Reserve(runs, out.size());
    for (const PixelImage::Run& r : out) {
        if (r.kind == PixelImage::kTransparent) continue;
        // The size test keeps a run from being joined to the last run of the row above, and the x1
        // test keeps runs apart where a transparent stretch was skipped.
        if (runs.size() > first && runs.back().kind == r.kind && runs.back().x1 == r.x0) {
            runs.back().x1 = r.x1;
        } else {
            runs.push_back(r);
        }
    }
    SplitFills(row, first);
}

// Cuts the opaque runs from `first` on where they hold a long stretch of one colour.
void PixelImageBuilder::SplitFills(const uint32_t* row, size_t first) {
    constexpr int kLongFill = 32;
    std::vector<PixelImage::Run>& out = scratch_;
    std::vector<PixelImage::Run>& runs = image_->runs;
    // The row's runs are copied out before they are removed, as the split can yield more runs than
    // it reads. RowRuns has finished with the shared scratch vector by now.
    out.assign(runs.begin() + long(first), runs.end());
    runs.resize(first);
    for (const PixelImage::Run& r : out) {
        if (r.kind != PixelImage::kOpaque) {
            runs.push_back(r);
            continue;
        }
        int start = r.x0;  // of the pixels not yet placed in a run
        for (int x = r.x0; x < r.x1;) {
            int end = x + 1;
            while (end < r.x1 && row[end] == row[x]) ++end;
            // In an opaque run from 0 to 100 with one colour from 10 to 60, this yields opaque 0
            // to 10, a fill from 10 to 60, and opaque 60 to 100 after the loop. Shorter stretches
            // leave start alone and stay in the surrounding opaque run. The colour needs no
            // premultiplying, its alpha being 255.
            if (end - x >= kLongFill) {
                if (start < x) runs.push_back({start, x, PixelImage::kOpaque, 0});
                runs.push_back({x, end, PixelImage::kFill, row[x]});
                start = end;
            }
            x = end;
        }
        if (start < r.x1) runs.push_back({start, r.x1, PixelImage::kOpaque, 0});
    }
}

std::unique_ptr<PixelImage> PixelImageBuilder::Finish(bool cropToPaint, PixelRect* placed) {
    const PixelImage& image = *image_;
    PixelRect box{0, 0, width_, rows_};
    if (cropToPaint) {
        int top = rows_, bottom = 0, left = width_, right = 0;
        for (int y = 0; y < rows_; ++y) {
            const uint32_t a = image.rowStart[size_t(y)], b = image.rowStart[size_t(y) + 1];
            if (a == b) continue;
            top = std::min(top, y);
            bottom = y + 1;
            // Runs are in order within a row, so the first and the last one give its painted
            // extent.
            left = std::min(left, image.runs[a].x0);
            right = std::max(right, image.runs[b - 1].x1);
        }
        // Nothing painted: one clear pixel.
        box =
            top < bottom ? PixelRect{left, top, right - left, bottom - top} : PixelRect{0, 0, 1, 1};
        // Crop needs two row starts for a one-row image, and without rows there is only the
        // leading 0.
        if (rows_ == 0) {
            image_->rowStart.push_back(0);
            rows_ = 1;
        }
    }
    Crop(box);
    Classify();
    if (placed) *placed = box;
    return std::move(image_);
}

// Rows outside the box hold no runs, and columns outside it no run reaches.
void PixelImageBuilder::Crop(const PixelRect& box) {
    PixelImage& image = *image_;
    image.w = box.w;
    image.h = box.h;
    if (box.x != 0)
        for (PixelImage::Run& r : image.runs) r.x0 -= box.x, r.x1 -= box.x;
    std::vector<uint32_t>& starts = image.rowStart;
    // The tail goes first, since erasing the head would shift the indices. With 10 rows and a box
    // of 5 rows from row 2, entries 8 to 10 go, then 0 and 1, leaving 6. The first kept entry is
    // still 0 because rows above the box have no runs.
    starts.erase(starts.begin() + box.y + box.h + 1, starts.end());
    starts.erase(starts.begin(), starts.begin() + box.y);
}

void PixelImageBuilder::Classify() {
    PixelImage& image = *image_;
    const auto& runs = image.runs;
    std::vector<uint32_t> colors(static_cast<size_t>(image.h));
    bool uniform = true;
    // Both answers start as true and are only ever cleared, so an early exit is possible once both
    // are false.
    image.opaque = true;
    for (size_t y = 0; y < size_t(image.h); ++y) {
        const uint32_t a = image.rowStart[y], b = image.rowStart[y + 1];
        // The row's pixels are all kept when its runs follow each other from edge to edge.
        bool whole = a < b && runs[a].x0 == 0 && runs[b - 1].x1 == image.w;
        for (uint32_t i = a + 1; whole && i < b; ++i) whole = runs[i].x0 == runs[i - 1].x1;
        if (!whole) {
            image.opaque = false;
            uniform &= a == b;  // a row that is clear throughout is one colour: none
            if (!uniform) break;
            continue;
        }
        const uint32_t firstColor =
            runs[a].kind == PixelImage::kFill ? runs[a].offset : image.pixels[runs[a].offset];
        colors[y] = firstColor;
        for (uint32_t i = a; i < b && (uniform || image.opaque); ++i) {
            const PixelImage::Run& r = runs[i];
            if (r.kind == PixelImage::kFill) {
                uniform &= r.offset == firstColor;
                continue;
            }
            // Alpha is tested per pixel even here, because short opaque stretches are stored as
            // partial and an image can be opaque without an opaque run.
            const uint32_t* p = image.RunPixels(r);
            for (int x = r.x0; x < r.x1; ++x, ++p) {
                uniform &= *p == firstColor;
                image.opaque &= (*p >> 24) == 255;
            }
        }
    }
    if (uniform) {
        // A gradient or a plain colour: one colour per row is all there is to keep.
        image.rowColor = std::move(colors);
        // Swapping with an empty vector releases the memory, which clear() would not do.
        std::vector<PixelImage::Run>().swap(image.runs);
        std::vector<uint32_t>().swap(image.pixels);
        std::vector<uint32_t>().swap(image.rowStart);
        return;
    }
    image.runs.shrink_to_fit();
    image.pixels.shrink_to_fit();
    image.rowStart.shrink_to_fit();
}

// After the first call edgeRows_ has h + 1 entries, so it is no longer empty even if no edge was
// found, and the search does not run again. Changing the image's public parts later would leave
// these lists stale, and the first call writes members without a lock.
bool PixelImage::RowEdges(int y, std::span<const Span>& out) const {
    if (edgeRows_.empty()) FindEdges();
    out = {edges_.data() + edgeRows_[size_t(y)], edges_.data() + edgeRows_[size_t(y) + 1]};
    return true;
}

// Each entry is a running total, so a subtraction counts the spans of rows y0 up to but not
// including y1. Merged neighbours count once.
long PixelImage::EdgesInRows(int y0, int y1) const {
    if (edgeRows_.empty()) FindEdges();
    return long(edgeRows_[size_t(y1)]) - long(edgeRows_[size_t(y0)]);
}

void PixelImage::FindEdges() const {
    edgeRows_.assign(size_t(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        const size_t first = edges_.size();
        auto add = [&](int x) {
            // Marks column x as differing from the one to its left, widening the row's last span
            // when they touch: 4, 5 and 6 become one span from 4 to 7. The size test stops spans
            // from growing across rows.
            if (edges_.size() > first && edges_.back().x1 >= x) {
                edges_.back().x1 = std::max(edges_.back().x1, x + 1);
            } else {
                edges_.push_back({x, x + 1});
            }
        };
        if (!rowColor.empty()) {  // one colour across: only the ends
            add(0);
            // The right end is marked at column w, so a row 100 wide gives the spans 0 to 1 and
            // 100 to 101.
            add(w);
        }
        // Testing rowColor before rowStart matters, since Classify empties rowStart when it keeps
        // one colour per row.
        for (uint32_t i = rowStart.empty() ? 0 : rowStart[size_t(y)];
             rowColor.empty() && i < rowStart[size_t(y) + 1]; ++i) {
            const Run& run = runs[i];
            // A run of one colour differs from its neighbours only at its ends.
            add(run.x0);
            if (run.kind != kFill) {
                const uint32_t* p = RunPixels(run);
                for (int k = 1; k < run.x1 - run.x0; ++k)
                    if (p[k] != p[k - 1]) add(run.x0 + k);
            }
            add(run.x1);
        }
        edgeRows_[size_t(y) + 1] = uint32_t(edges_.size());
    }
    edges_.shrink_to_fit();
}

}  // namespace quorvell
