/*
 * Tests the rendered clips through the functions that return them, looking at their samples, names
 * and lengths rather than at how they are made. EffectClips gathers the clips that play once, and
 * the ambient loop is added where a test covers both kinds. Peak and FundamentalHz turn raw
 * samples into a loudness and a pitch, so limits can be stated as fractions of full scale and in
 * hertz. Each test fetches its own clips, so the tests can run in any order.
 */
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvell::sounds {
namespace {

constexpr float kFullScale = 32767.0f;

std::vector<AudioClipPtr> EffectClips() {
    std::vector<AudioClipPtr> clips = {CardMovement(), CountdownTick(), Multiplier(),
                                       Unlock(),       Score(),         Logo()};
    for (const AudioClipPtr& c : PileEndClips()) clips.push_back(c);
    for (const AudioClipPtr& c : ComboClips()) clips.push_back(c);
    return clips;
}

// Largest magnitude as a fraction of full scale. Samples are widened to int before abs because
// 32768 does not fit in int16_t; a sample of -32768 therefore gives slightly more than 1.
float Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak / kFullScale;
}

// Fundamental by normalised autocorrelation over the note's first 80 ms: the shortest lag
// whose correlation is a local peak close to the best one (so an octave below never wins).
float FundamentalHz(const std::vector<int16_t>& s, int rate) {
    // At 22050 Hz this skips 220 samples of attack, compares 1764 samples and tries lags 7 to 147,
    // about 3000 down to 150 Hz. The highest index read is 1983 + 148 = 2131, so the clip must
    // hold at least 2132 samples.
    const int from = rate / 100, length = rate * 8 / 100;
    const int minLag = rate / 3000, maxLag = rate / 150;
    // One lag beyond maxLag is computed too, because the peak test below looks at both neighbours.
    std::vector<double> r(maxLag + 2, 0.0);
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (int i = from; i < from + length; ++i) {
            xy += double(s[i]) * s[i + lag];
            xx += double(s[i]) * s[i];
            yy += double(s[i + lag]) * s[i + lag];
        }
        // The small term turns silence into a correlation of 0 instead of 0/0.
        r[lag] = xy / std::sqrt(xx * yy + 1e-9);
    }
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
    for (int lag = minLag + 1; lag <= maxLag; ++lag) {
        if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && r[lag] > 0.9 * best) {
            // The vertex of a parabola through the three points gives the part of the lag between
            // whole samples. Neighbours 0.8 and 0.9 around 1.0 give -0.1 / -0.6, about 0.17
            // towards the higher one. Middle C has a period near 84.3 samples, so whole lags alone
            // would be coarse. The 1e-12 avoids dividing by zero on a flat top.
            const double bend =
                (r[lag - 1] - r[lag + 1]) / (2 * (r[lag - 1] - 2 * r[lag] + r[lag + 1]) - 1e-12);
            return static_cast<float>(rate / (lag + bend));
        }
    }
    // No lag qualified, as with silence. The rising-pitch test fails on this value, since it asks
    // for more than 0.
    return 0;
}

TEST(Sounds, EveryClipIsWellFormedAndClean) {
    std::vector<AudioClipPtr> clips = EffectClips();
    clips.push_back(AmbientMusic());
    for (const AudioClipPtr& clip : clips) {
        SCOPED_TRACE(clip->name);
        const std::vector<int16_t>& s = clip->Samples();
        // An assertion, because front() and back() below need samples; failing it ends the test
        // for the remaining clips as well.
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(s.size()) / clip->sampleRate);
        EXPECT_LE(Peak(s), 0.9f);
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_EQ(clip->loop, clip->name == "ambient");
        EXPECT_LT(std::abs(s.front()) / kFullScale, 0.01f);
        if (clip->loop) {
            EXPECT_LT(Peak(s), 0.4f);  // the music stays well under the effects
            // The seam is one step of a continuous signal, not a jump.
            EXPECT_LT(std::abs(s.back() - s.front()) / kFullScale, 0.01f);
        } else {
            EXPECT_LT(std::abs(s.back()) / kFullScale, 0.01f);
        }
    }
}

TEST(Sounds, NamesAndLengths) {
    struct Case {
        AudioClipPtr clip;
        std::string name;
        float low, high;
    };
    const Case cases[] = {
        {CardMovement(), "cardMovement", 0.15f, 0.22f},
        {CountdownTick(), "countdown", 0.1f, 0.15f},
        {Multiplier(), "multiplier", 0.4f, 0.6f},
        {Unlock(), "unlock", 0.7f, 0.9f},
        {Score(), "score", 0.3f, 0.4f},
        {Logo(), "logo", 1.0f, 1.4f},
        {AmbientMusic(), "ambient", 16.0f, 24.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clip->name, c.name);
        EXPECT_GE(c.clip->length, c.low) << c.name;
        EXPECT_LE(c.clip->length, c.high) << c.name;
    }

    const std::vector<AudioClipPtr> combos = ComboClips();
    // Stops here on a wrong count, before the loop indexes up to 55.
    ASSERT_EQ(combos.size(), 56u);
    for (int n = 1; n <= 56; ++n) {
        EXPECT_EQ(combos[n - 1]->name, "combo " + std::to_string(n));
        EXPECT_NEAR(combos[n - 1]->length, 0.35f, 0.05f);
    }
    const std::vector<AudioClipPtr> piles = PileEndClips();
    ASSERT_EQ(piles.size(), 7u);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(piles[n - 1]->name, "pileEnd " + std::to_string(n));
        EXPECT_GE(piles[n - 1]->length, 1.0f);
        EXPECT_LE(piles[n - 1]->length, 1.4f);
        if (n > 1) {
            EXPECT_GE(piles[n - 1]->length, piles[n - 2]->length);
        }
    }
}

TEST(Sounds, OutOfRangeNumbersClampToTheNearestClip) {
    EXPECT_EQ(Combo(0)->name, "combo 1");
    EXPECT_EQ(Combo(-5)->name, "combo 1");
    EXPECT_EQ(Combo(57)->name, "combo 56");
    EXPECT_EQ(PileEnd(0)->name, "pileEnd 1");
    EXPECT_EQ(PileEnd(8)->name, "pileEnd 7");
    EXPECT_EQ(PileEnd(99)->Samples(), PileEnd(7)->Samples());
}

TEST(Sounds, ComboNotesRiseWithTheCombo) {
    // Starting from 0 accepts any positive first pitch. Each later one must be over 5% higher, a
    // little less than a semitone.
    float last = 0;
    for (int n : {1, 2, 10, 20}) {
        const AudioClipPtr clip = Combo(n);
        const float hz = FundamentalHz(clip->Samples(), clip->sampleRate);
        EXPECT_GT(hz, last * 1.05f) << "combo " << n;
        last = hz;
    }
    // Combo 1 is middle C: the estimate itself is sound.
    EXPECT_NEAR(FundamentalHz(Combo(1)->Samples(), 22050), 261.6f, 3.0f);
}

TEST(Sounds, RenderingIsDeterministic) {
    EXPECT_EQ(AmbientMusic()->Samples(), AmbientMusic()->Samples());
    EXPECT_EQ(CardMovement()->Samples(), CardMovement()->Samples());
    EXPECT_EQ(PileEnd(5)->Samples(), PileEnd(5)->Samples());
    EXPECT_EQ(Combo(33)->Samples(), Combo(33)->Samples());
}

}  // namespace
}  // namespace quorvell::sounds
