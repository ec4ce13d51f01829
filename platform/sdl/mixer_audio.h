#pragma once
// The audio back end that plays through SDL2_mixer.
//
// - One mixer channel per source, allocated as sources first play and reused after a source
//   goes away; the source's volume is the channel's.
// - Play starts the clip from the beginning (looping sources loop), Pause and Stop halt the
//   channel; Update mirrors each playing source's state into AudioSource::SetPlaybackState.
// - A clip's samples (mono int16 at its own rate) are converted once to the device's format
//   with SDL_AudioCVT and kept per clip. A clip with no samples plays silently for its length.
// Open returns null when there is no sound device; the caller goes on with the silent back end.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio.h"

namespace quorvell {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the sound device; null, with the reason in `error`, when there is none.
    static std::shared_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // AudioBackend.
    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource& source) override;
    void Forget(AudioSource& source) override;
    void Update(float deltaTime) override;

    // The device's format, as opened.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

private:
    MixerAudioBackend(int frequency, Uint16 format, int channels);

    struct Chunk {
        AudioClipPtr clip;  // keeps the clip (and its address) alive
        std::vector<Uint8> bytes;
        Mix_Chunk chunk{};
    };
    struct Voice {
        int channel = -1;
        bool playing = false;
        float time = 0;
        Mix_Chunk* chunk = nullptr;  // null: a silent clip, timed by its length
    };

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelFor(AudioSource& source);
    void Halt(Voice& voice);

    int frequency_;
    Uint16 format_;
    int channels_;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::map<AudioSource*, Voice> voices_;
    std::vector<int> freeChannels_;
    int allocated_ = 0;
};

}  // namespace quorvell
