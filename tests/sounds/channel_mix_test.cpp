// The mixer's arithmetic: what a buffer holds for given channels.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/channel_mix.h"

namespace quorvell {
namespace {

// Builds channels over small hand-written clips, mixes them with MixChannels and compares the
// samples and the channels' state afterwards. A channel holds a bare pointer into the caller's
// vector, so the clip must outlive it and must not be resized meanwhile. Mix takes the channels by
// reference: position and playing carry over from one call to the next, which the loop test relies
// on, while assigning a new Playing(clip) starts again from the first sample.
MixerChannel Playing(const std::vector<int16_t>& samples, int volume = MixerChannel::kFullVolume,
                     bool loop = false) {
    MixerChannel channel;
    channel.samples = samples.data();
    channel.length = samples.size();
    channel.volume = volume;
    channel.loop = loop;
    channel.playing = true;
    return channel;
}

std::vector<int16_t> Mix(std::vector<MixerChannel>& channels, size_t count) {
    // The filler also shows up a mix that adds to the buffer without clearing it: silence would
    // read 12345, not 0.
    std::vector<int16_t> out(count, 12345);  // the device's buffer comes uninitialised
    MixChannels(channels, out.data(), count);
    return out;
}

TEST(ChannelMixTest, ChannelsAreScaledByVolumeSummedAndClipped) {
    const std::vector<int16_t> a{1000, -1000, 30000, -30000};
    const std::vector<int16_t> b{200, 200, 30000, -30000};
    struct Case {
        const char* what;
        int volumeA, volumeB;
        std::vector<int16_t> expected;
    };
    // Volume 128 leaves a sample unchanged and 64 halves it: 1000 * 64 / 128 + 200 = 700. In the
    // third sample 15000 + 30000 = 45000 is clipped to 32767; with a muted, 30000 passes
    // unclipped.
    const Case cases[] = {
        {"both at full volume, sums clipped", 128, 128, {1200, -800, 32767, -32768}},
        {"half and full", 64, 128, {700, -300, 32767, -32768}},
        {"one muted", 0, 128, {200, 200, 30000, -30000}},
        {"both muted", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MixerChannel> channels{Playing(a, c.volumeA), Playing(b, c.volumeB)};
        EXPECT_EQ(Mix(channels, 4), c.expected);
    }
}

TEST(ChannelMixTest, AOneShotEndsAndIsFollowedBySilence) {
    const std::vector<int16_t> clip{5, 6, 7};
    std::vector<MixerChannel> channels{Playing(clip)};
    EXPECT_EQ(Mix(channels, 5), (std::vector<int16_t>{5, 6, 7, 0, 0}));
    EXPECT_FALSE(channels[0].playing);
    // Ending exactly at a buffer's end counts as ended too, so the game hears of it at once.
    channels = {Playing(clip)};
    Mix(channels, 3);
    EXPECT_FALSE(channels[0].playing);
    // A muted one-shot still ends when it would have.
    channels = {Playing(clip, 0)};
    // Volume 0 must silence the samples without holding back the position, or the sound would
    // never be reported as ended.
    Mix(channels, 4);
    EXPECT_FALSE(channels[0].playing);
}

TEST(ChannelMixTest, ALoopWrapsRoundAcrossBuffersAndKeepsPlaying) {
    const std::vector<int16_t> clip{1, 2, 3};
    std::vector<MixerChannel> channels{Playing(clip, MixerChannel::kFullVolume, true)};
    EXPECT_EQ(Mix(channels, 4), (std::vector<int16_t>{1, 2, 3, 1}));
    // The first buffer used 1, 2, 3 and the 1 again, leaving the position at the second sample, so
    // this one begins with 2.
    EXPECT_EQ(Mix(channels, 4), (std::vector<int16_t>{2, 3, 1, 2}));
    EXPECT_TRUE(channels[0].playing);
}

TEST(ChannelMixTest, StoppedOrEmptyChannelsAddNothing) {
    const std::vector<int16_t> clip{9, 9};
    MixerChannel stopped = Playing(clip);
    stopped.playing = false;
    const std::vector<int16_t> nothing;
    // With a length of 0, wrapping back to the start makes no progress, so the mixer has to end
    // this loop rather than look for a sample.
    MixerChannel emptyLoop = Playing(nothing, MixerChannel::kFullVolume, true);
    std::vector<MixerChannel> channels{stopped, emptyLoop};
    // The vector holds copies, so the results are read from channels and not from stopped or
    // emptyLoop.
    EXPECT_EQ(Mix(channels, 3), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_FALSE(channels[1].playing) << "a loop with no samples cannot play";
    EXPECT_EQ(channels[0].position, 0u) << "a stopped channel stays where it is";
}

TEST(ChannelMixTest, BuffersLongerThanTheInnerBlockAreMixedWhole) {
    std::vector<int16_t> clip(1000);
    // Each sample equals its index, so a block that is dropped, repeated or shifted shows as a
    // mismatch.
    for (size_t i = 0; i < clip.size(); ++i) clip[i] = int16_t(i);
    std::vector<MixerChannel> channels{Playing(clip)};
    const std::vector<int16_t> out = Mix(channels, 1000);
    EXPECT_EQ(out, clip);
}

}  // namespace
}  // namespace quorvell
