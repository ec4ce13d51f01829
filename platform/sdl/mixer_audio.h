#pragma once
// The audio back end that plays through an SDL sound device, with a small mixer of our own
// (channel_mix.h): the game plays only short clips it synthesises itself.
//
// - Until OpenDevice succeeds (and for good, when there is no sound device) every call goes to
//   a SilentAudioBackend, so the game runs the same without sound. Opening is separate from
//   construction so that the host can open the device after the first frame is on screen;
//   looping sources already playing then move onto the device. What the sound libraries
//   print on standard error while the device is looked for is left out: the caller says
//   what came of it.
// - One channel (a MixerChannel) per source, allocated as sources first play and reused
//   after a source goes away; the source's volume is the channel's.
// - Play starts the clip from the beginning (looping sources loop), Pause and Stop halt the
//   channel; Update mirrors each playing source's state into AudioSource::SetPlaybackState.
// - The device is asked for mono at kFrequency, the game's own clip format, and SDL converts
//   to whatever the hardware takes; a clip at another rate is converted once with
//   SDL_AudioCVT and kept. A clip with no samples plays silently for its length.
// Main thread only; the device's callback runs on SDL's audio thread, under its lock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/audio.h"
#include "platform/clip_cache.h"
#include "platform/sdl/channel_mix.h"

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
    bool deviceOpen() const { return device_ != 0; }

    // Where synthesised clips are kept between runs; without one they are made every run.
    void UseClipCache(std::shared_ptr<const ClipCache> cache) { clipCache_ = std::move(cache); }

    // What a channel is doing on the device now: whether it is heard, and at what volume
    // (0 to MixerChannel::kFullVolume).
    bool ChannelPlaying(int channel) const;
    int ChannelVolume(int channel) const;

    // AudioBackend.
    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource& source) override;
    void Forget(AudioSource& source) override;
    void Update(float deltaTime) override;

  private:
    // A clip's samples in the device's format.
    struct Chunk {
        AudioClipPtr clip;             // keeps the clip, its samples and its address alive
        std::vector<int16_t> samples;  // converted, when the clip's rate is not the device's
        const int16_t* data = nullptr;
        size_t length = 0;  // 0: nothing to play
    };
    struct Source {
        int channel = -1;
        bool playing = false;
        float time = 0;
        const Chunk* chunk = nullptr;  // null: a silent clip, timed by its length
    };
    // Holds the device's lock for as long as it lives.
    class DeviceLock {
      public:
        explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
            if (device_) SDL_LockAudioDevice(device_);
        }
        ~DeviceLock() {
            if (device_) SDL_UnlockAudioDevice(device_);
        }
        DeviceLock(const DeviceLock&) = delete;
        DeviceLock& operator=(const DeviceLock&) = delete;

      private:
        SDL_AudioDeviceID device_;
    };

    static void FillStream(void* self, Uint8* stream, int bytes);
    void Start(AudioSource& source);
    const Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelFor(AudioSource& source);
    void Halt(Source& source);
    static int DeviceVolume(const AudioSource& source);

    SilentAudioBackend silent_;
    std::shared_ptr<const ClipCache> clipCache_;
    std::vector<AudioSource*> silentSources_;  // played while the device was closed
    SDL_AudioDeviceID device_ = 0;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::map<AudioSource*, Source> sources_;
    std::vector<MixerChannel> channels_;  // read by the device's callback: changed under its lock
    std::vector<int> freeChannels_;
};

}  // namespace quorvell
