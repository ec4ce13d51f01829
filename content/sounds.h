#pragma once
// The game's sounds, synthesised by our own code (content/synth.h). Each function returns a
// new clip whose samples are made the first time they are asked for, so making every clip at
// start-up costs nothing. All clips are mono 16-bit at 22050 Hz with `length` equal to their
// sample count over the rate, peak at or below 0.9 of full scale, and start and end at silence;
// the ambient music instead loops, its end running straight into its start.

#include <vector>

#include "platform/audio_clip.h"

namespace quorvell::sounds {

constexpr int kComboCount = 56;
constexpr int kPileEndCount = 7;

// "ambient": a gentle café-jazz loop of 8 bars (about 23 s), peaking near -9 dBFS so the
// effects sit above it. loop = true.
AudioClipPtr AmbientMusic();

// One-shot effects.
AudioClipPtr CardMovement();   // "cardMovement": a soft card swish, 0.18 s
AudioClipPtr CountdownTick();  // "countdown": a clock tick, 0.12 s
AudioClipPtr Multiplier();     // "multiplier": a bright rising chime, 0.5 s
AudioClipPtr Unlock();         // "unlock": a lock click and a sparkle, 0.8 s
AudioClipPtr Score();          // "score": a coin blip, 0.35 s
AudioClipPtr Logo();           // "logo": a friendly jingle, 1.2 s

// Numbered sets; an n outside its range is clamped into it (the clip's name tells which).
// PileEnd(n), "pileEnd n" for the n-th pile cleared: fanfares of 1.0 to 1.4 s, each higher and
// grander than the last. Combo(n), "combo n": a 0.35 s marimba note that walks up a major
// pentatonic scale with n over three octaves, then keeps cycling the top octave, brightening.
AudioClipPtr PileEnd(int n);
AudioClipPtr Combo(int n);

// The whole sets in order: entry n - 1 is the clip for n.
std::vector<AudioClipPtr> ComboClips();
std::vector<AudioClipPtr> PileEndClips();

}  // namespace quorvell::sounds
