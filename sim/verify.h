#pragma once
// Verification of a recorded match: the recording (quorvell --record) replays headless and the
// final scores it reports to the tournament service are compared with the ones the player's
// game claimed (its `# reported SCORE` lines). Prints one JSON line:
//   {"reports": [...], "claimed": [...], "match": true, "time": 312.5, "inputs": 804,
//    "frames": 18750}
// (time: seconds of game time; inputs: pointer events, keys, size changes and callbacks).
//
// Exit status: 0 when the replayed reports equal the claimed ones; 1 when they differ, or the
// recording holds time steps the game's own loop never takes (negative, above its cap, more
// than a second's worth of frames in a row with no time passing), or something that is not a
// recorded input, or an input that cannot be carried out (the reason on the error stream);
// 2 when the file is not a complete recording of this rules version (cut short, a line that
// does not parse, no version line, another rules version).
//
// What this proves: the inputs in the file, fed to this version of the game, give exactly
// the reported scores. What it cannot prove: when the inputs were made or by whom; a
// recording made up by a program with plausible time steps verifies like a played one.

#include <iosfwd>
#include <string>

namespace quorvell::sim {

// The longest run of zero-length steps a recording may hold: the desktop loop never takes a
// zero step (it measures each frame), so a long run is time stopped to think.
constexpr int kMaxZeroStepFrames = 60;

int Verify(std::istream& recording, std::ostream& out, std::ostream& err);
int VerifyFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace quorvell::sim
