#pragma once
// The sound controller: plays every sound of the game through a fixed set of sources set up
// in the scene, gated by the stored "Voice" setting and at the stored "Volume". Nothing is
// cached: every play reads the settings from the store. Combo clips go through the combo
// audio player on the same object, so that quick combos overlap.
//
// The player's music and effects volumes (PlayerOptions) are shares of "Volume": the music
// source starts at Volume x MusicVolume, every other fixed source at Volume x EffectsVolume.
// The combo sources, which "Volume" never reaches, play at EffectsVolume.
//
// One per running game, reached through instance(); a later one destroys its own object.

#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/single_instance.h"
namespace quorvell {

// The sounds other components ask for by kind.
enum class SoundType : int { Multiplier = 0, Unlock = 1, Score = 2, LogoSound = 3 };

class SoundController : public Component, public SingleInstance<SoundController> {
  public:
    // Set in the scene.
    Ref<AudioSource> multiplierSource;
    Ref<AudioSource> generalAudioSource;  // given the unlock, score or logo clip before it plays
    Ref<AudioSource> cardMovementSource;
    Ref<AudioSource> backgroundSource;  // the ambient music
    Ref<AudioSource> pileEndSource;
    Ref<AudioSource> countdownSorce;
    AudioClipPtr unlocClip;
    AudioClipPtr scoreClip;
    AudioClipPtr logoSoundSource;
    std::vector<AudioClipPtr> comboSources;  // entry n - 1: the clip for a combo of n
    std::vector<AudioClipPtr> pileEndClips;  // entry n - 1: the n-th pile cleared in a hand

    // Sound on exactly when the stored "Voice" is 1. Switching it on starts the music (music
    // that plays already goes on); switching it off stops the music and the general source.
    bool SoundSettings() const;
    void SetSoundSettings(bool on);
    // The stored "Volume"; writing it applies it at once to the six fixed sources.
    float VolumeLevel() const;
    void SetVolumeLevel(float volume);
    // The volume a fixed source plays at: VolumeLevel times the music's or the effects' share.
    float SourceVolume(const AudioSource* source) const;

    // Plays a source from its start at the stored volume, when sound is on. A missing
    // source is a scene fault: logged, nothing plays.
    void Play(const Ref<AudioSource>& audioSource);
    void Stop(const Ref<AudioSource>& audioSource);
    // Gives every fixed source its volume now (also after the player's shares change).
    void SetVolumes();

    // The named sounds.
    void PlaySound(SoundType sound);
    void PauseAmbient();
    void ResumeAmbient();
    void PlayCardMovementSound();
    void PlayTimerSound();
    void StopTimerSound();
    // Combo clip combo - 1 through the combo audio player; the multiplier sound at the
    // combos where the meter shows a star.
    void PlayComboSound(int combo);
    void PlayPileEndSound(int endedPiles);

    // Whether a combo is one of the multiplier steps (3, 6, 10, 14, 18, 22, 27).
    static bool IsMultiplierStep(int combo);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool duplicate_ = false;
};

}  // namespace quorvell
