#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvell {

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::shared_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {
    // Channels are handed out one per source, as sources appear.
    Mix_AllocateChannels(0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second->bytes.empty() ? nullptr : &found->second->chunk;

    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    const std::vector<int16_t>& samples = clip->Samples();
    SDL_AudioCVT cvt;
    const int rate = clip->sampleRate > 0 ? clip->sampleRate : frequency_;
    if (!samples.empty() &&
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format_, Uint8(channels_), frequency_) >= 0) {
        const size_t length = samples.size() * sizeof(int16_t);
        chunk->bytes.resize(length * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(chunk->bytes.data(), samples.data(), length);
        cvt.buf = chunk->bytes.data();
        cvt.len = int(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            chunk->bytes.resize(cvt.needed ? size_t(cvt.len_cvt) : length);
        } else {
            chunk->bytes.clear();
        }
    }
    chunk->chunk.allocated = 0;
    chunk->chunk.abuf = chunk->bytes.data();
    chunk->chunk.alen = Uint32(chunk->bytes.size());
    chunk->chunk.volume = MIX_MAX_VOLUME;
    Chunk& kept = *chunks_.emplace(clip.get(), std::move(chunk)).first->second;
    return kept.bytes.empty() ? nullptr : &kept.chunk;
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
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
    it->second.playing = false;
}

void MixerAudioBackend::Stop(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it != voices_.end()) Halt(it->second);
}

void MixerAudioBackend::VolumeChanged(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end() || it->second.channel < 0) return;
    Mix_Volume(it->second.channel, int(std::lround(source.volume() * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Forget(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Halt(it->second);
    if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
    voices_.erase(it);
}

void MixerAudioBackend::Update(float deltaTime) {
    for (auto& [source, voice] : voices_) {
        if (!voice.playing) continue;
        const float length = source->clip ? source->clip->length : 0;
        voice.time += deltaTime;
        // The device is the judge of a real clip's end; a silent one ends by its length.
        const bool ended = voice.chunk ? !Mix_Playing(voice.channel)
                                       : !source->loop && voice.time >= length;
        if (ended) {
            voice.playing = false;
            voice.time = 0;
            source->SetPlaybackState(false, 0);
            continue;
        }
        if (length > 0) {
            if (source->loop) voice.time = std::fmod(voice.time, length);
            else voice.time = std::min(voice.time, length);
        }
        source->SetPlaybackState(true, voice.time);
    }
}

}  // namespace quorvell
