#pragma once
// Runs a scenario file (JSON Lines, one command object per line) on the headless host and
// prints one JSON line per dump.
//
// Exit status: 0 when every command ran; 1 when a command could not be carried out or the
// output could not be written, with one line on the error stream naming the line number and
// the reason; 2 when the file cannot be read or a line is not a JSON object of one known
// command (checked before anything runs). Error lines start with "quorvell: " and quote at
// most the first 80 characters of a line, never a raw byte. A file cannot make the runner
// hang or exhaust memory: lines, nesting, integers, time steps, frame counts, screen sizes,
// inputs waiting for a frame and stored settings are bounded, and the file is read twice
// (every line checked, then each run as it is read again), holding one line at a time.

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

#include "sim/host.h"
#include "sim/json_util.h"

namespace quorvell {
class Card;
class Selectable;
}  // namespace quorvell

namespace quorvell::sim {

struct ScenarioOptions {
    std::string dataDir;
    // Called at every dump after the line is printed (screenshots). While a recording replays
    // (a file with a version line) it is also called, with no line printed, after every frame
    // in which a finger went up, a key was pressed, the screen changed size or a service
    // called back, labelled "frame-NNNNNN", and once after the last line, labelled "last":
    // the pictures the player saw.
    std::function<void(Engine&, const std::string& label)> onDump;
    // The device's language for every launch, in the engine's numbering, whatever the
    // scenario says (for running one scenario in each language).
    std::optional<int> language = std::nullopt;
};

int RunScenario(std::istream& input, const ScenarioOptions& options, std::ostream& out,
                std::ostream& err);
int RunScenarioFile(const std::string& path, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err);

// The commands, for the runner and for tests. Throws CommandError.
void RunCommand(Host& host, const std::string& name, const Json& command,
                const ScenarioOptions& options, std::ostream& out);
// The active control (button, toggle, slider) of that object name, first in hierarchy order.
Selectable* FindControl(Engine& engine, const std::string& name);
// The middle of an object's rectangle, in world space.
Vec2 Middle(const GameObject& object);
// The middle of a card's hit rectangle (130 x 162 from its top-left corner), in world space.
Vec2 TapPoint(const Card& card);
// Whether key is the name of a command.
bool IsCommand(const std::string& key);
// The command key of a line's object, or "" when it has none of the known ones.
std::string CommandName(const Json& object);
// Why a recording's version line cannot be replayed here ("" when it can).
std::string VersionProblem(const Json& versionLine);
// Whether the command is one of the inputs a recording holds between frames.
bool IsRecordedInput(const std::string& name);
// The one command of a line's object ("frames" with its "dt" is one), or "" with the reason
// in why: no command, more than one (named), or a key its command does not take.
std::string CheckCommandKeys(const Json& object, std::string& why);

// The most frames one frames or advance command may run: 100,000 frames are 28 minutes of
// play at 60 frames a second.
inline constexpr long long kMaxFramesPerCommand = 100000;
// The most inputs that may wait for a frame (a real loop delivers a few each frame), and the
// most settings keys a scenario may store: what a file of any length can make the runner
// hold.
inline constexpr size_t kMaxInputsBeforeAFrame = 10000;
inline constexpr size_t kMaxStoredSettings = 100000;

}  // namespace quorvell::sim
