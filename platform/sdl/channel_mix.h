#pragma once
// The mixing of the sound device: playing channels summed into one mono 16-bit stream. Kept
// apart from the device so that what is heard can be checked without one.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvell {

struct MixerChannel {
    static constexpr int kFullVolume = 128;

    const int16_t* samples = nullptr;  // not owned; must stay valid while the channel plays
    size_t length = 0;                 // in samples
    size_t position = 0;               // the next sample to play
    int volume = kFullVolume;          // 0 (silent) to kFullVolume (as recorded)
    bool loop = false;
    bool playing = false;  // cleared here when a one-shot has played to its end
};

// Fills `out` with `count` samples: every playing channel, scaled by its volume, added together
// and clipped to 16 bits; silence where nothing plays. Looping channels wrap round to their
// start; one-shots stop at their end.
void MixChannels(std::vector<MixerChannel>& channels, int16_t* out, size_t count);

}  // namespace quorvell
