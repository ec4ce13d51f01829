/*
 * Gathers pixels row by row: Reset empties the region, Append grows it, and Bands reduces it to
 * one rectangle per unbroken run of filled rows.
 */
#include "platform/sdl/row_spans.h"

#include <algorithm>

namespace quorvell {

void RowSpans::Reset(int height) {
    for (int y = top_; y < bottom_ && y < int(rows_.size()); ++y) rows_[size_t(y)].clear();
    rows_.resize(size_t(std::max(height, 0)));
    top_ = bottom_ = 0;
    pixels_ = 0;
}

void RowSpans::Append(int y, int x0, int x1) {
    if (y < 0 || y >= height() || x0 >= x1) return;
    std::vector<Span>& row = rows_[size_t(y)];
    if (!row.empty() && x0 <= row.back().x1 + kJoin) {
        Span& last = row.back();
        // With kJoin at 8, [0, 10) then [18, 20) becomes [0, 20) and adds 10 pixels, gap included;
        // a stretch ending inside the last adds none.
        const int end = std::max(last.x1, x1);
        pixels_ += end - last.x1;
        last.x1 = end;
        return;
    }
    row.push_back({x0, x1});
    pixels_ += x1 - x0;
    // An empty range must start at y, or the min below would keep top_ at 0.
    if (top_ >= bottom_) top_ = bottom_ = y;
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y + 1);
}

void RowSpans::Bands(std::vector<PixelRect>& out) const {
    for (int y = top_; y < bottom_;) {
        if (Row(y).empty()) {
            ++y;
            continue;
        }
        const int start = y;
        int x0 = Row(y).front().x0, x1 = Row(y).back().x1;
        // One empty row ends the band, however close the next.
        for (; y < bottom_ && !Row(y).empty(); ++y) {
            x0 = std::min(x0, Row(y).front().x0);
            x1 = std::max(x1, Row(y).back().x1);
        }
        out.push_back({x0, start, x1 - x0, y - start});
    }
}

}  // namespace quorvell
