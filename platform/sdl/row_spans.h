#pragma once
// A region of window pixels kept row by row as stretches [x0, x1), left to right: what a
// repaint touches when what changed is not a rectangle (the edges of a layer that slid
// sideways). Stretches of a row that touch, or come within kJoin pixels of each other, are
// kept as one: painting a few pixels more costs less than starting another stretch.

#include <vector>

#include "platform/sdl/screen_layout.h"

namespace quorvell {

struct Span {
    int x0 = 0, x1 = 0;
    bool operator==(const Span&) const = default;
};

class RowSpans {
  public:
    static constexpr int kJoin = 8;

    // Empty, with rows 0 to height - 1.
    void Reset(int height);
    bool empty() const { return pixels_ == 0; }
    int height() const { return int(rows_.size()); }

    // Adds [x0, x1) to row y, where nothing added to that row yet starts right of x0 (rows
    // outside are left out).
    void Append(int y, int x0, int x1);

    const std::vector<Span>& Row(int y) const { return rows_[size_t(y)]; }
    long Pixels() const { return pixels_; }
    // The runs of consecutive rows holding stretches, each as the rectangle around them.
    void Bands(std::vector<PixelRect>& out) const;

  private:
    std::vector<std::vector<Span>> rows_;  // rows keep their capacity from frame to frame
    int top_ = 0, bottom_ = 0;             // rows outside hold nothing
    long pixels_ = 0;
};

}  // namespace quorvell
