#pragma once
// An audio clip: a name, a length and, when it has sound, its samples (mono, 16-bit, at
// sampleRate). Samples may be made lazily by `render` the first time they are asked for, so
// that synthesised sound costs nothing at start-up. Silent clips of a set length serve the
// headless host and tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvell {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    int sampleRate = 22050;
    bool loop = false;                                  // a clip meant to loop (the ambient music)
    std::function<void(std::vector<int16_t>&)> render;  // fills the samples; empty = silent

    // The samples, rendered on first use. Empty for a silent clip.
    const std::vector<int16_t>& Samples() const {
        if (!rendered_) {
            rendered_ = true;
            if (render) render(samples_);
        }
        return samples_;
    }

  private:
    mutable bool rendered_ = false;
    mutable std::vector<int16_t> samples_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeSilentClip(const std::string& name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

}  // namespace quorvell
