#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quorvell {

namespace {
// Standard error shut for the life of the object. The sound libraries under SDL print their
// own lines there while they look for a device (ALSA's nine lines on a machine without a
// sound card, before SDL says it found none); the game says what it did once, itself.
class QuietStandardError {
  public:
    QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        // Text already buffered is flushed first, so it still reaches the real standard error.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved as well; without that copy the
        // destructor could not bring standard error back. The descriptor belongs to the whole
        // process, so other threads are muted too.
        if (saved_ >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) close(nothing);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        // Flushed before the descriptor is restored, so that text buffered in the meantime goes to
        // /dev/null and does not show up afterwards.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  private:
    int saved_ = -1;
#endif
};
}  // namespace

bool MixerAudioBackend::OpenDevice(std::string& error) {
    if (device_) return true;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The game's clips are mono at 22050 Hz: mixed in that format, they play from their own
    // samples, and SDL converts the mix to what the hardware takes.
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &MixerAudioBackend::FillStream;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The last argument, 0, allows no change of format: SDL converts behind the callback, which
    // can therefore count on 16-bit mono at kFrequency. The device opens paused, and no sound is
    // asked for until SDL_PauseAudioDevice below.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    // Music started before the device was there carries on, now heard.
    std::vector<AudioSource*> handOver;
    handOver.swap(silentSources_);
    for (AudioSource* source : handOver) {
        // One-shot sounds are not moved over: they run out on the silent back end, which Update
        // keeps advancing after the device opens.
        if (!source->isPlaying() || !source->loop) continue;
        silent_.Stop(*source);
        Start(*source);
    }
    for (AudioSource* source : handOver)
        if (source->isPlaying()) silentSources_.push_back(source);
    return true;
}

MixerAudioBackend::~MixerAudioBackend() {
    // With no device there is nothing to undo, as a failed open has already shut the audio
    // subsystem down.
    if (!device_) return;
    // Closing waits for the callback to finish; the samples it reads go only after that.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::FillStream(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<MixerAudioBackend*>(self);
    // SDL gives the size in bytes: 1024 bytes are 512 samples. SDL holds the device lock during
    // this call, so channels_ cannot be resized in the middle of a mix.
    MixChannels(backend.channels_, reinterpret_cast<int16_t*>(stream),
                size_t(bytes) / sizeof(int16_t));
}

bool MixerAudioBackend::ChannelPlaying(int channel) const {
    DeviceLock lock(device_);
    return channel >= 0 && size_t(channel) < channels_.size() && channels_[size_t(channel)].playing;
}

int MixerAudioBackend::ChannelVolume(int channel) const {
    DeviceLock lock(device_);
    if (channel < 0 || size_t(channel) >= channels_.size()) return 0;
    return channels_[size_t(channel)].volume;
}

int MixerAudioBackend::DeviceVolume(const AudioSource& source) {
    const float volume = std::clamp(source.volume(), 0.f, 1.f);
    return int(std::lround(volume * MixerChannel::kFullVolume));
}

// Chunks are keyed by the clip's address, which stays unique because each chunk holds its clip. An
// empty clip or a failed conversion is stored too, with length 0, so later calls return null at
// once without trying again.
const MixerAudioBackend::Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second->length ? found->second.get() : nullptr;

    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    // Synthesised clips come from the cache when there is one; the chunk then owns them.
    const bool fromCache = clipCache_ && clip->render;
    std::vector<int16_t> cached = fromCache ? clipCache_->Samples(*clip) : std::vector<int16_t>{};
    const std::vector<int16_t>& samples = fromCache ? cached : clip->Samples();
    const int rate = clip->sampleRate > 0 ? clip->sampleRate : kFrequency;
    if (!samples.empty() && rate == kFrequency) {
        // Already the mix's format: played as they are, from the clip or kept by the chunk.
        const std::vector<int16_t>* played = &samples;
        // The move empties `cached`, and `samples` refers to it, so from here on only `played` may
        // be read. The chunk lives on the heap, so `data` stays valid when its unique_ptr moves
        // into the map.
        if (fromCache) played = &(chunk->samples = std::move(cached));
        chunk->data = played->data();
        chunk->length = played->size();
    } else if (!samples.empty()) {
        SDL_AudioCVT cvt;
        const size_t bytes = samples.size() * sizeof(int16_t);
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, AUDIO_S16SYS, 1, kFrequency) > 0) {
            // SDL converts in place, so the buffer must hold the largest intermediate size,
            // len_mult times the input. With a len_mult of 4, 1000 samples get room for 4001; the
            // resize after conversion cuts that down to what len_cvt reports.
            chunk->samples.resize(samples.size() * size_t(std::max(cvt.len_mult, 1)) + 1);
            std::memcpy(chunk->samples.data(), samples.data(), bytes);
            cvt.buf = reinterpret_cast<Uint8*>(chunk->samples.data());
            cvt.len = int(bytes);
            if (SDL_ConvertAudio(&cvt) == 0) {
                chunk->samples.resize(size_t(cvt.len_cvt) / sizeof(int16_t));
                chunk->samples.shrink_to_fit();
                chunk->data = chunk->samples.data();
                chunk->length = chunk->samples.size();
            }
        }
    }
    const Chunk& kept = *chunks_.emplace(clip.get(), std::move(chunk)).first->second;
    return kept.length ? &kept : nullptr;
}

// A source keeps its channel until Forget, through any number of plays and stops. Freed channels
// are used first. Only growing the vector needs the lock, since that may move the array the
// callback is reading.
int MixerAudioBackend::ChannelFor(AudioSource& audioSource) {
    Source& source = sources_[&audioSource];
    if (source.channel >= 0) return source.channel;
    if (!freeChannels_.empty()) {
        source.channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        DeviceLock lock(device_);
        source.channel = int(channels_.size());
        channels_.emplace_back();
    }
    audioSource.backendChannel = source.channel;
    return source.channel;
}

// Silences the channel but leaves it assigned to the source. The time goes back to 0, so no
// position survives a pause.
void MixerAudioBackend::Halt(Source& source) {
    if (source.channel >= 0) {
        DeviceLock lock(device_);
        channels_[size_t(source.channel)].playing = false;
    }
    source.playing = false;
    source.time = 0;
}

void MixerAudioBackend::Play(AudioSource& source) {
    if (!device_) {
        // A source played twice before the device opens is listed once, so OpenDevice does not
        // start it twice.
        if (std::find(silentSources_.begin(), silentSources_.end(), &source) ==
            silentSources_.end())
            silentSources_.push_back(&source);
        silent_.Play(source);
        return;
    }
    // The source may still be running on the silent back end from before the device opened; left
    // there, it would be advanced by both.
    silent_.Stop(source);
    Start(source);
}

void MixerAudioBackend::Start(AudioSource& audioSource) {
    if (!audioSource.clip) return;
    const int channel = ChannelFor(audioSource);
    Source& source = sources_[&audioSource];
    // The chunk is fetched before the lock is taken: rendering or converting a clip can take long,
    // and the callback would have to wait for it.
    source.chunk = ChunkFor(audioSource.clip);
    source.playing = true;
    source.time = 0;
    DeviceLock lock(device_);
    MixerChannel& mixed = channels_[size_t(channel)];
    // The channel is reset and refilled under one lock, so the callback never mixes a half-written
    // one. Without a chunk it stays not playing, and Update times the source by the clip's length.
    mixed = MixerChannel{};
    mixed.volume = DeviceVolume(audioSource);
    if (!source.chunk) return;
    mixed.samples = source.chunk->data;
    mixed.length = source.chunk->length;
    mixed.loop = audioSource.loop;
    mixed.playing = true;
}

void MixerAudioBackend::Pause(AudioSource& source) {
    silent_.Pause(source);
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    Halt(it->second);
}

void MixerAudioBackend::Stop(AudioSource& source) {
    silent_.Stop(source);
    auto it = sources_.find(&source);
    if (it != sources_.end()) Halt(it->second);
}

void MixerAudioBackend::VolumeChanged(AudioSource& source) {
    auto it = sources_.find(&source);
    // A source without a channel needs nothing here, because Start reads the volume afresh.
    if (it == sources_.end() || it->second.channel < 0) return;
    DeviceLock lock(device_);
    channels_[size_t(it->second.channel)].volume = DeviceVolume(source);
}

// Must run before the source is destroyed, since the map and list hold bare pointers that Update
// and OpenDevice follow. The channel is halted before it joins the free list, and its number is
// read before the entry is erased.
void MixerAudioBackend::Forget(AudioSource& source) {
    silent_.Forget(source);
    std::erase(silentSources_, &source);
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    Halt(it->second);
    if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
    sources_.erase(it);
}

void MixerAudioBackend::Update(float deltaTime) {
    silent_.Update(deltaTime);
    for (auto& [audioSource, source] : sources_) {
        if (!source.playing) continue;
        const float length = audioSource->clip ? audioSource->clip->length : 0;
        source.time += deltaTime;
        // The device is the judge of a real clip's end; a silent one ends by its length.
        const bool ended = source.chunk ? !ChannelPlaying(source.channel)
                                        : !audioSource->loop && source.time >= length;
        if (ended) {
            source.playing = false;
            source.time = 0;
            audioSource->SetPlaybackState(false, 0);
            continue;
        }
        // For a 2 s clip, a time of 2.2 s wraps to 0.2 s when looping and is held at 2 s
        // otherwise, while the device finishes. A length of 0 skips this, as fmod by zero gives
        // NaN.
        if (length > 0) {
            if (audioSource->loop)
                source.time = std::fmod(source.time, length);
            else
                source.time = std::min(source.time, length);
        }
        audioSource->SetPlaybackState(true, source.time);
    }
}

}  // namespace quorvell
