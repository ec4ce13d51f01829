#pragma once
// The desktop game: a window on the game's scenes until the window is closed.

#include <optional>
#include <string>

namespace quorvell {

struct DesktopOptions {
    int width = 540, height = 960;  // window size in points (--size WxH)
    bool sizeGiven = false;         // --size was given: it wins over the size of last time
    bool fullscreen = false;
    bool practice = false;    // open a local hand (SinglePlay) at once
    int frames = -1;          // quit after this many frames; negative: run until closed
    std::string dataDir;      // empty: $XDG_DATA_HOME/quorvell or ~/.local/share/quorvell
    std::optional<int> seed;  // the start-up seed; none: from the clock
    std::optional<float> matchRandom;  // every match's random value (--match-random R)
    std::string record;       // write what is played to this scenario file (--record FILE)
    std::optional<std::string> language;  // a language code (--language); none: the desktop's
};

// Runs the game; returns the process exit status (1 with a one-line message on standard
// error when there is no display or the recording cannot be written). A settings store that
// cannot be used never stops it. The window opens where it was last closed (unless --size
// says otherwise), shows the game's icon and goes full screen and back on F11.
int RunDesktop(const DesktopOptions& options);

// The default data directory; empty when neither XDG_DATA_HOME nor HOME is set.
std::string DefaultDataDirectory();

}  // namespace quorvell
