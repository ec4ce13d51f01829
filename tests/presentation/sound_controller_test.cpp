// The sound controller, its two settings, the combo audio player and the sound toggle.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/hud.h"
#include "hud/combo_audio_player.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "presentation/sound_button.h"
#include "presentation/sound_controller.h"

namespace quorvell {
namespace {

using Sound = SoundType;

// A controller with silent clips of known names and lengths, like the scene's.
class SoundTest : public ::testing::Test {
  protected:
    // The setting has to be stored before the controller starts, because its first frame decides
    // by it whether the music plays. Without an argument "Voice" stays unset, which counts as on.
    void Launch(std::optional<int> voice = std::nullopt) {
        if (voice) engine.settings().SetInt("Voice", *voice);
        // The object is put together outside the scene, so that every source and clip is in place
        // before AddRoot makes it live.
        auto object = engine.CreateDetached("SoundController");
        // Each call adds another AudioSource to the same object, which owns it. The pointer handed
        // back is what the controller's field refers to.
        auto source = [&](const std::string& clip, float length, bool loop = false) {
            auto& s = object->AddComponent<AudioSource>();
            s.clip = MakeSilentClip(clip, length);
            s.loop = loop;
            return &s;
        };
        auto& c = object->AddComponent<SoundController>();
        c.backgroundSource = source("music", 10, true);
        // The lengths matter to tests that ask what is still playing: a combo of 0.35 s outlasts a
        // wait of 0.1 s but not one of a further second.
        c.cardMovementSource = source("cardMovement", 0.2f);
        c.countdownSorce = source("countdown", 0.1f);
        c.multiplierSource = source("multiplier", 0.5f);
        c.pileEndSource = source("pileEnd", 1);
        c.generalAudioSource = source("general", 0.3f);
        c.unlocClip = MakeSilentClip("unlock", 0.8f);
        c.scoreClip = MakeSilentClip("score", 0.35f);
        c.logoSoundSource = MakeSilentClip("logo", 1.2f);
        // Combos count from 1 and the list from 0, so combo n plays the clip at n - 1 and 56 is
        // the last one that has a clip.
        for (int n = 1; n <= 56; ++n)
            c.comboSources.push_back(MakeSilentClip("combo " + std::to_string(n), 0.35f));
        for (int n = 1; n <= 7; ++n)
            c.pileEndClips.push_back(MakeSilentClip("pileEnd " + std::to_string(n), 1.0f));
        object->AddComponent<ComboAudioPlayer>();
        // Both pointers are taken before the object is moved into the engine, since the local
        // handle can no longer be used after that.
        controller = &c;
        player = object->GetComponent<ComboAudioPlayer>();
        engine.AddRoot(std::move(object));
        engine.Step(kFrame);  // Start: the music
    }
    // Taking the list also empties it, so each call gives the clips started since the last one.
    // Tests call it for that effect alone to drop earlier starts, such as the music at launch.
    std::vector<std::string> Played() { return engine.audio().TakeStarted(); }
    // These six follow the volume setting directly. The combo player's own sources are left out
    // because they do not.
    std::vector<AudioSource*> FixedSources() {
        SoundController& c = *controller;
        return {c.countdownSorce.get(),     c.pileEndSource.get(),      c.backgroundSource.get(),
                c.cardMovementSource.get(), c.generalAudioSource.get(), c.multiplierSource.get()};
    }
    void Advance(double seconds) {
        // The slack keeps rounding in the summed frame times from adding a frame too many.
        const double until = engine.time() + seconds - 1e-9;
        while (engine.time() < until) engine.Step(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60;
    Engine engine;
    SoundController* controller = nullptr;
    ComboAudioPlayer* player = nullptr;
};

// An unset value and 1 give music, 0 and 2 do not: any stored number other than 1 in the table
// counts as off.
TEST_F(SoundTest, MusicStartsAtLaunchExactlyWhenVoiceIsOne) {
    struct Case {
        std::optional<int> voice;
        bool music;
    };
    for (const Case& c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        EngineOptions options;
        // Every case gets its own store and engine, so no "Voice" value carries over to the next.
        // The value is written before the engine is built on the store.
        options.settings = std::make_shared<MemorySettingsStore>();
        if (c.voice) options.settings->SetInt("Voice", *c.voice);
        Engine run(options);
        auto object = run.CreateDetached("SoundController");
        auto& music = object->AddComponent<AudioSource>();
        music.clip = MakeSilentClip("music", 10);
        auto& s = object->AddComponent<SoundController>();
        s.backgroundSource = &music;
        run.AddRoot(std::move(object));
        run.Step(kFrame);
        // A failure shows -1 for the case where nothing was stored.
        EXPECT_EQ(music.isPlaying(), c.music) << (c.voice ? *c.voice : -1);
        EXPECT_EQ(s.SoundSettings(), c.music);
    }
}

TEST_F(SoundTest, WithSoundOffNothingPlaysButVolumesAreStillSet) {
    Launch(0);
    controller->PlaySound(Sound::Score);
    controller->PlayComboSound(3);
    controller->PlayPileEndSound(1);
    controller->PlayCardMovementSound();
    controller->PlayTimerSound();
    controller->ResumeAmbient();
    EXPECT_TRUE(Played().empty());
    // With sound off, the combo player does not even create a source, so the setting is looked at
    // before one is asked for.
    EXPECT_TRUE(player->sources.empty());
    // The volume is handled apart from the on/off setting and reaches the sources although nothing
    // plays.
    controller->SetVolumeLevel(0.3f);
    for (AudioSource* s : FixedSources()) EXPECT_FLOAT_EQ(s->volume(), 0.3f);
}

TEST_F(SoundTest, SwitchingOffStopsMusicAndGeneralOnlyAndOnRestartsTheMusic) {
    Launch();
    controller->PlaySound(Sound::Unlock);
    controller->PlayCardMovementSound();
    // No frame has run since the two sounds began, so the unlock sound on the general source and
    // the card movement are both still playing when the setting changes.
    controller->SetSoundSettings(false);
    EXPECT_EQ(engine.settings().GetInt("Voice", -1), 0);
    EXPECT_FALSE(controller->backgroundSource->isPlaying());
    EXPECT_FALSE(controller->generalAudioSource->isPlaying());
    EXPECT_TRUE(controller->cardMovementSource->isPlaying()) << "runs to its end";
    // Drops the starts so far, the first music among them, so that the music seen below can only
    // be the restart.
    Played();
    controller->SetSoundSettings(true);
    EXPECT_EQ(engine.settings().GetInt("Voice", -1), 1);
    EXPECT_TRUE(controller->backgroundSource->isPlaying());
    EXPECT_EQ(Played(), (std::vector<std::string>{"music"}));
}

TEST_F(SoundTest, VolumeReachesTheFixedSourcesAtOnceButNotTheComboSources) {
    Launch();
    controller->PlayComboSound(1);
    controller->SetVolumeLevel(0.5f);
    EXPECT_FLOAT_EQ(engine.settings().GetFloat("Volume", -1), 0.5f);
    EXPECT_TRUE(controller->backgroundSource->isPlaying());
    for (AudioSource* s : FixedSources()) EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    // Stops the test if no source was made, as the next line reads the first one.
    ASSERT_EQ(player->sources.size(), 1u);
    EXPECT_FLOAT_EQ(player->sources[0]->volume(), 1.0f);
    // A further combo does not bring the stored 0.5 to the first source either, which stays at 1.
    controller->PlayComboSound(2);
    EXPECT_FLOAT_EQ(player->sources[0]->volume(), 1.0f);

    // A play takes the stored volume at the moment it starts.
    controller->cardMovementSource->SetVolume(1);
    // The source was just set to 1 by hand, so 0.5 afterwards shows that the play itself applied
    // the stored value.
    controller->PlayCardMovementSound();
    EXPECT_FLOAT_EQ(controller->cardMovementSource->volume(), 0.5f);
}

TEST_F(SoundTest, ComboClipsAndTheMultiplierSteps) {
    Launch();
    struct Case {
        int combo;
        std::vector<std::string> played;
    };
    // A multiplier step starts a second sound after the combo's clip, and the lists are in the
    // order of the starts. 27 is the last step, so 28 and 56 play their clip alone.
    const Case cases[] = {
        {1, {"combo 1"}},
        {3, {"combo 3", "multiplier"}},
        {4, {"combo 4"}},
        {6, {"combo 6", "multiplier"}},
        {27, {"combo 27", "multiplier"}},
        {28, {"combo 28"}},
        {56, {"combo 56"}},
    };
    // The music from the launch would otherwise show up in the first case.
    Played();
    for (const Case& c : cases) {
        controller->PlayComboSound(c.combo);
        EXPECT_EQ(Played(), c.played) << c.combo;
    }
    // The gaps are uneven, 3, then four of 4 with 5 at the end, so the steps are not multiples of
    // one number.
    for (int combo : {3, 6, 10, 14, 18, 22, 27})
        EXPECT_TRUE(SoundController::IsMultiplierStep(combo));
    for (int combo : {-1, 0, 2, 7, 26, 28, 31, 32, 60})
        EXPECT_FALSE(SoundController::IsMultiplierStep(combo));

    // Past the clip list: a logged error, nothing played, no fault.
    controller->PlayComboSound(57);
    // Combo 0 lies below the first clip as 57 lies past the last. Each is turned away with one
    // error, which makes the two counted below.
    controller->PlayComboSound(0);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(engine.log().errors().size(), 2u);
}

TEST_F(SoundTest, OverlappingComboSoundsUseTwoSourcesThenReuseTheFirst) {
    Launch();
    controller->PlayComboSound(1);
    // The first clip lasts 0.35 s and is still playing after 0.1 s, so the second combo needs a
    // source of its own.
    Advance(0.1);
    controller->PlayComboSound(2);
    ASSERT_EQ(player->sources.size(), 2u);
    EXPECT_TRUE(player->sources[0]->isPlaying());
    EXPECT_TRUE(player->sources[1]->isPlaying());
    // After another second both clips have ended. The next combo then takes the first free source
    // instead of adding a third.
    Advance(1.0);
    controller->PlayComboSound(3);
    // Combo 3 is a multiplier step too, but that sound has its own fixed source and adds nothing
    // to this list.
    EXPECT_EQ(player->sources.size(), 2u);
    EXPECT_TRUE(player->sources[0]->isPlaying());
    EXPECT_EQ(player->sources[0]->clip->name, "combo 3");
    EXPECT_FALSE(player->sources[1]->isPlaying());
}

TEST_F(SoundTest, NamedSoundsPlayTheirClips) {
    Launch();
    Played();
    controller->PlaySound(Sound::Unlock);
    controller->PlaySound(Sound::Score);
    controller->PlaySound(Sound::LogoSound);
    controller->PlayPileEndSound(1);
    controller->PlayPileEndSound(7);
    controller->PlayCardMovementSound();
    controller->PlayTimerSound();
    // What is recorded is the start of a clip and not whether it is still heard, so all seven
    // appear though they were asked for without a frame between them. Pile ends count from 1, like
    // combos.
    EXPECT_EQ(Played(), (std::vector<std::string>{"unlock", "score", "logo", "pileEnd 1",
                                                  "pileEnd 7", "cardMovement", "countdown"}));
    controller->StopTimerSound();
    controller->PauseAmbient();
    EXPECT_FALSE(controller->countdownSorce->isPlaying());
    EXPECT_FALSE(controller->backgroundSource->isPlaying());
    controller->ResumeAmbient();
    EXPECT_TRUE(controller->backgroundSource->isPlaying());

    controller->PlayPileEndSound(8);
    controller->PlaySound(Sound::Multiplier);
    // The one start is the music from ResumeAmbient. Pile end 8 is past the seven clips, and the
    // multiplier is not a sound that PlaySound offers, so each of them logs an error instead.
    EXPECT_EQ(Played(), (std::vector<std::string>{"music"}));
    EXPECT_EQ(engine.log().errors().size(), 2u);
}

TEST_F(SoundTest, ALaterControllerRemovesItself) {
    Launch();
    GameObject* second = engine.CreateObject("SecondSound");
    auto& music = second->AddComponent<AudioSource>();
    music.clip = MakeSilentClip("second music", 10);
    second->AddComponent<SoundController>().backgroundSource = &music;
    // Forgets the first controller's music, so that anything in the list later would come from the
    // second.
    Played();
    engine.Step(kFrame);
    EXPECT_EQ(SoundController::instance(), controller);
    EXPECT_EQ(engine.Find("SecondSound"), nullptr);
    // The second controller is removed before its music starts, so two tracks are not heard
    // together.
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, TheToggleWritesVoiceAndVolume) {
    // Launching with sound off makes the first check telling: the toggle has to take its state
    // from the stored 0.
    Launch(0);
    GameObject* object = engine.CreateObject("SoundToggle");
    auto& toggle = object->AddComponent<Toggle>();
    object->AddComponent<SoundButton>();
    engine.Step(kFrame);
    EXPECT_FALSE(toggle.isOn()) << "shows the stored setting";

    // Switching on through the toggle writes both settings, and the controller brings the music
    // back at full volume.
    toggle.SetIsOn(true);
    EXPECT_EQ(engine.settings().GetInt("Voice", -1), 1);
    EXPECT_FLOAT_EQ(engine.settings().GetFloat("Volume", -1), 1.0f);
    EXPECT_TRUE(controller->backgroundSource->isPlaying());
    EXPECT_FLOAT_EQ(controller->backgroundSource->volume(), 1.0f);

    // Switching off also stores a volume of 0, where SetSoundSettings(false) was only seen to
    // change "Voice".
    toggle.SetIsOn(false);
    EXPECT_EQ(engine.settings().GetInt("Voice", -1), 0);
    EXPECT_FLOAT_EQ(engine.settings().GetFloat("Volume", -1), 0.0f);
    EXPECT_FALSE(controller->backgroundSource->isPlaying());

    // The pause popup changes the setting and asks the toggle to show it.
    controller->SetSoundSettings(true);
    // The toggle does not follow the controller by itself here: SetToggle makes it read the
    // setting again.
    object->GetComponent<SoundButton>()->SetToggle();
    EXPECT_TRUE(toggle.isOn());
}

// Uses the controller that the game's content builds, in place of the fixture's silent stand-alone
// one, to catch a field left unfilled or a clip in the wrong place.
TEST(SoundContentTest, TheScenesControllerHasEveryClip) {
    Engine engine;
    auto object = engine.CreateDetached("SoundController");
    content::BuildSoundController(engine, *object);
    auto* controller = object->GetComponent<SoundController>();
    engine.AddRoot(std::move(object));
    engine.Step(1.0f / 60);
    ASSERT_EQ(controller->comboSources.size(), 56u);
    // Checking the name at each index guards the numbering: index 0 must hold "combo 1", or every
    // combo would play its neighbour's clip.
    for (size_t n = 0; n < 56; ++n)
        EXPECT_EQ(controller->comboSources[n]->name, "combo " + std::to_string(n + 1));
    ASSERT_EQ(controller->pileEndClips.size(), 7u);
    EXPECT_EQ(controller->pileEndClips[6]->name, "pileEnd 7");
    EXPECT_TRUE(controller->backgroundSource->loop);
    EXPECT_TRUE(controller->backgroundSource->isPlaying());
    // The checks go from source to clip to loop, so an unset source fails the test before anything
    // is read through it. None of these may loop, as each sound is meant to end.
    for (auto* source :
         {&controller->multiplierSource, &controller->generalAudioSource,
          &controller->cardMovementSource, &controller->pileEndSource, &controller->countdownSorce})
        EXPECT_TRUE(*source && (*source)->clip && !(*source)->loop);
    EXPECT_TRUE(controller->unlocClip && controller->scoreClip && controller->logoSoundSource);
    // With nothing stored, the first frame starts the ambient track and no other sound.
    EXPECT_EQ(engine.audio().TakeStarted(), (std::vector<std::string>{"ambient"}));
}

}  // namespace
}  // namespace quorvell
