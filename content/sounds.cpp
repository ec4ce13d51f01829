#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/synth.h"

namespace quorvell::sounds {

namespace {

using synth::Buffer;
using synth::kSampleRate;
using synth::NoteHz;
using synth::Partial;
using synth::Tone;

// How a clip's float mix becomes samples. A one-shot is brought to a loudness (dBFS, see
// synth::Loudness) so effects sound evenly loud, its rare louder peaks rounded off below 0.9 of
// full scale, and faded at both ends. The loop is brought to a peak (dBFS) instead, after its
// percussion peaks are rounded off a little, and keeps its seam as it is.
struct Master {
    float levelDb;
    bool loop = false;
};

constexpr float kCeiling = 0.88f;

float FromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

std::vector<int16_t> Finish(Buffer& buf, const Master& master) {
    if (master.loop) {
        // Scaled so the loudest sample meets the clipper at kDrive; the clipper is monotonic, so
        // that sample then comes out at SoftClip(kDrive), which is brought to the level.
        constexpr float kDrive = 1.3f;
        float loudest = 0;
        for (float x : buf) loudest = std::max(loudest, std::fabs(x));
        if (loudest <= 0) return synth::ToPcm(buf);
        const float in = kDrive / loudest, out = FromDb(master.levelDb) / synth::SoftClip(kDrive);
        for (float& x : buf) x = out * synth::SoftClip(in * x);
        return synth::ToPcm(buf);
    }
    const float loudness = synth::Loudness(buf);
    const float scale = loudness > 0 ? FromDb(master.levelDb) / loudness : 0.0f;
    for (float& x : buf) x = synth::SoftClip(x * scale, 0.6f, kCeiling);
    // The fade-out is long enough to round off any tail still ringing at the end.
    synth::Fade(buf, 0.002f, std::min(0.06f, 0.12f * buf.size() / kSampleRate));
    return synth::ToPcm(buf);
}

AudioClipPtr MakeClip(const std::string& name, float seconds, Master master,
                      std::function<void(Buffer&)> synthesise) {
    auto clip = std::make_shared<AudioClip>();
    const int count = synth::SampleCount(seconds);
    clip->name = name;
    clip->sampleRate = kSampleRate;
    clip->length = static_cast<float>(count) / kSampleRate;
    clip->loop = master.loop;
    clip->render = [count, master, synthesise](std::vector<int16_t>& out) {
        Buffer buf(count, 0.0f);
        synthesise(buf);
        out = Finish(buf, master);
    };
    return clip;
}

// Adds a run of samples from `start` on, wrapping round the buffer (loops) or dropping what
// falls outside it.
class Writer {
  public:
    Writer(Buffer& buf, int start, bool wrap)
        : buf_(buf), size_(static_cast<int>(buf.size())), wrap_(wrap) {
        pos_ = wrap && size_ > 0 ? ((start % size_) + size_) % size_ : start;
    }
    void Add(float v) {
        if (pos_ >= 0 && pos_ < size_) buf_[pos_] += v;
        if (++pos_ == size_ && wrap_) pos_ = 0;
    }

  private:
    Buffer& buf_;
    int size_, pos_;
    bool wrap_;
};

// Voices: partial recipes for AddTone.
const std::vector<Partial> kMarimba = {
    {1.0f, 1.0f, 0.22f}, {3.99f, 0.30f, 0.05f}, {9.9f, 0.06f, 0.012f}};
const std::vector<Partial> kVibes = {
    {1.0f, 1.0f, 1.3f}, {3.98f, 0.20f, 0.16f}, {9.8f, 0.04f, 0.025f}};
const std::vector<Partial> kElectricPiano = {
    {1.0f, 1.0f, 1.8f}, {2.0f, 0.26f, 0.55f}, {3.0f, 0.06f, 0.25f}, {7.02f, 0.035f, 0.04f}};
const std::vector<Partial> kBass = {
    {1.0f, 1.0f, 0.9f}, {2.0f, 0.45f, 0.4f}, {3.0f, 0.16f, 0.2f}, {4.0f, 0.05f, 0.1f}};
const std::vector<Partial> kChime = {
    {1.0f, 1.0f, 0.22f}, {2.0f, 0.35f, 0.15f}, {3.01f, 0.14f, 0.08f}, {4.1f, 0.09f, 0.05f}};
const std::vector<Partial> kBell = {
    {1.0f, 1.0f, 0.35f}, {2.76f, 0.3f, 0.12f}, {5.4f, 0.12f, 0.05f}};

Tone HzTone(float start, float hz, float gain, float held, float release) {
    Tone t;
    t.start = start;
    t.hz = hz;
    t.gain = gain;
    t.held = held;
    t.release = release;
    return t;
}

Tone Note(float start, float midi, float gain, float held, float release) {
    return HzTone(start, NoteHz(midi), gain, held, release);
}

// Gain for sample i of a hit `count` long: a ramp over the first `attack` samples and a
// taper over the last quarter, so the hit starts and stops without a click.
float Edges(int i, int count, int attack) {
    const float in = i < attack ? static_cast<float>(i) / attack : 1.0f;
    const int tail = count / 4;
    const float out = i > count - tail ? static_cast<float>(count - i) / tail : 1.0f;
    return in * out;
}

// A short noise burst through a resonant filter: clicks, brush slaps, cymbal ticks.
void AddNoiseHit(Buffer& buf, float start, float gain, float hz, float q, float decay,
                 float highMix, synth::Noise& noise, bool wrap) {
    synth::Svf filter(hz, q);
    Writer out(buf, static_cast<int>(std::lround(start * kSampleRate)), wrap);
    const int count = synth::SampleCount(decay * 7.0f);
    const int attack = synth::SampleCount(0.0015f) + 1;
    const float fall = std::exp(-1.0f / (decay * kSampleRate));
    float env = gain;
    for (int i = 0; i < count; ++i, env *= fall) {
        const synth::Svf::Out o = filter.Process(noise.Next());
        out.Add(env * Edges(i, count, attack) * (o.band + highMix * o.high));
    }
}

// A soft kick: a sine gliding down to its pitch.
void AddKick(Buffer& buf, float start, float gain, bool wrap) {
    Writer out(buf, static_cast<int>(std::lround(start * kSampleRate)), wrap);
    const int count = synth::SampleCount(0.5f);
    const int attack = synth::SampleCount(0.003f);
    const float glideFall = std::exp(-1.0f / (0.03f * kSampleRate));
    const float fall = std::exp(-1.0f / (0.11f * kSampleRate));
    float glide = 55.0f, env = gain;
    double phase = 0;
    for (int i = 0; i < count; ++i, glide *= glideFall, env *= fall) {
        phase += (52.0f + glide) / kSampleRate;
        out.Add(env * Edges(i, count, attack) * synth::Sine(phase));
    }
}

// A brass note from its harmonics, brighter while it swells.
void AddBrass(Buffer& buf, float start, float held, float midi, float gain) {
    constexpr int kLanes = synth::OscillatorBank::kLanes;
    constexpr int kMaxHarmonics = 10;
    const float hz = NoteHz(midi);
    const float release = 0.14f;
    const synth::Adsr adsr{0.03f, 0.18f, 0.78f, release};
    synth::OscillatorBank bank;
    int harmonics = 0;
    while (harmonics < kMaxHarmonics && bank.Add(hz * (harmonics + 1), 1.0f / (harmonics + 1))) {
        ++harmonics;
    }
    Writer out(buf, synth::SampleCount(start), false);
    const int count = synth::SampleCount(held + release);
    float weights[kMaxHarmonics], sound[kLanes];
    float env = 0;
    for (int i = 0; i < count; i += kLanes) {
        // The envelope moves in straight lines between blocks of kLanes samples.
        const float next = adsr.At(static_cast<float>(i + kLanes) / kSampleRate, held);
        const float brightness = 0.28f + 0.42f * env;
        float w = 1;
        for (int k = 0; k < harmonics; ++k, w *= brightness) weights[k] = w;
        bank.Next(sound, weights);
        for (int l = 0; l < kLanes && i + l < count; ++l) {
            out.Add(gain * (env + (next - env) * l / kLanes) * sound[l]);
        }
        env = next;
    }
}

// Filtered noise rising and fading: a cymbal swell.
void AddShimmer(Buffer& buf, float start, float gain, float rise, float decay,
                synth::Noise& noise) {
    synth::Svf filter(6500.0f, 0.8f);
    const int first = synth::SampleCount(start);
    const int size = static_cast<int>(buf.size());
    for (int i = 0; first + i < size; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float env = t < rise ? t / rise : std::exp(-(t - rise) / decay);
        const synth::Svf::Out o = filter.Process(noise.Next());
        buf[first + i] += gain * env * (o.band + 0.5f * o.high);
    }
}

// ---- The ambient music -------------------------------------------------------------------

constexpr float kBeat = 60.0f / 84.0f;  // seconds; 84 bpm gives a whole number of samples
constexpr int kBarCount = 8;
constexpr float kSwing = 0.64f;  // where the off-beat eighth falls within its beat

// Seconds from the loop's start to eighth `eighth` of bar `bar`, swung.
float At(int bar, float eighth) {
    const float beat = std::floor(eighth / 2.0f);
    const float within = eighth - 2.0f * beat;
    const float swung = within < 1.0f ? within * kSwing : kSwing + (within - 1.0f) * (1 - kSwing);
    return (bar * 4.0f + beat + swung) * kBeat;
}

struct Harmony {
    int bass;                  // root, MIDI
    std::array<int, 4> chord;  // rootless voicing around middle C
};
// Cmaj9 Am9 Dm9 G13 | Em7 A7(9) Dm9 G13
constexpr std::array<Harmony, kBarCount> kHarmony = {{
    {36, {52, 55, 59, 62}},
    {33, {55, 59, 60, 64}},
    {38, {53, 57, 60, 64}},
    {43, {53, 57, 59, 64}},
    {40, {55, 59, 62, 64}},
    {45, {55, 59, 61, 64}},
    {38, {53, 57, 60, 64}},
    {43, {53, 57, 59, 64}},
}};

struct MelodyNote {
    int bar;
    float eighth, eighths;
    int midi;
};
constexpr MelodyNote kMelody[] = {
    {0, 1, 1, 67}, {0, 2, 1, 71}, {0, 3, 1, 74}, {0, 4, 6, 76}, {1, 4, 1, 74}, {1, 5, 2, 72},
    {1, 7, 1, 71}, {2, 0, 3, 69}, {2, 3, 1, 72}, {2, 4, 2, 76}, {2, 6, 1, 74}, {2, 7, 1, 72},
    {3, 0, 5, 71}, {3, 7, 1, 67}, {4, 0, 1, 71}, {4, 1, 1, 74}, {4, 2, 2, 76}, {4, 4, 3, 79},
    {4, 7, 1, 76}, {5, 0, 3, 73}, {5, 3, 1, 76}, {5, 4, 1, 79}, {5, 5, 3, 76}, {6, 0, 2, 77},
    {6, 2, 1, 76}, {6, 3, 1, 74}, {6, 4, 2, 72}, {6, 6, 2, 69}, {7, 0, 1, 71}, {7, 1, 1, 69},
    {7, 2, 5, 67},
};

float EighthSeconds(float eighths) {
    return eighths * kBeat / 2.0f;
}

void AddChords(Buffer& buf, synth::Noise& rng) {
    for (int bar = 0; bar < kBarCount; ++bar) {
        // Comping: a long chord on the one and a lighter push on the "and" of three (even
        // bars) or of two (odd bars). Each chord is let go just before the next is played, so
        // the same notes never sound twice at once.
        const float push = bar % 2 == 0 ? 5.0f : 3.0f;
        const float hits[2][3] = {{0, push, 0.17f}, {push, 8, 0.11f}};
        for (const auto& hit : hits) {
            const float start = At(bar, hit[0]) + 0.006f * rng.Next();
            const float held = At(bar, hit[1]) - At(bar, hit[0]) - 0.08f;
            for (int v = 0; v < 4; ++v) {
                Tone t = Note(start + 0.012f * v, kHarmony[bar].chord[v],
                              hit[2] * (0.9f + 0.2f * rng.Uniform()), held, 0.15f);
                t.attack = 0.006f;
                t.tremoloHz = 4.2f;
                t.tremoloDepth = 0.12f;
                synth::AddTone(buf, t, kElectricPiano, true);
            }
        }
    }
}

void AddBassLine(Buffer& buf) {
    for (int bar = 0; bar < kBarCount; ++bar) {
        const int root = kHarmony[bar].bass;
        const int next = kHarmony[(bar + 1) % kBarCount].bass;
        const int approach = bar % 2 == 0 ? next + 1 : next - 1;
        const float notes[3][4] = {{0, 3.0f, static_cast<float>(root), 0.42f},
                                   {4, 2.5f, static_cast<float>(root + 7), 0.34f},
                                   {7, 0.8f, static_cast<float>(approach), 0.24f}};
        for (const auto& n : notes) {
            Tone t = Note(At(bar, n[0]), n[2], n[3], EighthSeconds(n[1]), 0.08f);
            t.attack = 0.008f;
            synth::AddTone(buf, t, kBass, true);
        }
    }
}

void AddMelody(Buffer& buf, synth::Noise& rng) {
    for (const MelodyNote& m : kMelody) {
        Tone t = Note(At(m.bar, m.eighth) + 0.008f * rng.Next(), m.midi,
                      0.26f * (0.85f + 0.3f * rng.Uniform()), EighthSeconds(m.eighths), 0.35f);
        t.attack = 0.003f;
        t.tremoloHz = 5.0f;
        t.tremoloDepth = 0.2f;
        synth::AddTone(buf, t, kVibes, true);
    }
}

// Brushes: a swish stirring through each half bar, a slap on two and four, a soft ride
// pattern, and a quiet kick under the one and the swung "and" of three. Like a sampled drum
// loop, two bars are played and then repeated.
void AddDrums(Buffer& buf, synth::Noise& rng) {
    constexpr int kPatternBars = 2;
    const int size = static_cast<int>(buf.size());
    const int patternSize = size / (kBarCount / kPatternBars);
    Buffer pattern(patternSize, 0.0f);
    synth::Noise noise(7);
    const int half = patternSize / (2 * kPatternBars);
    synth::Svf swish(3000.0f, 0.6f);
    for (int i = 0; i < patternSize; ++i) {
        const float s = synth::Sine(0.5 * (i % half) / half);
        pattern[i] += 0.018f * s * s * swish.Process(noise.Next()).band;
    }
    constexpr float kRide[][2] = {{0, 0.8f}, {2, 1.0f}, {3, 0.6f}, {4, 0.8f}, {6, 1.0f}, {7, 0.6f}};
    for (int bar = 0; bar < kPatternBars; ++bar) {
        for (float slap : {2.0f, 6.0f}) {
            AddNoiseHit(pattern, At(bar, slap) + 0.004f * rng.Next(),
                        0.10f * (0.85f + 0.3f * rng.Uniform()), 2200.0f, 0.7f, 0.05f, 0.3f, noise,
                        true);
        }
        for (const auto& r : kRide) {
            AddNoiseHit(pattern, At(bar, r[0]) + 0.003f * rng.Next(), 0.035f * r[1], 7000.0f, 1.2f,
                        0.045f, 0.4f, noise, true);
        }
        AddKick(pattern, At(bar, 0), 0.30f, true);
        AddKick(pattern, At(bar, 5), 0.17f, true);
    }
    // Brushes are soft: their top end is rounded off (twice round the loop, so the seam matches).
    synth::OnePoleLowpass low(6500.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (float& x : pattern) x = low.Process(x);
    }
    for (int start = 0; start + patternSize <= size; start += patternSize) {
        for (int i = 0; i < patternSize; ++i) buf[start + i] += pattern[i];
    }
}

// The loop's first sample is where playback starts from silence, and the tails of its end ring
// through it: so the loop is turned (by at most 20 ms) to start where it crosses zero gently.
void StartAtQuietPoint(Buffer& buf) {
    const int search = std::min(static_cast<int>(buf.size()) - 1, synth::SampleCount(0.02f));
    int best = 0;
    float bestCost = 1e9f;
    for (int i = 0; i < search; ++i) {
        const float cost = std::fabs(buf[i]) + std::fabs(buf[i + 1] - buf[i]);
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    std::rotate(buf.begin(), buf.begin() + best, buf.end());
}

void SynthesiseAmbient(Buffer& buf) {
    synth::Noise rng(2024);
    AddChords(buf, rng);
    AddBassLine(buf);
    AddMelody(buf, rng);
    AddDrums(buf, rng);
    synth::Reverb(buf, 0.35f, 0.8f, 0.4f, true);
    StartAtQuietPoint(buf);
}

// ---- Effects -----------------------------------------------------------------------------

void SynthesiseSwish(Buffer& buf) {
    synth::Noise noise(11);
    synth::Svf band(700.0f, 0.9f);
    for (size_t i = 0; i < buf.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        band.SetCutoff(700.0f * std::pow(7.0f, std::min(1.0f, t / 0.12f)), 0.9f);
        const float env =
            t < 0.035f ? (t / 0.035f) * (t / 0.035f) : std::exp(-(t - 0.035f) / 0.04f);
        const synth::Svf::Out o = band.Process(noise.Next());
        buf[i] += env * (o.band + 0.15f * o.high);
    }
    // The card settling: a soft low tap.
    AddNoiseHit(buf, 0.105f, 0.35f, 500.0f, 1.0f, 0.012f, 0.0f, noise, false);
}

void SynthesiseTick(Buffer& buf) {
    synth::Noise noise(5);
    AddNoiseHit(buf, 0.002f, 0.6f, 4200.0f, 1.5f, 0.0025f, 0.5f, noise, false);
    Tone tick = HzTone(0.002f, 2600.0f, 0.55f, 0.05f, 0.02f);
    tick.attack = 0.0008f;
    synth::AddTone(buf, tick, {{1.0f, 1.0f, 0.009f}, {1.47f, 0.6f, 0.006f}, {2.31f, 0.3f, 0.004f}});
    Tone body = tick;
    body.hz = 950.0f;
    body.gain = 0.35f;
    synth::AddTone(buf, body, {{1.0f, 1.0f, 0.02f}, {1.6f, 0.3f, 0.012f}});
}

void SynthesiseMultiplier(Buffer& buf) {
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        Tone t = Note(0.055f * i, notes[i], 0.7f + 0.08f * i, 0.5f, 0.0f);
        t.attack = 0.002f;
        synth::AddTone(buf, t, kChime);
    }
    synth::Echo(buf, 0.09f, 0.35f, 0.4f);
}

void SynthesisePileEnd(Buffer& buf, int n) {
    constexpr int kLift[kPileEndCount] = {0, 2, 4, 5, 7, 9, 12};
    const float root = 60.0f + kLift[n - 1];
    const float seconds = static_cast<float>(buf.size()) / kSampleRate;
    const float longStart = 0.3f;
    const float longHeld = seconds - longStart - 0.16f;
    synth::Noise noise(100 + n);
    // Pickups: a quick climb up the triad, doubled an octave down from the fourth fanfare on.
    const float pickups[] = {root - 5, root, root + 4};
    for (int i = 0; i < 3; ++i) {
        AddBrass(buf, 0.1f * i, 0.085f, pickups[i], 0.55f);
        if (n >= 4) AddBrass(buf, 0.1f * i, 0.085f, pickups[i] - 12, 0.3f);
    }
    // The held chord gains voices as more piles are cleared.
    AddBrass(buf, longStart, longHeld, root + 7, 0.6f);
    if (n >= 2) AddBrass(buf, longStart, longHeld, root + 4, 0.4f);
    if (n >= 3) AddBrass(buf, longStart, longHeld, root, 0.35f);
    if (n >= 4) AddBrass(buf, longStart, longHeld, root - 12, 0.35f);
    if (n >= 5) {
        AddBrass(buf, longStart, longHeld, root + 12, 0.25f);
        AddShimmer(buf, longStart, 0.06f + 0.02f * (n - 5), 0.02f, 0.3f, noise);
    }
    if (n >= 4) AddKick(buf, longStart, 0.5f, false);
    if (n >= 6) {
        const float sparkle[] = {12, 16, 19, 24, 28};  // above the root
        const int count = n == 6 ? 3 : 5;
        for (int i = 0; i < count; ++i) {
            Tone t = Note(longStart + 0.06f + 0.05f * i, root + sparkle[i], 0.18f, 0.4f, 0.1f);
            synth::AddTone(buf, t, kBell);
        }
    }
}

// A mechanical click: a noise tick on top of a short resonance.
void AddClick(Buffer& buf, float start, float hz, float decay, float gain, synth::Noise& noise) {
    AddNoiseHit(buf, start, gain, 3500.0f, 1.0f, 0.002f, 0.5f, noise, false);
    Tone t = HzTone(start, hz, gain, decay * 5.0f, 0.005f);
    t.attack = 0.0006f;
    synth::AddTone(buf, t, {{1.0f, 1.0f, decay}, {2.3f, 0.4f, decay * 0.5f}});
}

void SynthesiseUnlock(Buffer& buf) {
    synth::Noise noise(3);
    AddClick(buf, 0.004f, 1900.0f, 0.008f, 0.5f, noise);
    AddClick(buf, 0.07f, 700.0f, 0.022f, 0.8f, noise);
    const float sparkle[] = {84, 88, 91, 93, 96, 100, 103};
    for (int i = 0; i < 7; ++i) {
        Tone t = Note(0.13f + 0.045f * i, sparkle[i], 0.35f - 0.025f * i, 0.35f, 0.1f);
        t.attack = 0.002f;
        synth::AddTone(buf, t, kBell);
    }
    synth::Echo(buf, 0.075f, 0.3f, 0.35f);
}

void SynthesiseScore(Buffer& buf) {
    const float split = 0.07f;
    const float lowHz = NoteHz(83), highHz = NoteHz(88);
    double phase = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const bool first = t < split;
        const float hz = first ? lowHz : highHz;
        phase += hz / kSampleRate;
        // A 4 ms dip hides the pitch step.
        const float dip = std::min(1.0f, std::fabs(t - split) / 0.004f);
        const float env = first ? 0.8f : std::exp(-(t - split) / 0.09f);
        const float voice = 0.7f * synth::SoftSquare(phase, hz, 0.45f) + 0.3f * synth::Sine(phase);
        buf[i] += env * dip * voice;
    }
}

void SynthesiseLogo(Buffer& buf) {
    const float run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        synth::AddTone(buf, Note(0.1f * i, run[i], 0.6f, 0.3f, 0.05f), kMarimba);
    }
    const float chordStart = 0.45f;
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Tone t = Note(chordStart, midi, 0.3f, 0.55f, 0.15f);
        t.tremoloHz = 5.5f;
        t.tremoloDepth = 0.25f;
        synth::AddTone(buf, t, kVibes);
    }
    synth::AddTone(buf, Note(chordStart, 48, 0.5f, 0.55f, 0.15f), kBass);
    synth::AddTone(buf, Note(chordStart + 0.02f, 96, 0.15f, 0.4f, 0.1f), kBell);
    synth::Echo(buf, 0.12f, 0.25f, 0.25f);
}

// Combos walk up the major pentatonic from middle C for three octaves, then cycle the top one.
float ComboMidi(int n) {
    constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
    const int i = n - 1;
    return i < 15 ? 60.0f + kPentatonic[i % 5] + 12.0f * (i / 5)
                  : 84.0f + kPentatonic[(i - 15) % 5];
}

void SynthesiseCombo(Buffer& buf, int n) {
    const int i = n - 1;
    const float midi = ComboMidi(n);
    const float bright = std::min(1.0f, i / 30.0f);
    const std::vector<Partial> voice = {{1.0f, 1.0f, 0.22f},
                                        {3.99f, 0.28f + 0.2f * bright, 0.05f},
                                        {2.0f, 0.08f + 0.22f * bright, 0.1f},
                                        {9.9f, 0.05f, 0.012f}};
    Tone t = Note(0.0f, midi, 1.0f, 0.3f, 0.04f);
    t.attack = 0.0015f;
    synth::AddTone(buf, t, voice);
}

}  // namespace

AudioClipPtr AmbientMusic() {
    return MakeClip("ambient", kBarCount * 4 * kBeat, {-9.0f, true}, SynthesiseAmbient);
}

AudioClipPtr CardMovement() {
    return MakeClip("cardMovement", 0.18f, {-15.0f}, SynthesiseSwish);
}

AudioClipPtr CountdownTick() {
    return MakeClip("countdown", 0.12f, {-17.0f}, SynthesiseTick);
}

AudioClipPtr Multiplier() {
    return MakeClip("multiplier", 0.5f, {-12.0f}, SynthesiseMultiplier);
}

AudioClipPtr PileEnd(int n) {
    n = std::clamp(n, 1, kPileEndCount);
    const float seconds = 1.0f + 0.4f * (n - 1) / (kPileEndCount - 1);
    return MakeClip("pileEnd " + std::to_string(n), seconds, {-11.5f + 0.25f * (n - 1)},
                    [n](Buffer& buf) { SynthesisePileEnd(buf, n); });
}

AudioClipPtr Unlock() {
    return MakeClip("unlock", 0.8f, {-12.0f}, SynthesiseUnlock);
}

AudioClipPtr Score() {
    return MakeClip("score", 0.35f, {-13.0f}, SynthesiseScore);
}

AudioClipPtr Logo() {
    return MakeClip("logo", 1.2f, {-11.0f}, SynthesiseLogo);
}

AudioClipPtr Combo(int n) {
    n = std::clamp(n, 1, kComboCount);
    // Higher notes sound louder at the same level, so they are set a little lower.
    const float levelDb = -12.5f - 0.08f * (ComboMidi(n) - 60.0f);
    return MakeClip("combo " + std::to_string(n), 0.35f, {levelDb},
                    [n](Buffer& buf) { SynthesiseCombo(buf, n); });
}

std::vector<AudioClipPtr> ComboClips() {
    std::vector<AudioClipPtr> clips;
    for (int n = 1; n <= kComboCount; ++n) clips.push_back(Combo(n));
    return clips;
}

std::vector<AudioClipPtr> PileEndClips() {
    std::vector<AudioClipPtr> clips;
    for (int n = 1; n <= kPileEndCount; ++n) clips.push_back(PileEnd(n));
    return clips;
}

}  // namespace quorvell::sounds
