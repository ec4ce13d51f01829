/*
 * Plays the game's sounds through sources set in the scene. Most requests end in Play, which
 * checks the "Voice" setting, works out the source's volume from the store and starts it, so a
 * changed setting holds from the next sound on; SetVolumes brings the sources up to date in
 * between. Combo clips take another path, through the ComboAudioPlayer on the same object, and
 * therefore check the setting themselves. Awake has to run before Start, since it decides whether
 * this instance is a duplicate.
 */
#include "presentation/sound_controller.h"

#include <cstdint>
#include <string>

#include "hud/combo_audio_player.h"
#include "platform/engine.h"
#include "presentation/player_options.h"

namespace quorvell {

namespace {
// Bit n set: a combo of n plays the multiplier sound. 28 bits, combos 0 to 27.
constexpr uint32_t kMultiplierSteps =
    (1u << 3) | (1u << 6) | (1u << 10) | (1u << 14) | (1u << 18) | (1u << 22) | (1u << 27);
// One more than the highest step, 27; it also keeps the shift in IsMultiplierStep below the mask's
// 32 bits, past which a shift is undefined.
constexpr int kMultiplierStepBits = 28;
}  // namespace

void SoundController::Awake() {
    duplicate_ = !ClaimSingle(*this);
}

void SoundController::Start() {
    // A duplicate must not start the music a second time.
    if (duplicate_) return;
    Play(backgroundSource);
}

void SoundController::OnDestroy() {
    ReleaseSingle(*this);
}

bool SoundController::SoundSettings() const {
    return engine().settings().GetInt("Voice", 1) == 1;
}

void SoundController::SetSoundSettings(bool on) {
    // Stored before anything plays, because Play reads the setting back and would refuse while it
    // still said off.
    engine().settings().SetInt("Voice", on ? 1 : 0);
    if (on) {
        // Sound that is on already (the volume slider reaching its top, the toggle and the
        // slider both saying so) keeps the music where it is, rather than from the start.
        if (!(backgroundSource && backgroundSource->isPlaying())) Play(backgroundSource);
    } else {
        Stop(backgroundSource);
        Stop(generalAudioSource);
    }
}

float SoundController::VolumeLevel() const {
    return engine().settings().GetFloat("Volume", 1.0f);
}

void SoundController::SetVolumeLevel(float volume) {
    // Has to precede SetVolumes, which reads the level from the store.
    engine().settings().SetFloat("Volume", volume);
    SetVolumes();
}

float SoundController::SourceVolume(const AudioSource* source) const {
    const PlayerOptions options(engine());
    // Music is recognised by being the very source in backgroundSource; null counts as an effect.
    // With "Volume" 0.5 and a music share of 0.4, the music plays at 0.2.
    const bool music = source && source == backgroundSource.get();
    return VolumeLevel() * (music ? options.MusicVolume() : options.EffectsVolume());
}

void SoundController::Play(const Ref<AudioSource>& audioSource) {
    // Checked ahead of the source, so a missing source is logged only while sound is on.
    if (!SoundSettings()) return;
    if (!audioSource) {
        engine().log().Error(DebugName() + ": a sound source is not set");
        return;
    }
    audioSource->SetVolume(SourceVolume(audioSource.get()));
    audioSource->Play();
}

// Does not look at the setting, since SetSoundSettings calls it after storing "off"; an unset
// source is passed over silently.
void SoundController::Stop(const Ref<AudioSource>& audioSource) {
    if (AudioSource* source = audioSource.get()) source->Stop();
}

void SoundController::SetVolumes() {
    for (const Ref<AudioSource>* source :
         {&countdownSorce, &pileEndSource, &backgroundSource, &cardMovementSource,
          &generalAudioSource, &multiplierSource}) {
        if (AudioSource* s = source->get()) s->SetVolume(SourceVolume(s));
    }
}

void SoundController::PlaySound(SoundType sound) {
    if (!generalAudioSource) {
        engine().log().Error(DebugName() + ": the general sound source is not set");
        return;
    }
    switch (sound) {
        case SoundType::Unlock:
            generalAudioSource->clip = unlocClip;
            break;
        case SoundType::Score:
            generalAudioSource->clip = scoreClip;
            break;
        case SoundType::LogoSound:
            generalAudioSource->clip = logoSoundSource;
            break;
        default:
            // Multiplier has its own source; anything else is not a sound of this table.
            engine().log().Error(DebugName() + ": PlaySound of sound type " +
                                 std::to_string(static_cast<int>(sound)));
            // Leaving here keeps Play from repeating whichever clip the source still holds.
            return;
    }
    Play(generalAudioSource);
}

void SoundController::PauseAmbient() {
    Stop(backgroundSource);
}
void SoundController::ResumeAmbient() {
    Play(backgroundSource);
}
void SoundController::PlayCardMovementSound() {
    Play(cardMovementSource);
}
void SoundController::PlayTimerSound() {
    Play(countdownSorce);
}
void SoundController::StopTimerSound() {
    Stop(countdownSorce);
}

bool SoundController::IsMultiplierStep(int combo) {
    // The range test comes first because shifting by a negative count is undefined. Combo 6 moves
    // bit 6 to the lowest place and gives true; combo 7 gives false.
    return combo >= 0 && combo < kMultiplierStepBits && ((kMultiplierSteps >> combo) & 1u) != 0;
}

void SoundController::PlayComboSound(int combo) {
    if (SoundSettings()) {
        // An index outside the list is a scene fault; the multiplier sound still plays.
        if (combo < 1 || static_cast<size_t>(combo) > comboSources.size()) {
            engine().log().Error(DebugName() + ": no combo clip for combo " +
                                 std::to_string(combo));
        } else if (auto* player = gameObject().GetComponent<ComboAudioPlayer>()) {
            player->PlaySound(comboSources[static_cast<size_t>(combo - 1)],
                              PlayerOptions(engine()).EffectsVolume());
        } else {
            engine().log().Error(DebugName() + ": no combo audio player on this object");
        }
    }
    // Stands outside the setting check because Play makes its own.
    if (IsMultiplierStep(combo)) Play(multiplierSource);
}

void SoundController::PlayPileEndSound(int endedPiles) {
    if (!pileEndSource) {
        engine().log().Error(DebugName() + ": the pile-end source is not set");
        return;
    }
    // The test for less than 1 comes before the cast, which would turn a negative count into a
    // huge one. Pile 1 takes entry 0; with seven clips, pile 8 is logged and nothing plays.
    if (endedPiles < 1 || static_cast<size_t>(endedPiles) > pileEndClips.size()) {
        engine().log().Error(DebugName() + ": no pile-end clip for pile " +
                             std::to_string(endedPiles));
        return;
    }
    pileEndSource->clip = pileEndClips[static_cast<size_t>(endedPiles - 1)];
    Play(pileEndSource);
}

}  // namespace quorvell
