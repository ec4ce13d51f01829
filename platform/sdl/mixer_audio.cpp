#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvell {

bool MixerAudioBackend::OpenDevice(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The game's clips are mono at 22050 Hz: a device in that format plays them as they are,
    // with no converted copies and a quarter of the mixing.
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 1, 512) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    // Channels are handed out one per source, as sources appear.
    Mix_AllocateChannels(0);
    open_ = true;
    // Music started before the device was there carries on, now heard.
    std::vector<AudioSource*> handOver;
    handOver.swap(silentSources_);
    for (AudioSource* source : handOver) {
        if (!source->isPlaying() || !source->loop) continue;
        silent_.Stop(*source);
        Start(*source);
    }
    for (AudioSource* source : handOver)
        if (source->isPlaying()) silentSources_.push_back(source);
    return true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second->chunk.alen ? &found->second->chunk : nullptr;

    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    const std::vector<int16_t>& samples = clip->Samples();
    const size_t length = samples.size() * sizeof(int16_t);
    const int rate = clip->sampleRate > 0 ? clip->sampleRate : frequency_;
    SDL_AudioCVT cvt;
    const int built = samples.empty() ? -1
                                      : SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format_,
                                                          Uint8(channels_), frequency_);
    Uint8* data = nullptr;
    if (built == 0) {
        // Already the device's format: the mixer reads the clip's own samples.
        data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
        chunk->chunk.alen = Uint32(length);
    } else if (built > 0) {
        chunk->bytes.resize(length * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(chunk->bytes.data(), samples.data(), length);
        cvt.buf = chunk->bytes.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            chunk->bytes.resize(size_t(cvt.len_cvt));
            chunk->bytes.shrink_to_fit();
            data = chunk->bytes.data();
            chunk->chunk.alen = Uint32(chunk->bytes.size());
        }
    }
    chunk->chunk.allocated = 0;
    chunk->chunk.abuf = data;
    chunk->chunk.volume = MIX_MAX_VOLUME;
    Chunk& kept = *chunks_.emplace(clip.get(), std::move(chunk)).first->second;
    return kept.chunk.alen ? &kept.chunk : nullptr;
}

int MixerAudioBackend::ChannelFor(AudioSource& source) {
    Voice& voice = voices_[&source];
    if (voice.channel >= 0) return voice.channel;
    if (!freeChannels_.empty()) {
        voice.channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        voice.channel = allocated_++;
        Mix_AllocateChannels(allocated_);
    }
    source.backendChannel = voice.channel;
    return voice.channel;
}

void MixerAudioBackend::Halt(Voice& voice) {
    if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
    voice.playing = false;
    voice.time = 0;
}

void MixerAudioBackend::Play(AudioSource& source) {
    if (!open_) {
        if (std::find(silentSources_.begin(), silentSources_.end(), &source) ==
            silentSources_.end())
            silentSources_.push_back(&source);
        silent_.Play(source);
        return;
    }
    silent_.Stop(source);
    Start(source);
}

void MixerAudioBackend::Start(AudioSource& source) {
    if (!source.clip) return;
    const int channel = ChannelFor(source);
    Voice& voice = voices_[&source];
    Halt(voice);
    voice.chunk = ChunkFor(source.clip);
    voice.playing = true;
    Mix_Volume(channel, int(std::lround(source.volume() * MIX_MAX_VOLUME)));
    if (voice.chunk) Mix_PlayChannel(channel, voice.chunk, source.loop ? -1 : 0);
}

void MixerAudioBackend::Pause(AudioSource& source) {
    silent_.Pause(source);
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
    it->second.playing = false;
}

void MixerAudioBackend::Stop(AudioSource& source) {
    silent_.Stop(source);
    auto it = voices_.find(&source);
    if (it != voices_.end()) Halt(it->second);
}

void MixerAudioBackend::VolumeChanged(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end() || it->second.channel < 0) return;
    Mix_Volume(it->second.channel, int(std::lround(source.volume() * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Forget(AudioSource& source) {
    silent_.Forget(source);
    std::erase(silentSources_, &source);
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Halt(it->second);
    if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
    voices_.erase(it);
}

void MixerAudioBackend::Update(float deltaTime) {
    silent_.Update(deltaTime);
    for (auto& [source, voice] : voices_) {
        if (!voice.playing) continue;
        const float length = source->clip ? source->clip->length : 0;
        voice.time += deltaTime;
        // The device is the judge of a real clip's end; a silent one ends by its length.
        const bool ended =
            voice.chunk ? !Mix_Playing(voice.channel) : !source->loop && voice.time >= length;
        if (ended) {
            voice.playing = false;
            voice.time = 0;
            source->SetPlaybackState(false, 0);
            continue;
        }
        if (length > 0) {
            if (source->loop)
                voice.time = std::fmod(voice.time, length);
            else
                voice.time = std::min(voice.time, length);
        }
        source->SetPlaybackState(true, voice.time);
    }
}

}  // namespace quorvell
