// The sound device's back end, on SDL's dummy sound driver (which plays into nothing).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/mixer_audio.h"

namespace quorvell {
namespace {

// Plays generated tones through the mixer back end and checks that a source's state and its mixer
// channel stay in step. A test puts a clip on an AudioSource made by the engine, calls Play, moves
// time on with Step and then asks both the source and the back end what is playing. The fixture
// opens the device before the test starts, while the opening test starts its sources first and
// opens the device afterwards. Tests with a one-shot on the device also wait in real time, because
// the dummy driver consumes sound at its own pace.
AudioClipPtr ToneClip(const std::string& name, float seconds, int rate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = seconds;
    clip->sampleRate = rate;
    // The length and rate are captured by value, since the clip may be rendered long after this
    // function has returned. Half a second at 22050 gives 11025 samples, and the peak of 8000
    // stays well inside 16 bits.
    clip->render = [seconds, rate](std::vector<int16_t>& out) {
        out.resize(size_t(seconds * float(rate)));
        for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(8000 * std::sin(float(i) * 0.05f));
    };
    return clip;
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to be set before OpenDevice, where SDL picks its driver, or the test would look for
        // a real sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = std::make_shared<MixerAudioBackend>();
        EngineOptions options;
        options.audio = backend;
        engine = std::make_unique<Engine>(options);
        std::string error;
        ASSERT_TRUE(backend->OpenDevice(error)) << error;
    }
    void TearDown() override {
        engine.reset();  // sources go before the device closes
        backend.reset();
    }

    AudioSource& Source(const std::string& name, AudioClipPtr clip) {
        auto& source = engine->CreateObject(name)->AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    std::shared_ptr<MixerAudioBackend> backend;
    std::unique_ptr<Engine> engine;
};

TEST_F(MixerTest, EachSourceHasItsOwnChannelAndChannelsAreReused) {
    AudioSource& a = Source("a", ToneClip("a", 0.5f));
    AudioSource& b = Source("b", ToneClip("b", 0.5f));
    a.Play();
    b.Play();
    EXPECT_GE(a.backendChannel, 0);
    EXPECT_GE(b.backendChannel, 0);
    EXPECT_NE(a.backendChannel, b.backendChannel);
    // Noted before Destroy, as the source may not be read afterwards. The step then runs before c
    // plays, so that the channel is free to be taken again.
    const int freed = a.backendChannel;
    engine->Destroy(&a.gameObject());
    engine->Step(0.01f);
    AudioSource& c = Source("c", ToneClip("c", 0.5f));
    c.Play();
    EXPECT_EQ(c.backendChannel, freed);
}

TEST_F(MixerTest, StopPauseAndLoopingAreMirroredIntoTheSource) {
    AudioSource& music = Source("music", ToneClip("music", 0.05f));
    music.loop = true;
    music.Play();
    EXPECT_TRUE(backend->ChannelPlaying(music.backendChannel));
    // A looping source keeps playing past its clip's length, with its time wrapped.
    for (int i = 0; i < 10; ++i) engine->Step(0.02f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.time(), 0.05f);
    music.Pause();
    engine->Step(0.02f);
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    music.Stop();
    engine->Step(0.02f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(backend->ChannelPlaying(music.backendChannel));
}

TEST_F(MixerTest, OneShotsAtAnyRateStopWhenTheDeviceHasPlayedThem) {
    // The device's own rate plays the clip's samples as they are; other rates are converted.
    for (const int rate : {MixerAudioBackend::kFrequency, 44100, 11025}) {
        SCOPED_TRACE(rate);
        AudioSource& click = Source("click", ToneClip("click", 0.03f, rate));
        click.Play();
        // A step of one millisecond, far short of the clip's 30, so the source must still be
        // playing when it is checked.
        engine->Step(0.001f);
        EXPECT_TRUE(click.isPlaying());
        EXPECT_TRUE(backend->ChannelPlaying(click.backendChannel));
        // The dummy device consumes sound in real time; wait for it generously.
        for (int i = 0; i < 300 && click.isPlaying(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            engine->Step(0.01f);
        }
        EXPECT_FALSE(click.isPlaying());
    }
}

TEST_F(MixerTest, SilentClipPlaysForItsLength) {
    AudioSource& quiet = Source("quiet", MakeSilentClip("quiet", 0.1f));
    quiet.Play();
    // No real waiting here: the steps add up to 0.05 and then 0.11 seconds, one on each side of
    // the clip's 0.1.
    engine->Step(0.05f);
    EXPECT_TRUE(quiet.isPlaying());
    engine->Step(0.06f);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST(MixerOpeningTest, BeforeTheDeviceOpensSourcesPlaySilentlyAndMusicMovesOnto) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = std::make_shared<MixerAudioBackend>();
    EngineOptions options;
    options.audio = backend;
    Engine quiet(options);
    auto& music = quiet.CreateObject("music")->AddComponent<AudioSource>();
    music.clip = ToneClip("music", 0.05f);
    music.loop = true;
    auto& click = quiet.CreateObject("click")->AddComponent<AudioSource>();
    click.clip = ToneClip("click", 0.05f);
    music.Play();
    click.Play();
    EXPECT_EQ(music.backendChannel, -1) << "no device, no channel";
    quiet.Step(0.02f);
    EXPECT_TRUE(click.isPlaying());
    std::string error;
    // Opening the device is itself what gives the looping source a channel. No step comes between
    // this call and the checks.
    ASSERT_TRUE(backend->OpenDevice(error)) << error;
    ASSERT_GE(music.backendChannel, 0);
    EXPECT_TRUE(backend->ChannelPlaying(music.backendChannel));
    EXPECT_EQ(click.backendChannel, -1) << "a one-shot already under way is not restarted";
    // Together with the earlier 0.02 this makes 0.06 seconds, past the click's 0.05, so it ends by
    // engine time without a channel. The looping music wraps and goes on.
    quiet.Step(0.04f);
    EXPECT_FALSE(click.isPlaying()) << "its silent playing still ends by its length";
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(MixerTest, VolumeIsTheChannelsVolume) {
    AudioSource& s = Source("s", ToneClip("s", 0.5f));
    // Set before Play, when the source has no channel yet, so Play has to carry the volume over.
    // The later change to 0 reaches the playing channel at once, without a step.
    s.SetVolume(0.5f);
    s.Play();
    EXPECT_EQ(backend->ChannelVolume(s.backendChannel), MixerChannel::kFullVolume / 2);
    s.SetVolume(0);
    EXPECT_EQ(backend->ChannelVolume(s.backendChannel), 0);
}

}  // namespace
}  // namespace quorvell
