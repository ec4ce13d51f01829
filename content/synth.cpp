/*
 * Generates tones and shapes them in float buffers, then converts the result to 16-bit samples.
 * AddTone sums partials from an OscillatorBank into a buffer the caller has already sized, so
 * several tones can be layered before Echo, Reverb and Fade rework the whole buffer in place and
 * ToPcm converts it. Filters and banks carry state from one sample to the next and must be run in
 * time order, while Sine, SoftSquare and Adsr::At depend only on their arguments. The one thing
 * shared between calls is a constant sine table.
 */
#include "content/synth.h"

#include <algorithm>
#include <cmath>

namespace quorvell::synth {

namespace {

constexpr int kTableSize = 4096;
constexpr float kNyquistLimit = 0.45f * kSampleRate;

// A sine table with linear interpolation: far cheaper than std::sin, and its error (under
// 1e-6) is far below 16-bit resolution.
const float* SineTable() {
    static const std::vector<float> table = [] {
        // One entry more than the table size, so that Sine can read t[i + 1] at the last index,
        // 4095, without wrapping.
        std::vector<float> t(kTableSize + 1);
        for (int i = 0; i <= kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * 3.141592653589793 * i / kTableSize));
        }
        return t;
    }();
    return table.data();
}

double Fraction(double phase) {
    return phase - std::floor(phase);
}

// A small Schroeder/Moorer room: four feedback combs with a lowpass in each loop, in
// parallel, then two allpasses in series. The six run in one loop, each filter's state a local
// of its own: the combs' feedback paths are independent, so the processor overlaps them.
struct Delay {
    float* line;
    int length;
    int pos = 0;
    float store = 0;
    float Comb(float x, float feedback, float damping) {
        const float y = line[pos];
        // The lowpass sits inside the loop, so each pass round the line loses more treble. It has
        // unity gain at DC, which leaves feedback alone to set how fast low frequencies die; it
        // must stay below 1 for the ringing to fade.
        store = y * (1.0f - damping) + store * damping;
        line[pos] = x + store * feedback;
        if (++pos == length) pos = 0;
        return y;
    }
    float Allpass(float x) {
        const float b = line[pos];
        line[pos] = x + b * 0.5f;
        if (++pos == length) pos = 0;
        return b - x;
    }
};

Buffer Room(const Buffer& in, float feedback, float damping) {
    // Lengths for the half rate the room runs at.
    constexpr int kLengths[6] = {279, 297, 321, 339, 139, 106};
    int total = 0;
    for (int length : kLengths) total += length;
    std::vector<float> lines(total, 0.0f);
    float* at[6];
    // The six delay lines lie end to end in one allocation: the first starts at 0, the second at
    // 279, the third at 576. The vector must not be resized while the Delay structs point into it.
    at[0] = lines.data();
    for (int k = 1; k < 6; ++k) at[k] = at[k - 1] + kLengths[k - 1];
    Delay c0{at[0], kLengths[0]}, c1{at[1], kLengths[1]}, c2{at[2], kLengths[2]},
        c3{at[3], kLengths[3]}, a0{at[4], kLengths[4]}, a1{at[5], kLengths[5]};
    Buffer out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const float x = in[i];
        const float sum = c0.Comb(x, feedback, damping) + c1.Comb(x, feedback, damping) +
                          c2.Comb(x, feedback, damping) + c3.Comb(x, feedback, damping);
        out[i] = a1.Allpass(a0.Allpass(sum));
    }
    return out;
}

}  // namespace

int SampleCount(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

float Sine(double phase) {
    const double x = Fraction(phase) * kTableSize;
    // A tiny negative phase can round to a fraction of exactly 1, giving x = 4096. The index is
    // then held at 4095 and frac becomes 1, which reads the table's last entry.
    const int i = std::min(static_cast<int>(x), kTableSize - 1);
    const float frac = static_cast<float>(x - i);
    const float* t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

float SoftSquare(double phase, float hz, float softness) {
    float sum = 0;
    float weight = 1;
    // Harmonic k has amplitude softness^((k - 1) / 2) / k. At 2000 Hz only 1 and 3 sound, since 5
    // would be 10000 Hz, over the 9922.5 Hz limit. With softness 0 the weight is 0 after the first
    // pass and the loop ends with a pure sine.
    for (int k = 1; k * hz < kNyquistLimit; k += 2) {
        sum += weight / k * Sine(phase * k);
        weight *= softness;
        if (weight < 1e-3f) break;
    }
    return sum;
}

float Adsr::At(float t, float held) const {
    if (t < 0) return 0;
    // The level while the note is held. An attack of 0 never reaches the division, because u is
    // not below 0 here.
    auto before = [this](float u) {
        if (u < attack) return u / attack;
        if (decay <= 0) return sustain;
        return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < held) return before(t);
    if (release <= 0) return 0;
    const float r = 1.0f - (t - held) / release;
    // The release starts from the level reached at held, even in mid-attack, so there is no jump.
    // The fall is quadratic: halfway through, r is 0.5 and a quarter of that level is left.
    return r <= 0 ? 0 : before(held) * r * r;
}

void OnePoleLowpass::SetCutoff(float hz) {
    hz = std::clamp(hz, 1.0f, 0.49f * kSampleRate);
    a_ = 1.0f - std::exp(-2.0f * kPi * hz / kSampleRate);
}

void Svf::SetCutoff(float hz, float q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.49 of it. The state s1_ and s2_ is left alone, which lets a sweep change the cutoff
    // between samples.
    hz = std::clamp(hz, 10.0f, 0.49f * kSampleRate);
    g_ = std::tan(kPi * hz / kSampleRate);
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

bool OscillatorBank::Add(float hz, float amplitude, float fall) {
    // A refused partial takes no slot, so the weights given to Next must count only the partials
    // that were accepted.
    if (hz <= 0 || hz >= kNyquistLimit) return false;
    const double w = 2.0 * 3.141592653589793 * hz / kSampleRate;
    Lanes lanes;
    // Lane l starts at sample l of the partial, and every lane then steps kLanes samples at once.
    // That is why the step below turns by w * 8 and decays by fall^8.
    for (int l = 0; l < kLanes; ++l) {
        const double a = amplitude * std::pow(static_cast<double>(fall), l);
        lanes.re[l] = static_cast<float>(a * std::cos(w * l));
        lanes.im[l] = static_cast<float>(a * std::sin(w * l));
    }
    const double stride = std::pow(static_cast<double>(fall), kLanes);
    lanes.stepRe = static_cast<float>(stride * std::cos(w * kLanes));
    lanes.stepIm = static_cast<float>(stride * std::sin(w * kLanes));
    lanes_.push_back(lanes);
    return true;
}

void OscillatorBank::Next(float* out, const float* weights) {
    float sum[kLanes] = {};
    for (size_t k = 0; k < lanes_.size(); ++k) {
        Lanes& p = lanes_[k];
        const float w = weights ? weights[k] : 1.0f;
        for (int l = 0; l < kLanes; ++l) {
            sum[l] += w * p.im[l];
            // The new real part is kept aside because the imaginary part still needs the old one.
            const float re = p.re[l] * p.stepRe - p.im[l] * p.stepIm;
            p.im[l] = p.re[l] * p.stepIm + p.im[l] * p.stepRe;
            p.re[l] = re;
        }
    }
    for (int l = 0; l < kLanes; ++l) out[l] = sum[l];
}

void OscillatorBank::DropBelow(float quiet) {
    const float limit = quiet * quiet;
    // Lane 0 is the earliest sample of the coming block, so for a decaying partial the other lanes
    // are no louder. Comparing squares avoids a root per partial.
    auto silent = [limit](const Lanes& p) { return p.re[0] * p.re[0] + p.im[0] * p.im[0] < limit; };
    lanes_.erase(std::remove_if(lanes_.begin(), lanes_.end(), silent), lanes_.end());
}

void AddTone(Buffer& out, const Tone& tone, const std::vector<Partial>& partials, bool wrap) {
    constexpr int kLanes = OscillatorBank::kLanes;
    const int size = static_cast<int>(out.size());
    int count = SampleCount(tone.held + tone.release);
    if (size == 0 || count == 0 || tone.hz <= 0) return;
    int first = static_cast<int>(std::lround(tone.start * kSampleRate));
    int skip = 0;  // samples before the buffer's start, when not wrapping
    if (wrap) {
        // The remainder of a negative start is negative, so size is added before the second one:
        // -3 in a buffer of 10 becomes 7.
        first = ((first % size) + size) % size;
    } else {
        // A start of -100 gives skip = 100. Those samples are still computed, to keep oscillators
        // and envelope in step, but not written. A start past the end makes count negative, and
        // the check below returns.
        skip = std::max(0, -first);
        count = std::min(count, size - first);
    }
    if (count <= skip) return;

    OscillatorBank bank, tremolo;
    for (const Partial& p : partials) {
        // The per-sample factor that leaves 1/e of the amplitude after p.decay seconds.
        const float fall = p.decay > 0 ? std::exp(-1.0f / (p.decay * kSampleRate)) : 1.0f;
        bank.Add(tone.hz * p.ratio, tone.gain * p.amp, fall);
    }
    if (bank.empty()) return;
    if (tone.tremoloDepth > 0) tremolo.Add(tone.tremoloHz, 0.5f * tone.tremoloDepth);
    // Tremolo only ever lowers the level: with depth 0.4, base is 0.8 and wobble swings by 0.2, so
    // the gain moves between 0.6 and 1.
    const float base = 1.0f - 0.5f * tone.tremoloDepth;

    // The envelope all partials share: linear attack, quadratic release to 0, tremolo.
    const float perAttack = 1.0f / std::max(1, SampleCount(tone.attack));
    const float held = static_cast<float>(SampleCount(tone.held));
    // Measured from the rounded total length, not from a separately rounded release, so the
    // envelope arrives at 0 exactly where the tone ends.
    const float perRelease = 1.0f / std::max(1.0f, SampleCount(tone.held + tone.release) - held);
    const float quiet = 1e-3f * std::fabs(tone.gain);
    float sound[kLanes], wobble[kLanes] = {}, block[kLanes];
    int pos = first;
    for (int i = 0; i < count; i += kLanes) {
        bank.Next(sound);
        if (!tremolo.empty()) tremolo.Next(wobble);
        for (int l = 0; l < kLanes; ++l) {
            const float n = static_cast<float>(i + l);
            const float attack = std::min(1.0f, n * perAttack);
            const float release = std::max(0.0f, std::min(1.0f, 1.0f - (n - held) * perRelease));
            block[l] = attack * release * release * (base - wobble[l]) * sound[l];
        }
        // Whole blocks that need no skipping, cutting or wrapping take the fast path. The slower
        // one goes sample by sample and advances pos even for skipped samples, so a negative pos
        // has reached 0 by the first write.
        if (i >= skip && i + kLanes <= count && pos + kLanes <= size) {
            for (int l = 0; l < kLanes; ++l) out[pos + l] += block[l];
            pos += kLanes;
            if (pos == size) pos = 0;
        } else {
            for (int l = 0; l < kLanes && i + l < count; ++l) {
                if (i + l >= skip) out[pos] += block[l];
                if (++pos == size) pos = 0;
            }
        }
        // Partials that have died away (-60 dB) are dropped; once all have, the rest is silence.
        if ((i & 511) == 0) {
            bank.DropBelow(quiet);
            if (bank.empty()) break;
        }
    }
}

void Echo(Buffer& buf, float delay, float feedback, float mix) {
    const int d = SampleCount(delay);
    if (d <= 0 || d >= static_cast<int>(buf.size())) return;
    Buffer line(buf.size(), 0.0f);
    // The line holds only repeats and is filled before buf changes, so it reads dry sound. An
    // impulse of 1 with feedback 0.5 and mix 0.3 returns as 0.3, then 0.15.
    for (size_t i = d; i < buf.size(); ++i) line[i] = buf[i - d] + feedback * line[i - d];
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += mix * line[i];
}

void Reverb(Buffer& buf, float wet, float room, float damping, bool loop) {
    // The room runs at half rate (its damped echoes have no top end to lose) and first hears,
    // for a loop, the loop's last 1.5 s (by then an echo has died away), so the loop's start
    // rings on with its end.
    const size_t size = buf.size();
    const size_t lead = loop ? std::min(size, static_cast<size_t>(SampleCount(1.5f))) / 2 : 0;
    Buffer input(lead + (size + 1) / 2);
    // Reads go at most one sample past the end, when size is odd. A loop then gets its first
    // sample, anything else silence.
    auto at = [&](size_t i) { return i < size ? buf[i] : loop ? buf[i - size] : 0.0f; };
    for (size_t j = 0; j < input.size(); ++j) {
        const size_t i = j < lead ? size - 2 * (lead - j) : 2 * (j - lead);
        input[j] = 0.075f * (at(i) + at(i + 1));
    }
    const Buffer ringing = Room(input, room, damping);
    for (size_t i = 0; i < size; ++i) {
        // The output for the lead-in is skipped. Even samples take a room sample directly and odd
        // ones the mean of two neighbours, which brings the result back to full rate.
        const size_t j = lead + i / 2;
        const float x = i % 2 == 0               ? ringing[j]
                        : j + 1 < ringing.size() ? 0.5f * (ringing[j] + ringing[j + 1])
                                                 : ringing[j];
        buf[i] += wet * x;
    }
}

float Loudness(const Buffer& buf) {
    const size_t window = std::min(buf.size(), static_cast<size_t>(SampleCount(0.05f)));
    if (window == 0) return 0;
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
        // A running sum of squares: each sample enters once and leaves a window later, so the cost
        // does not grow with the window. A buffer under 50 ms is measured as one window.
        sum += static_cast<double>(buf[i]) * buf[i];
        if (i >= window) sum -= static_cast<double>(buf[i - window]) * buf[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / window));
}

void Fade(Buffer& buf, float inSeconds, float outSeconds) {
    const int size = static_cast<int>(buf.size());
    // Each ramp is capped at the buffer's length. Where the two overlap, both gains apply.
    const int in = std::min(size, SampleCount(inSeconds));
    const int out = std::min(size, SampleCount(outSeconds));
    for (int i = 0; i < in; ++i) buf[i] *= 0.5f - 0.5f * std::cos(kPi * i / in);
    for (int j = 0; j < out; ++j) buf[size - 1 - j] *= 0.5f - 0.5f * std::cos(kPi * j / out);
}

std::vector<int16_t> ToPcm(const Buffer& buf) {
    std::vector<int16_t> pcm(buf.size());
    for (size_t i = 0; i < buf.size(); ++i) {
        const float v = std::clamp(buf[i], -1.0f, 1.0f) * 32767.0f;
        // The cast cuts towards zero, so half a step is added away from zero first. Full scale
        // becomes 32767.5 and is cut to 32767, which still fits.
        pcm[i] = static_cast<int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
    }
    return pcm;
}

}  // namespace quorvell::synth
