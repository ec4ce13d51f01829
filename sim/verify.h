#pragma once
// Verification of recorded matches, for a tournament back end that runs it on every reported
// match, on files from anyone. A recording (quorvell --record) replays headless, a line at a
// time as it is read, and the final scores its replay reports to the tournament service are
// compared with the ones the player's game claimed (its `# reported SCORE` lines).
//
// It accepts exactly what the recorder writes, in the order it writes it, spelled as it
// spells it: the version line, the settings (when there were any), the launch, then inputs,
// one `{"frames":1,"dt":STEP}` line per frame (STEP a float's exact value, as the game ran
// it), a claim right after the frame that reported it, and the end line `# end N frames`
// last. Anything else is refused with its line number.
//
// One verdict line per recording on out:
//   {"file": "game.jsonl", "match": true, "status": 0, "build": "0.1.0", "rules": 1,
//    "recordedWith": "0.1.0",
//    "matches": [{"random": 0.7312, "cash": true, "entryFee": 1.5, "player": null,
//                 "claimed": 1905, "replayed": 1905}],
//    "reports": [1905], "claimed": [1905], "time": 312.5, "inputs": 804, "frames": 18750}
// (build: this verifier's; recordedWith: the recording's; time: seconds of game time; inputs:
// pointer events, keys, going away, size changes and callbacks; each match with its random
// value, cash or not, entry fee, player, the score claimed and the score the replay reported;
// a match an earlier run was left in, whose kept score the game reports at its start, comes
// first with "carried": true: its score comes from the settings the file starts with, not
// from its inputs, so the file proves it was reported, not that it was earned). A recording
// that is refused gets {"file", "match": false, "status", "build", "rules", "error"}; every
// status but 0 also says its reason on err, in one line that names the file and never quotes
// a raw byte.
//
// Status: 0 when every match's replayed score is its claimed one; 1 when they differ, or the
// recording holds what the recorder never writes (or not where it writes it), time steps the
// game's own loop never takes (negative, above its cap, more than kMaxZeroStepFrames frames in
// a row with no time passing: steps of the float the game runs below a tenth of a
// millisecond), more than the limits below, or an input that
// cannot be carried out; 2 when it is not a whole recording of this rules version (it cannot
// be read, is cut short, a line is not JSON, its end line does not count its frames, another
// rules version).
//
// Memory: one line (at most kMaxLineBytes) and the game it replays, whatever the file's
// length; time: at most kMaxRecordingFrames frames.
//
// What this proves: the inputs in the file, fed to this version of the game, give exactly the
// reported scores. What it cannot prove: when the inputs were made or by whom; a recording
// made up by a program with plausible time steps verifies like a played one.

#include <iosfwd>
#include <string>
#include <vector>

namespace quorvell::sim {

// The longest run of frames with no time passing: the desktop loop measures each frame, so a
// long run is time stopped to think.
constexpr int kMaxZeroStepFrames = 60;
// The most frames a recording may hold: a five-minute match and its results take about
// 20,000 frames at 60 frames a second (40,000 on a 120 Hz screen), so a million is a session
// of many matches; a longer recording is refused at its 1,000,001st frame.
constexpr long kMaxRecordingFrames = 1000000;
// The most inputs in one frame (a loop delivers a few each frame, a stalled one a hundred or
// so) and in a whole recording.
constexpr int kMaxInputsPerFrame = 1000;
constexpr long kMaxRecordingInputs = 1000000;

struct VerifyOptions {
    std::string file;                       // named in the verdict and the messages
    long maxFrames = kMaxRecordingFrames;   // lower in tests
};

int Verify(std::istream& recording, std::ostream& out, std::ostream& err,
           const VerifyOptions& options = {});
int VerifyFile(const std::string& path, std::ostream& out, std::ostream& err,
               const VerifyOptions& options = {});

// The verdict line of a recording refused with `status` for `reason`, and the one-line
// message that says so on the error stream (`file` empty: none named).
std::string RefusedVerdict(const std::string& file, int status, const std::string& reason);
std::string RefusedMessage(const std::string& file, const std::string& reason);

// Many recordings: each is verified in a process of its own (so that no file can touch
// another's verdict), `jobs` at a time; the verdict lines come in the order of the files.
// Status: 0 when every file verified, else the highest status of any.
int VerifyFiles(const std::vector<std::string>& paths, int jobs, std::ostream& out,
                std::ostream& err);

}  // namespace quorvell::sim
