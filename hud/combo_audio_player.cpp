/*
 * Hands a clip to the first idle entry in sources, or to a new one kept for later calls; a null
 * entry is passed over like a busy one.
 */
#include "hud/combo_audio_player.h"

namespace quorvell {

void ComboAudioPlayer::PlaySound(const AudioClipPtr& sound, float volume) {
    AudioSource* free = nullptr;
    for (auto& source : sources) {
        if (source && !source->isPlaying()) {
            free = source.get();
            break;
        }
    }
    if (!free) {
        free = &gameObject().AddComponent<AudioSource>();
        free->loop = false;
        free->playOnAwake = false;
        sources.emplace_back(free);
    }
    free->clip = sound;
    free->SetVolume(volume);
    free->Play();
}

}  // namespace quorvell
