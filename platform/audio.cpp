/*
 * Keeps each source's playing state and passes every change on to the engine's audio back end. The
 * silent back end stands in for a device by advancing the time of the sources in its list on each
 * Update, and drops those whose clip has ended.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace quorvell {

std::vector<std::string> AudioBackend::TakeStarted() {
    std::vector<std::string> out;
    out.swap(started_);
    return out;
}

AudioSource::~AudioSource() {
    // The back end may hold a pointer to this source, so it must forget it; the check covers an
    // engine that has no audio.
    if (gameObject().engine().hasAudio()) gameObject().engine().audio().Forget(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    engine().audio().VolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    // Playing always starts from the beginning, even after Pause, which keeps the time.
    time_ = 0;
    engine().audio().RecordStart(clip->name);
    engine().audio().Play(*this);
}

void AudioSource::Pause() {
    playing_ = false;
    engine().audio().Pause(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
    engine().audio().Stop(*this);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void SilentAudioBackend::Play(AudioSource& source) {
    // A source listed twice would have its time advanced twice per update.
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end())
        playing_.push_back(&source);
}

void SilentAudioBackend::Pause(AudioSource& source) {
    std::erase(playing_, &source);
}
void SilentAudioBackend::Stop(AudioSource& source) {
    std::erase(playing_, &source);
}
void SilentAudioBackend::Forget(AudioSource& source) {
    std::erase(playing_, &source);
}

void SilentAudioBackend::Update(float deltaTime) {
    for (size_t i = 0; i < playing_.size();) {
        AudioSource* s = playing_[i];
        float t = s->time() + deltaTime;
        float length = s->clip ? s->clip->length : 0;
        if (s->loop && length > 0) {
            // The overshoot carries into the next round: 1.9 s plus 0.3 s in a 2 s clip gives 0.2
            // s.
            t = std::isfinite(t) ? std::fmod(t, length) : 0.f;
            s->SetPlaybackState(true, t);
            ++i;
        } else if (t >= length) {
            s->SetPlaybackState(false, 0);
            // The next source moves into this slot, so the index stays put.
            playing_.erase(playing_.begin() + static_cast<long>(i));
        } else {
            s->SetPlaybackState(true, t);
            ++i;
        }
    }
}

}  // namespace quorvell
