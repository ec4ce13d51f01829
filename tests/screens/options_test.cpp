// The player's options: the settings popup stores every option at once, a restart finds
// them all again and shows them, a stored value the game cannot use reads as its default,
// the music and effects volumes are shares of the master volume, the language and the card
// faces change what shows at once, and opening the settings from the pause popup keeps the
// hand paused and comes back to it.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "board/board.h"
#include "hud/card.h"
#include "hud/card_shake.h"
#include "hud/say_point.h"
#include "platform/tween.h"
#include "presentation/background_controller.h"
#include "hud/combo_audio_player.h"
#include "hud/game_cards.h"
#include "hud/timer.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "presentation/language_controller.h"
#include "presentation/player_options.h"
#include "presentation/sound_controller.h"
#include "board/board.h"
#include "rules/rules.h"
#include "sim/autoplay.h"
#include "sim/scenario.h"
#include "sim/host.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

using sim::Host;
using sim::LaunchOptions;

void Launch(Host& host, int language = 10, bool reducedMotion = false) {
    host.settings().SetInt("tutorial", 1);
    LaunchOptions launch;
    launch.scene = 1;
    launch.language = language;
    launch.reducedMotion = reducedMotion;
    host.Launch(launch);
    host.Frames(3);
}

template <class T>
T& Control(Host& host, const std::string& name) {
    GameObject* o = host.engine().Find(name);
    if (!o || !o->GetComponent<T>()) throw std::runtime_error("no active " + name);
    return *o->GetComponent<T>();
}

void Press(Host& host, const std::string& name) {
    ASSERT_TRUE(sim::PressControl(host, name)) << name;
    host.Frames(2);
}

std::string PlayCaption(Host& host) {
    return host.engine().Find("PlayButton")->GetComponentInChildren<Text>()->text;
}

TEST(OptionsTest, EveryOptionIsStoredAtOnceAndARestartShowsItAgain) {
    TempDir dir;
    {
        Host host(dir.File(""));
        Launch(host);
        Press(host, "SettingsButton");
        Control<Slider>(host, "MusicSlider").SetValue(0.25f);
        Control<Slider>(host, "EffectsSlider").SetValue(0.5f);
        for (const char* toggle : {"FourColoursToggle", "LargeIndicesToggle", "LeftHandedToggle",
                                   "ReducedMotionToggle"})
            Press(host, toggle);
        Press(host, "LanguageNextButton");  // English to German
        Press(host, "SettingsSoundToggle");
        SettingsStore& store = host.settings();
        EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume", -1), 0.25f);
        EXPECT_FLOAT_EQ(store.GetFloat("EffectsVolume", -1), 0.5f);
        EXPECT_EQ(store.GetInt("CardFaces", -1), 4);
        EXPECT_EQ(store.GetInt("LargeIndices", -1), 1);
        EXPECT_EQ(store.GetInt("LeftHanded", -1), 1);
        EXPECT_EQ(store.GetInt("ReducedMotion", -1), 1);
        EXPECT_EQ(store.GetString("Language", ""), "de");
        // The sound switch keeps its own meaning: off is "Voice" 0 and "Volume" 0.
        EXPECT_EQ(store.GetInt("Voice", -1), 0);
        EXPECT_FLOAT_EQ(store.GetFloat("Volume", -1), 0.f);
    }
    Host again(dir.File(""));
    Launch(again);
    const PlayerOptions options(again.engine());
    EXPECT_FLOAT_EQ(options.MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(options.EffectsVolume(), 0.5f);
    EXPECT_TRUE(options.FourColours() && options.LargeIndices() && options.LeftHanded() &&
                options.ReducedMotion());
    EXPECT_EQ(LanguageController::instance()->language(), "de") << "over the device's English";
    EXPECT_EQ(PlayCaption(again), "Spielen");
    EXPECT_EQ(GameCards::instance()->sheetName(), "cards/four/large");
    Press(again, "SettingsButton");
    EXPECT_FLOAT_EQ(Control<Slider>(again, "MusicSlider").value(), 0.25f);
    EXPECT_FLOAT_EQ(Control<Slider>(again, "EffectsSlider").value(), 0.5f);
    for (const char* toggle :
         {"FourColoursToggle", "LargeIndicesToggle", "LeftHandedToggle", "ReducedMotionToggle"})
        EXPECT_TRUE(Control<Toggle>(again, toggle).isOn()) << toggle;
    EXPECT_FALSE(Control<Toggle>(again, "SettingsSoundToggle").isOn());
    EXPECT_EQ(again.engine().Find("LanguageName")->GetComponent<Text>()->text, "Deutsch");
    EXPECT_EQ(again.engine().log().errors(), std::vector<std::string>{});
}

// What someone else wrote under the options' keys: whatever the game cannot use reads as the
// option's default, and nothing is rewritten by reading it.
TEST(OptionsTest, StoredValuesTheGameCannotUseReadAsTheDefaults) {
    struct Case {
        const char* key;
        SettingValue stored;
        float music, effects;
        bool four, large, left;
        std::string language;
    };
    const Case cases[] = {
        {"MusicVolume", 0.4f, 0.4f, 1, false, false, false, ""},
        {"MusicVolume", 0, 0, 1, false, false, false, ""},  // a whole number by hand
        {"MusicVolume", 7.5f, 1, 1, false, false, false, ""},
        {"MusicVolume", -2.f, 0, 1, false, false, false, ""},
        {"EffectsVolume", std::string("loud"), 1, 1, false, false, false, ""},
        {"EffectsVolume", std::numeric_limits<float>::quiet_NaN(), 1, 1, false, false, false, ""},
        {"CardFaces", 4, 1, 1, true, false, false, ""},
        {"CardFaces", 3, 1, 1, false, false, false, ""},
        {"CardFaces", std::string("4"), 1, 1, false, false, false, ""},
        {"LargeIndices", 2, 1, 1, false, false, false, ""},
        {"LeftHanded", 1, 1, 1, false, false, true, ""},
        {"LeftHanded", 1.f, 1, 1, false, false, false, ""},
        {"Language", std::string("fr"), 1, 1, false, false, false, "fr"},
        {"Language", std::string("pt"), 1, 1, false, false, false, ""},
        {"Language", 15, 1, 1, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        Engine engine;
        engine.settings().Set(c.key, c.stored);
        const PlayerOptions options(engine);
        EXPECT_FLOAT_EQ(options.MusicVolume(), c.music);
        EXPECT_FLOAT_EQ(options.EffectsVolume(), c.effects);
        EXPECT_EQ(options.FourColours(), c.four);
        EXPECT_EQ(options.LargeIndices(), c.large);
        EXPECT_EQ(options.LeftHanded(), c.left);
        EXPECT_EQ(options.Language(), c.language);
        EXPECT_EQ(engine.settings().All().size(), 1u);
    }
}

// Reduced motion follows the device until the player chooses, then the choice holds.
TEST(OptionsTest, ReducedMotionFollowsTheDeviceUntilThePlayerChooses) {
    for (bool device : {false, true}) {
        SCOPED_TRACE(device ? "device asks for less motion" : "device does not");
        Host host;
        Launch(host, 10, device);
        EXPECT_EQ(PlayerOptions(host.engine()).ReducedMotion(), device);
        Press(host, "SettingsButton");
        EXPECT_EQ(Control<Toggle>(host, "ReducedMotionToggle").isOn(), device);
        Press(host, "ReducedMotionToggle");
        EXPECT_EQ(PlayerOptions(host.engine()).ReducedMotion(), !device);
        EXPECT_EQ(host.settings().GetInt("ReducedMotion", -1), device ? 0 : 1);
    }
}

// Every fixed source starts at "Volume" times its share: the music's or the effects'. The
// combo sources, which "Volume" never reaches, play at the effects' share.
TEST(OptionsTest, MusicAndEffectsAreSharesOfTheVolume) {
    Host host;
    host.settings().SetFloat("Volume", 0.8f);
    Launch(host);
    SoundController& sound = *SoundController::instance();
    EXPECT_FLOAT_EQ(sound.backgroundSource->volume(), 0.8f) << "both shares default to full";
    Press(host, "SettingsButton");
    Control<Slider>(host, "MusicSlider").SetValue(0.5f);
    Control<Slider>(host, "EffectsSlider").SetValue(0.25f);
    EXPECT_FLOAT_EQ(sound.backgroundSource->volume(), 0.4f) << "at once, while it plays";
    EXPECT_FLOAT_EQ(sound.cardMovementSource->volume(), 0.2f);
    sound.SetVolumeLevel(0.5f);
    EXPECT_FLOAT_EQ(sound.backgroundSource->volume(), 0.25f);
    sound.Play(sound.multiplierSource);
    EXPECT_FLOAT_EQ(sound.multiplierSource->volume(), 0.125f);
    sound.PlayComboSound(2);
    auto* combo = host.engine().FindComponent<ComboAudioPlayer>();
    ASSERT_NE(combo, nullptr);
    ASSERT_FALSE(combo->sources.empty());
    EXPECT_FLOAT_EQ(combo->sources.back()->volume(), 0.25f);
}

// A language chosen on the settings popup shows at once on every caption in view and on the
// next screens; the choice is the player's from then on, whatever the device says.
TEST(OptionsTest, AChosenLanguageShowsAtOnce) {
    Host host;
    Launch(host, 15);  // a German device
    Press(host, "SettingsButton");
    const Text& title = *host.engine().Find("Panel")->FindChild("Title")->GetComponent<Text>();
    EXPECT_EQ(title.text, "Einstellungen");
    for (const char* expected : {"Nederlands", "Español", "Français", "English", "Deutsch"}) {
        Press(host, "LanguageNextButton");
        EXPECT_EQ(host.engine().Find("LanguageName")->GetComponent<Text>()->text, expected);
    }
    Press(host, "LanguagePreviousButton");
    EXPECT_EQ(host.settings().GetString("Language", ""), "en");
    EXPECT_EQ(title.text, "Settings");
    EXPECT_EQ(PlayCaption(host), "Play") << "the screen under the popup too";
    EXPECT_EQ(host.engine().log().errors(), std::vector<std::string>{});
}

// In the tutorial too: the instruction showing follows a language chosen from the pause popup.
TEST(OptionsTest, TheTutorialsInstructionFollowsAChosenLanguage) {
    Host host;
    host.settings().SetInt("tutorial", 0);
    LaunchOptions launch;
    launch.scene = 1;
    host.Launch(launch);
    host.Frames(3);
    Press(host, "PlayButton");
    host.Advance(1);
    const Text& text = *host.engine().Find("TutorialText")->GetComponent<Text>();
    EXPECT_EQ(text.text.rfind("Welcome", 0), 0u) << text.text;
    Press(host, "PauseButton");
    Press(host, "PauseSettingsButton");
    Press(host, "LanguageNextButton");
    Press(host, "SettingsCloseButton");
    Press(host, "PauseCloseButton");
    EXPECT_EQ(text.text.rfind("Willkommen", 0), 0u) << text.text;
}

// Other card faces show on the cards of the hand being played as soon as they are chosen.
TEST(OptionsTest, OtherCardFacesShowOnTheBoardAtOnce) {
    Host host;
    Launch(host);
    Press(host, "PracticeButton");
    host.Advance(1);
    auto* board = host.engine().FindComponent<QuorvellSolitaire>();
    ASSERT_NE(board, nullptr);
    Card* top = board->stashedCards.back();
    const std::string before = top->cardImage->sprite->name;
    const auto& four = host.engine().resources().LoadAll("cards/four");
    Press(host, "PauseButton");
    Press(host, "PauseSettingsButton");
    Press(host, "FourColoursToggle");
    EXPECT_EQ(top->cardImage->sprite->name, before) << "the same card";
    bool fromTheFourColourSheet = false;
    for (const SpritePtr& sprite : four) fromTheFourColourSheet |= sprite == top->cardImage->sprite;
    EXPECT_TRUE(fromTheFourColourSheet);
    Card* back = board->deckCards.back();
    EXPECT_EQ(back->cardImage->sprite, GameCards::instance()->cardBack);
}

// From the pause popup the settings keep the hand paused, and closing them (the control or
// the back key) comes back to the pause popup; from the main screen they only close.
TEST(OptionsTest, SettingsFromThePauseKeepTheHandPausedAndGoBackThere) {
    Host host;
    Launch(host);
    Press(host, "PracticeButton");
    host.Advance(1);
    Timer* timer = host.engine().FindComponent<Timer>();
    Press(host, "PauseButton");
    Press(host, "PauseSettingsButton");
    EXPECT_EQ(host.engine().Find("Pause"), nullptr);
    ASSERT_NE(host.engine().Find("Settings"), nullptr);
    const float held = timer->TimerTime();
    host.Advance(2);
    EXPECT_FLOAT_EQ(timer->TimerTime(), held);
    Press(host, "SettingsCloseButton");
    EXPECT_NE(host.engine().Find("Pause"), nullptr);
    EXPECT_FALSE(timer->isPlaying);
    Press(host, "PauseSettingsButton");
    host.engine().input().Key("Escape");
    host.Frames(2);
    EXPECT_NE(host.engine().Find("Pause"), nullptr) << "the back key closes them the same way";
    Press(host, "PauseCloseButton");
    EXPECT_TRUE(timer->isPlaying);
}

// A card that the tap moves, as the greedy player picks it: the deck's top when no pile card
// goes.
Card* TapAGoodMove(Host& host) {
    auto* board = host.engine().FindComponent<QuorvellSolitaire>();
    const auto at = sim::GreedyMove(host.engine());
    if (!board || !at) return nullptr;
    GameObject* target = host.engine().events().Raycast(*at);
    Card* card = target ? target->GetComponent<Card>() : nullptr;
    host.TapWorld(*at);
    return card;
}

// With motion reduced a moved card is on the stash at once (and lands when it would have),
// points show at the score display at once, a refused tap dims the card where it lies, and
// the scenery stands still; with it back on, the scenery moves again.
TEST(OptionsTest, WithReducedMotionWhatWouldTravelJumpsAndTheSceneryStandsStill) {
    Host host;
    Launch(host, 10, true);
    BackgroundController* scenery = BackgroundController::instance();
    ASSERT_NE(scenery, nullptr);
    host.Advance(1);
    EXPECT_EQ(scenery->cloud1TweenID(), -1);
    const Vec2 clouds = scenery->cloud1->rect().anchoredPosition;
    host.Advance(2);
    EXPECT_EQ(scenery->cloud1->rect().anchoredPosition, clouds);

    Press(host, "PracticeButton");
    host.Advance(1);
    auto* board = host.engine().FindComponent<QuorvellSolitaire>();
    ASSERT_NE(board, nullptr);
    Card* moved = TapAGoodMove(host);
    ASSERT_NE(moved, nullptr);
    host.Frames(1);
    EXPECT_EQ(moved->rect().anchoredPosition, (Vec2{board->stackPositionX, board->DeckRowY()}));
    EXPECT_EQ(moved->rect().Size(), (Vec2{board->deckCardWidth, board->deckCardHeight}));
    EXPECT_FALSE(board->NothingInFlight()) << "it lands when it would have";
    for (SayPoint* say : host.engine().FindComponents<SayPoint>())
        if (say->award() && say->target) {
            const Vec2 text = say->sayText->rect().WorldPosition().xy();
            const Vec2 score = say->target->rect().WorldPosition().xy();
            EXPECT_NEAR(text.x, score.x, 0.5f);
            EXPECT_NEAR(text.y, score.y, 0.5f);
        }
    host.Advance(3);
    EXPECT_TRUE(board->NothingInFlight());

    // A refused tap: an uncovered pile card that does not go onto the stash.
    Card* refused = nullptr;
    for (int draw = 0; draw < 10 && !refused; ++draw) {
        const int stashCode = board->stashedCards.back()->Number();
        for (const auto& pile : *board->cards)
            if (!pile.empty() && !pile.back()->blocked && pile.back()->Flipped() &&
                !CodesCombine(stashCode, pile.back()->Number()))
                refused = pile.back();
        if (!refused) host.TapWorld(sim::TapPoint(*board->deckCards.back())), host.Advance(1);
    }
    ASSERT_NE(refused, nullptr) << "a card that does not go, within ten draws";
    {
        const Vec2 rest = refused->rect().anchoredPosition;
        host.TapWorld(sim::TapPoint(*refused));
        host.Advance(CardShake::kDuration / 2);
        EXPECT_EQ(refused->rect().anchoredPosition, rest);
        EXPECT_LT(refused->cardImage->color.r, 0.9f) << "dimmed instead";
        host.Advance(CardShake::kDuration);
        EXPECT_FLOAT_EQ(refused->cardImage->color.r, 1);
    }

    PlayerOptions(host.engine()).SetReducedMotion(false);
    host.Frames(2);
    EXPECT_NE(scenery->cloud1TweenID(), -1);
    host.Advance(1);
    EXPECT_NE(scenery->cloud1->rect().anchoredPosition, clouds);
}

// The other hand's layout, chosen in the middle of a hand, lays the deck row out at once:
// the deck and the stash change places and the undo button goes beyond the stash.
TEST(OptionsTest, TheLeftHandedLayoutComesAtOnceInAHand) {
    Host host;
    Launch(host);
    Press(host, "PracticeButton");
    host.Advance(1);
    auto* board = host.engine().FindComponent<QuorvellSolitaire>();
    ASSERT_NE(board, nullptr);
    const float deck = board->deckPositionX, stash = board->stackPositionX;
    ASSERT_LT(deck, stash);
    Press(host, "PauseButton");
    Press(host, "PauseSettingsButton");
    Press(host, "LeftHandedToggle");
    EXPECT_FLOAT_EQ(board->deckPositionX, stash);
    EXPECT_FLOAT_EQ(board->stackPositionX, deck);
    EXPECT_FLOAT_EQ(board->deckCards.back()->rect().anchoredPosition.x, stash);
    EXPECT_FLOAT_EQ(board->stashedCards.back()->rect().anchoredPosition.x, deck);
    const Rect undo = host.engine().Find("UndoButton")->rect().WorldRect();
    const Rect stashCard = board->stashedCards.back()->rect().WorldRect();
    EXPECT_LT(undo.x + undo.width, stashCard.x);
}

}  // namespace
}  // namespace quorvell
