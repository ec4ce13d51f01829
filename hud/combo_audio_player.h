#pragma once
// A small pool of audio sources on the sound controller's object through which the combo
// sounds play, so that quick combos overlap instead of cutting each other off. The pool grows
// to the most sounds ever heard at once and never shrinks. Its sources keep a new source's
// full volume: the volume setting reaches only the controller's fixed sources.

#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace quorvell {

class ComboAudioPlayer : public Component {
  public:
    std::vector<Ref<AudioSource>> sources;

    // Plays the clip on the first source that is not playing, adding one when all are busy.
    void PlaySound(const AudioClipPtr& sound);
};

}  // namespace quorvell
