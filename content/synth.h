#pragma once
// A small synthesiser for the game's sounds: oscillators, envelopes, filters, a tone made of
// decaying partials, an echo and a small reverb, and the last step that turns a float mix into
// clean 16-bit samples. Everything works on mono float buffers at kSampleRate and is
// deterministic: the same calls give the same samples on every run.

#include <cstdint>
#include <vector>

namespace quorvell::synth {

constexpr int kSampleRate = 22050;
constexpr float kPi = 3.14159265358979f;
using Buffer = std::vector<float>;

// Time and pitch. NoteHz takes a MIDI note number (69 = A4 = 440 Hz; fractions detune).
int SampleCount(float seconds);
float NoteHz(float midi);

// Oscillators. `phase` counts cycles; only its fractional part matters. SoftSquare is band-
// limited (odd harmonics below the Nyquist limit only); softness 0 is a sine, 1 near-square.
float Sine(double phase);
float SoftSquare(double phase, float hz, float softness);

// Deterministic white noise (xorshift32). The per-sample primitives here and below are inline:
// they sit in the innermost loops.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Uniform() {  // 0 .. 1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 4294967296.0f;
    }
    float Next() { return 2.0f * Uniform() - 1.0f; }  // -1 .. 1

  private:
    uint32_t state_;
};

// Attack-decay-sustain-release envelope. `held` is how long the note is held before its
// release; the level reaches exactly 0 at held + release.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float At(float t, float held) const;
};

// A one-pole lowpass (6 dB per octave), for gentle tone shaping.
class OnePoleLowpass {
  public:
    explicit OnePoleLowpass(float hz) { SetCutoff(hz); }
    void SetCutoff(float hz);
    float Process(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_ = 1, y_ = 0;
};

// A resonant state-variable filter (stable at any cutoff below Nyquist), for swept noise.
class Svf {
  public:
    struct Out {
        float low, band, high;
    };
    Svf(float hz, float q) { SetCutoff(hz, q); }
    void SetCutoff(float hz, float q);
    Out Process(float x) {
        const float v3 = x - s2_;
        const float v1 = a1_ * s1_ + a2_ * v3;
        const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
        s1_ = 2.0f * v1 - s1_;
        s2_ = 2.0f * v2 - s2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

  private:
    float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, s1_ = 0, s2_ = 0;
};

// A bank of steady or decaying sine partials, made eight samples at a time by rotating complex
// numbers: independent lanes the processor runs side by side, far cheaper than computing sines.
// Partials at or above 0.45 of the sample rate are refused so nothing aliases.
class OscillatorBank {
  public:
    static constexpr int kLanes = 8;
    // Adds a partial starting at phase 0; `fall` is its decay per sample (1 = steady). False
    // when refused.
    bool Add(float hz, float amplitude, float fall = 1.0f);
    bool empty() const { return lanes_.empty(); }
    // The next kLanes samples of the sum into out[0..kLanes), partial k (in the order added)
    // weighted by weights[k] when weights are given.
    void Next(float* out, const float* weights = nullptr);
    // Drops the partials whose amplitude has fallen below `quiet`: they are silence from now
    // on. Only for a bank used without weights, since the order of the rest changes.
    void DropBelow(float quiet);

  private:
    struct Lanes {
        float re[kLanes], im[kLanes];
        float stepRe, stepIm;
    };
    std::vector<Lanes> lanes_;
};

// A pitched tone made of partials, each decaying on its own: the building block of the
// marimba, bell, electric-piano and chime voices. Partials too high to sound are left out.
struct Partial {
    float ratio;  // frequency as a multiple of the tone's
    float amp;
    float decay;  // seconds to fall to 1/e; 0 = no decay of its own
};
struct Tone {
    float start = 0;  // seconds
    float hz = 440;
    float gain = 1;
    float held = 0.3f;  // seconds until the release starts
    float attack = 0.004f;
    float release = 0.08f;
    float tremoloHz = 0, tremoloDepth = 0;
};
// Adds the tone into `out`. Samples past the end wrap to the start when `wrap` is set (for a
// loop), else they are dropped.
void AddTone(Buffer& out, const Tone& tone, const std::vector<Partial>& partials,
             bool wrap = false);

// Effects, in place. Echo repeats the sound every `delay` seconds, each repeat `feedback` times
// the last, mixed in at `mix`. Reverb is a small Schroeder room; with `loop` the buffer is
// treated as endlessly repeating, so the tail of its end rings into its start.
void Echo(Buffer& buf, float delay, float feedback, float mix);
void Reverb(Buffer& buf, float wet, float room, float damping, bool loop);

// Mixing and output. SoftClip leaves values up to `knee` alone and bends larger ones smoothly
// towards `ceiling`, never past it. Loudness is the RMS of the loudest 50 ms, a fair guide to
// how loud a short effect sounds. Fade ramps the ends in and out (raised cosine). ToPcm rounds
// to 16-bit, clamping anything beyond full scale.
inline float SoftClip(float x, float knee = 0.6f, float ceiling = 1.0f) {
    const float a = x < 0 ? -x : x;
    if (a <= knee) return x;
    // tanh above the knee (a Pade approximation, exact enough here): slope 1 at the knee, so no
    // corner, flattening out towards the ceiling.
    const float room = ceiling - knee;
    const float u = (a - knee) / room < 3.0f ? (a - knee) / room : 3.0f;
    const float bent = knee + room * u * (27.0f + u * u) / (27.0f + 9.0f * u * u);
    return x < 0 ? -bent : bent;
}
float Loudness(const Buffer& buf);
void Fade(Buffer& buf, float inSeconds, float outSeconds);
std::vector<int16_t> ToPcm(const Buffer& buf);

}  // namespace quorvell::synth
