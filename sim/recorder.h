#pragma once
// Writes what is played, as it is played, as a scenario file that replays it: the version
// line, the settings at start, the launch, then every input that comes through the engine's
// input seam and one `frames` line per frame with its exact time step. After each final score
// the tournament service receives it writes `# reported SCORE`, and `# end N frames` when the
// recording is closed. Every line is flushed as it is written, so a crash loses at most the
// frame that was running.

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/input_seam.h"
#include "sim/host.h"
#include "sim/json_util.h"

namespace quorvell::sim {

// Raise it whenever the deal, the move rules or the scoring change: the same inputs would
// give another game, so recordings of another version are refused.
constexpr int kRulesVersion = 1;

// The launch date as a recording writes it, and the clock that text reads back to (the engine
// must run on the read-back clock, so that a replay sees the very same dates).
struct RecordedDate {
    std::string text;
    LocalClock clock;
};
RecordedDate RecordableDate(const LocalClock& clock);

// One input as the scenario line that feeds it again.
Json InputLine(const Input& input);
// A time step as the JSON number that reads back to the same float.
Json ExactFloat(float value);

class Recorder : public InputObserver {
  public:
    // Writes to `out`, which must outlive the recorder.
    explicit Recorder(std::ostream& out);
    ~Recorder() override;

    // Before the engine exists: the version line, the settings as they are now and the launch
    // (its `date` is the text of RecordableDate).
    void Begin(const SettingsStore& settings, const LaunchOptions& launch,
               const std::string& dateText);
    // Starts observing the engine's input seam and its tournament service.
    void Attach(Engine& engine);
    // Stops observing and writes the end line. Called by the destructor if not before; either
    // must come while the attached engine is still alive.
    void Finish();

    void OnInput(const Input& input) override;
    void OnFrame(float deltaTime) override;
    void AfterFrame() override;

    int frames() const { return frames_; }

  private:
    void Write(const std::string& line);
    void WriteNewReports();

    std::ostream& out_;
    Engine* engine_ = nullptr;
    size_t reportsWritten_ = 0;
    int frames_ = 0;
    bool finished_ = false;
};

}  // namespace quorvell::sim
