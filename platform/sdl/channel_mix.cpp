#include "platform/sdl/channel_mix.h"

#include <algorithm>

namespace quorvell {

namespace {

// Adds one channel into the 32-bit sums, advancing it.
void AddChannel(MixerChannel& channel, int32_t* sums, size_t count) {
    size_t done = 0;
    while (done < count && channel.playing) {
        if (channel.position >= channel.length) {
            if (!channel.loop || channel.length == 0) {
                channel.playing = false;
                break;
            }
            channel.position = 0;
        }
        const size_t n = std::min(count - done, channel.length - channel.position);
        const int16_t* from = channel.samples + channel.position;
        for (size_t i = 0; i < n; ++i)
            sums[done + i] += from[i] * channel.volume / MixerChannel::kFullVolume;
        done += n;
        channel.position += n;
    }
    // A one-shot that ended exactly at the buffer's end is over too.
    if (channel.playing && !channel.loop && channel.position >= channel.length)
        channel.playing = false;
}

}  // namespace

void MixChannels(std::vector<MixerChannel>& channels, int16_t* out, size_t count) {
    constexpr size_t kBlock = 256;
    int32_t sums[kBlock];
    for (size_t start = 0; start < count; start += kBlock) {
        const size_t n = std::min(kBlock, count - start);
        std::fill(sums, sums + n, 0);
        // A muted channel still moves on: it ends, or loops, when it would have been heard.
        for (MixerChannel& channel : channels)
            if (channel.playing) AddChannel(channel, sums, n);
        for (size_t i = 0; i < n; ++i)
            out[start + i] = int16_t(std::clamp<int32_t>(sums[i], INT16_MIN, INT16_MAX));
    }
}

}  // namespace quorvell
