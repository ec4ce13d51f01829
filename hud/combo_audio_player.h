#pragma once
// A small pool of audio sources on the sound controller's object through which the combo
// sounds play, so that quick combos overlap instead of cutting each other off. The pool grows
// to the most sounds ever heard at once and never shrinks. The volume setting reaches only the
// controller's fixed sources; these play at the volume they are given (the effects' share).

#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace quorvell {

class ComboAudioPlayer : public Component {
  public:
    std::vector<Ref<AudioSource>> sources;

    // Plays the clip on the first source that is not playing, adding one when all are busy.
    void PlaySound(const AudioClipPtr& sound, float volume = 1);
};

}  // namespace quorvell
