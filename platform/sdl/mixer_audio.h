#pragma once
// The audio back end that plays through SDL2_mixer.
//
// - Until OpenDevice succeeds (and for good, when there is no sound device) every call goes to
//   a SilentAudioBackend, so the game runs the same without sound. Opening is separate from
//   construction so that the host can open the device after the first frame is on screen;
//   looping sources already playing then move onto the device.
// - One mixer channel per source, allocated as sources first play and reused after a source
//   goes away; the source's volume is the channel's.
// - Play starts the clip from the beginning (looping sources loop), Pause and Stop halt the
//   channel; Update mirrors each playing source's state into AudioSource::SetPlaybackState.
// - The device is opened mono at kFrequency, the game's own clip format, so clips play from
//   their own samples; a clip at another rate is converted once with SDL_AudioCVT and kept.
//   A clip with no samples plays silently for its length.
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
    static constexpr int kFrequency = 22050;

    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Opens the sound device; false, with the reason in `error`, when there is none (the back
    // end then stays silent). Call once.
    bool OpenDevice(std::string& error);
    bool deviceOpen() const { return open_; }

    // AudioBackend.
    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource& source) override;
    void Forget(AudioSource& source) override;
    void Update(float deltaTime) override;

  private:
    struct Chunk {
        AudioClipPtr clip;         // keeps the clip, its samples and its address alive
        std::vector<Uint8> bytes;  // converted samples, when the clip's format is not the device's
        Mix_Chunk chunk{};         // alen 0: nothing to play
    };
    struct Voice {
        int channel = -1;
        bool playing = false;
        float time = 0;
        Mix_Chunk* chunk = nullptr;  // null: a silent clip, timed by its length
    };

    void Start(AudioSource& source);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelFor(AudioSource& source);
    void Halt(Voice& voice);

    SilentAudioBackend silent_;
    std::vector<AudioSource*> silentSources_;  // played while the device was closed
    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::map<AudioSource*, Voice> voices_;
    std::vector<int> freeChannels_;
    int allocated_ = 0;
};

}  // namespace quorvell
