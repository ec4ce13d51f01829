// Dev-only: with QUORVELL_SOUND_PREVIEW set, writes every clip as a WAV file to
// /tmp/sound-preview/ for listening and for `sox file.wav -n stat`.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/sounds.h"

namespace quorvell::sounds {
namespace {

// Writes the lowest `bytes` bytes of `value`, least significant first, which is the order WAV
// fields need whatever the host's own byte order. Put(out, 300, 2) writes 0x2c and then 0x01.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

void WriteWav(const std::string& path, const AudioClip& clip) {
    const std::vector<int16_t>& s = clip.Samples();
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes plus the samples, so 100
    // samples give 36 + 200 = 236.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, clip.sampleRate, 4);
    // Bytes per second, then bytes per frame: one channel of two-byte samples makes both a
    // multiple of 2.
    Put(out, clip.sampleRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    // Negative samples keep their two's-complement bits: -2 is written as fe ff.
    for (int16_t x : s) Put(out, static_cast<uint16_t>(x), 2);
}

TEST(SoundPreview, WritesWavFiles) {
    if (!std::getenv("QUORVELL_SOUND_PREVIEW")) GTEST_SKIP() << "set QUORVELL_SOUND_PREVIEW";
    const std::string dir = "/tmp/sound-preview";
    std::filesystem::create_directories(dir);
    std::vector<AudioClipPtr> clips = {
        AmbientMusic(), CardMovement(), CountdownTick(), Multiplier(), Unlock(), Score(), Logo()};
    for (const AudioClipPtr& c : PileEndClips()) clips.push_back(c);
    for (const AudioClipPtr& c : ComboClips()) clips.push_back(c);
    for (const AudioClipPtr& clip : clips) {
        std::string name = clip->name;
        // A name such as "combo 1" becomes combo_1.wav, which needs no quoting in a shell.
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        WriteWav(dir + "/" + name + ".wav", *clip);
    }
}

}  // namespace
}  // namespace quorvell::sounds
