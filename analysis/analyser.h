#pragma once
// The deal analyser: the best line it can find for a deal known in full, played at a steady
// pace, and whether that line is proved the best possible.
//
// It works in slices (Work), each bounded by a count of positions, so that the game can run it
// a few milliseconds a frame and a tool can run it against a clock; the same slices give the
// same result on every machine. It runs beam searches a layer per tap (tap_beam.h), each
// cutting what cannot beat the best line found so far: of doubling width, as wide as its
// memory allows, or, when the caller says how many positions it will give, the narrowest, one
// a sixteenth of the widest that fits them, and that, then with what is left once the widest
// fits, one whose estimate looks at the run the stash opens (evaluation.h). Then, at the
// widest, it goes on with passes of other weights for the estimate, each finding other lines,
// taking turns with passes a layer per draw (draw_beam.h). All but the pass that looks at runs
// estimate with the run the stash card opens followed greedily, which costs time, not
// positions: their planned widths allow for it. A pass a layer per draw that never had to leave a
// position out has looked at every line that could beat the others: its line is proved the
// best possible, and the analysis is finished.
//
//   Analyser analyser(deal);
//   while (analyser.Work(20000) && /* time left */) {}
//   analyser.result().score ...

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/line_timing.h"
#include "analysis/position.h"
#include "rules/deal.h"

namespace quorvell::analysis {

class DrawBeam;
class TapBeam;

struct AnalysisOptions {
    float pace = 1.0f;               // seconds per tap
    float frameSeconds = 1.0f / 60;  // the game's frame step the line is timed in
    size_t memoryLimit = size_t{28} << 20;  // bytes the searches may hold at once
    // The positions the caller means to give the analysis in all (0: not known).
    int64_t plannedPositions = 0;
};

// About how many positions the analyser looks at in a millisecond on one core of the machine
// its benchmark runs on (bench/README.md), for callers that plan a budget of time.
inline constexpr int64_t kPositionsPerMs = 10000;

struct Analysis {
    int score = 0;        // the best line's score, as the hand's model plays it
    bool proved = false;  // no line of the deal scores more at this pace
    std::vector<LineStep> line;
    int64_t positions = 0;  // looked at so far
};

class Analyser {
  public:
    explicit Analyser(const Deal& deal, const AnalysisOptions& options = {});
    ~Analyser();
    Analyser(const Analyser&) = delete;
    Analyser& operator=(const Analyser&) = delete;

    // Looks at up to about `positions` more positions. Returns whether work is left (false
    // once the line is proved).
    bool Work(int64_t positions);
    bool Finished() const { return finished_; }
    const Analysis& result() const { return result_; }
    const LineTiming& timing() const { return timing_; }
    const Deal& deal() const { return deal_; }
    // The most memory the searches have held, in bytes.
    size_t PeakMemory() const { return peakMemory_; }

  private:
    // Runs the pass under way for up to `budget` positions, counting them, and starts the
    // next when it ends; returns how many it took.
    int64_t WorkOnPass(int64_t budget);
    void Offer(const std::optional<FoundLine>& line);
    void NextPass();
    // The planned passes after the first: true when one was started.
    bool NextPlannedPass();

    Deal deal_;
    AnalysisOptions options_;
    LineTiming timing_;
    Game game_;
    Analysis result_;
    bool found_ = false;  // a line has been found (the first may score 0)
    bool finished_ = false;
    int tapWidth_ = 0, maxTapWidth_ = 0, maxDrawWidth_ = 0;
    int plannedWidth_ = 0;     // the width planned to fit the positions given, or 0
    bool lookedAtRuns_ = false;  // the planned pass that looks at runs has had its turn
    int pass_ = 0;  // passes at the widest
    std::unique_ptr<TapBeam> tap_;
    std::unique_ptr<DrawBeam> draw_;
    size_t peakMemory_ = 0;
};

}  // namespace quorvell::analysis
