#pragma once
// Audio: sources that play clips, and the back end that makes them heard.
//
// An AudioSource keeps its own state (clip, volume, loop, playing, time); the back end mirrors
// it. Two back ends: the SDL mixer (platform/sdl/) and the silent one below, which keeps the
// same state without a sound device so tests and the headless host can see what played: a
// source stops playing when its clip's length has passed (unless it loops).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/object.h"

namespace quorvell {

class AudioSource;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Called by the sources; each may be called at any time on the main thread.
    virtual void Play(AudioSource& source) = 0;  // from the start of its clip
    virtual void Pause(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
    virtual void Forget(AudioSource& source) = 0;  // the source is going away
    // The audio phase of a frame: update playing states.
    virtual void Update(float deltaTime) = 0;

    // Names of the clips started since the last call, in order.
    std::vector<std::string> TakeStarted();
    void RecordStart(const std::string& name) { started_.push_back(name); }

  private:
    std::vector<std::string> started_;
};

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void Start() override;

    // For back ends: the state they keep in step with the device.
    void SetPlaybackState(bool playing, float time) { playing_ = playing, time_ = time; }
    int backendChannel = -1;

  private:
    float volume_ = 1;
    bool playing_ = false;
    float time_ = 0;
};

// Plays nothing; keeps each source's state and the record of what started.
class SilentAudioBackend : public AudioBackend {
  public:
    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource&) override {}
    void Forget(AudioSource& source) override;
    void Update(float deltaTime) override;

  private:
    std::vector<AudioSource*> playing_;
};

}  // namespace quorvell
