// The game screen's HUD: score display and floating points, countdown, key counter and flying
// key, the two combo meters, the pile-end banner and the mascot; and the sound controller.
//
// Layout. Portrait (canvas about 1080 x 1920) keeps the HUD in the top 530 units, above the
// piles: score in the top centre between the back and pause buttons, the timer on the left,
// the mascot on the right, the meter in one row across the bottom of the band. Landscape
// (about 1920 x 1080) keeps it in the left 620 units beside the piles: score, timer, the
// mascot, then the combo label and the meter in three rows of nine. The orientation layout moves
// the parts when the orientation changes; the combo meters stay where they are built, since each
// shows only in its own orientation. The key counter and the pile-end banner pop up over the board.
#include "content/hud.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/sounds.h"
#include "content/ui_kit.h"
#include "hud/combo_audio_player.h"
#include "hud/combo_lights.h"
#include "hud/end_of_hand_banner.h"
#include "hud/founded_key.h"
#include "hud/pile_end_controller.h"
#include "hud/say_point.h"
#include "hud/score_animation_controller.h"
#include "hud/score_board.h"
#include "hud/timer.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "presentation/dude_animation_controller.h"
#include "presentation/sound_controller.h"

namespace quorvell::content {

namespace {

constexpr Color kGold = Color::Rgb(0xFCE49A);

constexpr int kMeterLights = 27;
constexpr float kPortraitLightSize = 33, kPortraitLightGap = 35;
constexpr float kLandscapeLightSize = 50, kLandscapeLightGap = 58;
constexpr int kLandscapeLightsPerRow = 9;

// The HUD's artwork, made once by RegisterHudResources and shared by every build.
SkeletonDataPtr Skeleton(Engine& engine, const std::string& name, SkeletonDataPtr (*make)()) {
    if (auto data = engine.resources().GetSkeleton(name)) return data;
    return make();
}

SpritePtr Sprite(Engine& engine, const std::string& name, SpritePtr (*make)()) {
    if (auto sprite = engine.resources().GetSprite(name)) return sprite;
    return make();
}

SkeletonAnimation& Display(GameObject& object, SkeletonDataPtr data) {
    auto& display = object.AddComponent<SkeletonAnimation>();
    display.skeletonData = std::move(data);
    return display;
}

// A floating points text: the object centred on its anchored position, the text inside it
// anchored at the centre so that an anchored position of d puts the text on d.
TemplateFactory FloatingText(const std::string& name, float fontSize, Color color) {
    return [name, fontSize, color](Engine& engine) {
        auto root = engine.CreateDetached(name);
        root->rect().anchorMin = root->rect().anchorMax = root->rect().pivot = kCentre;
        root->rect().sizeDelta = {260, 100};
        Text& text = AddValueText(*root, "SayText", "",
                                  {fontSize, color, true, kHudText.outline, TextAlign::Center,
                                   kSceneryOutline},
                                  {260, 100});
        text.color.a = 0;
        auto& say = root->AddComponent<SayPoint>();
        say.sayText = &text;
        return root;
    };
}

// One combo meter; lights in order, star at the multiplier steps, all unlit.
void BuildMeter(GameObject& meter, const SkeletonDataPtr& lights, bool portrait,
                const std::vector<int>& stars, std::vector<Ref<SkeletonAnimation>>& out,
                std::vector<Ref<SkeletonAnimation>>& tutorial) {
    const float size = portrait ? kPortraitLightSize : kLandscapeLightSize;
    const float gap = portrait ? kPortraitLightGap : kLandscapeLightGap;
    auto placeOf = [&](int i) -> Vec2 {
        if (portrait) return {(i - (kMeterLights - 1) * 0.5f) * gap, 0};
        const int column = i % kLandscapeLightsPerRow, row = i / kLandscapeLightsPerRow;
        return {(column - (kLandscapeLightsPerRow - 1) * 0.5f) * gap, -row * gap};
    };
    for (int i = 0; i < kMeterLights; ++i) {
        GameObject* o =
            AddPart(meter, "ComboLight" + std::to_string(i + 1), {size, size}, kCentre, placeOf(i));
        auto& light = Display(*o, lights);
        bool star = false;
        for (int s : stars) star |= s == i;
        light.SetAnimation(0, star ? "star_glow" : "circle_glow", false)->timeScale = 0;
        out.emplace_back(&light);
    }
    // The tutorial's pointers sit over the first three lights, a little larger.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = AddPart(meter, "TutorialLight" + std::to_string(i + 1),
                                {size * 1.6f, size * 1.6f}, kCentre, placeOf(i));
        auto& light = Display(*o, lights);
        light.SetAnimation(0, i == 2 ? "star" : "circle", true);
        light.freeze = true;
        o->SetActive(false);
        tutorial.emplace_back(&light);
    }
}

}  // namespace

void RegisterHudResources(Engine& engine) {
    Resources& r = engine.resources();
    r.RegisterSkeleton("hud/combo_light", art::ComboLight());
    r.RegisterSkeleton("hud/key_light", art::KeyLight());
    r.RegisterSkeleton("hud/timer_highlight", art::TimerHighlight());
    r.RegisterSkeleton("hud/mascot", art::Mascot());
    r.RegisterSprite("hud/flying_key", art::FlyingKey());
    r.RegisterSprite("hud/score_panel", art::ScorePanel());
    r.RegisterSprite("hud/timer_panel", art::TimerPanel());
    r.RegisterSprite("hud/key_counter", art::KeyCounterPlate());
    r.RegisterSprite("hud/mascot_frame", art::MascotFrame());
    r.RegisterSprite("hud/white", art::WhitePixel());
    r.RegisterSheet("hud/pile_end", art::PileEndBanners());
    r.RegisterTemplate("hud/floating_points", FloatingText("FloatingPoints", 56, kGold));
    r.RegisterTemplate("hud/floating_key_points",
                       FloatingText("FloatingKeyPoints", 64, kHudText.color));
}

void BuildHud(Engine& engine, GameObject& hud, HudRefs& refs) {
    auto& layout = hud.AddComponent<OrientationLayout>();
    auto place = [&](GameObject* part, Place portrait, Place landscape) {
        layout.Add(part, portrait, landscape);
    };

    // Score: the backdrop that the game-screen layout keeps 120 above the panel (it draws
    // nothing: the framed panel stands on the table by itself), the panel with the display,
    // and the point the floating texts fly to.
    GameObject* backdrop = AddPart(hud, "ScoreBackground", {420, 260});
    GameObject* scorePanel = AddPart(hud, "ScorePanel", {360, 120});
    AddPicture(*scorePanel, Sprite(engine, "hud/score_panel", art::ScorePanel));
    place(scorePanel, {kTopCentre, {0, -90}}, {kTopLeft, {330, -90}});
    backdrop->rect().anchorMin = backdrop->rect().anchorMax = kTopLeft;
    auto& scoreBoard = scorePanel->AddComponent<ScoreBoard>();
    scoreBoard.scoreText =
        &AddValueText(*scorePanel, "ScoreText", "0", WithSize(kHudText, 60), {340, 100});
    // The points land and fade beside the panel, not on its digits: below it in portrait
    // (between the timer and the mascot), right of it in landscape (before the piles).
    GameObject* scoreTarget = AddPart(*scorePanel, "ScoreTarget", {10, 10});
    place(scoreTarget, {kCentre, {0, -110}}, {kCentre, {290, 0}});

    // Countdown, with the tutorial's highlight over it.
    GameObject* timerPanel = AddPart(hud, "TimerPanel", {260, 110});
    AddPicture(*timerPanel, Sprite(engine, "hud/timer_panel", art::TimerPanel));
    place(timerPanel, {kTopLeft, {190, -230}}, {kTopLeft, {180, -235}});
    auto& timer = timerPanel->AddComponent<Timer>();
    timer.timerText =
        &AddValueText(*timerPanel, "TimerText", "05:00", WithSize(kHudText, 56), {240, 100});
    GameObject* highlight = AddPart(*timerPanel, "TimerHighlight", {260, 110});
    timer.highLight =
        &Display(*highlight, Skeleton(engine, "hud/timer_highlight", art::TimerHighlight));
    highlight->SetActive(false);

    // The key counter pops up beside the found key's resting place (the middle of the
    // board, 100 below the centre) while the key glows. Plate and count are one object, so
    // that they show and hide together; the count sits right of the plate's key icon.
    GameObject* keyCounter = AddPart(hud, "KeyCounter", {200, 90}, kCentre, {200, -100});
    AddPicture(*keyCounter, Sprite(engine, "hud/key_counter", art::KeyCounterPlate));
    Text& keyText = keyCounter->AddComponent<Text>();
    keyText.text = "0/3";
    keyText.fontSize = 40;
    keyText.bold = true;
    keyText.color = kHudText.color;
    keyText.outline = kHudText.outline;
    keyText.outlineWidth = kHudText.outlineWidth;

    // The mascot in his frame.
    GameObject* mascotFrame = AddPart(hud, "MascotFrame", {290, 340});
    AddPicture(*mascotFrame, Sprite(engine, "hud/mascot_frame", art::MascotFrame));
    place(mascotFrame, {kTopRight, {-195, -300}}, {kTopLeft, {310, -510}});
    GameObject* mascot = AddPart(hud, "Mascot", {255, 306});
    place(mascot, {kTopRight, {-195, -300}}, {kTopLeft, {310, -510}});
    auto& dude = Display(*mascot, Skeleton(engine, "hud/mascot", art::Mascot));
    dude.SetAnimation(0, "smelling_coffee", true);
    auto& dudeController = mascot->AddComponent<DudeAnimationController>();
    dudeController.skeletonAnimation = &dude;
    dudeController.statesAndAnimations = {{"smelling", "smelling_coffee"},
                                          {"drinking", "drinking_coffee"},
                                          {"laughting", "laughting"},
                                          {"spitting", "spitting_coffee"}};

    // The two combo meters and the landscape label.
    const SkeletonDataPtr lights = Skeleton(engine, "hud/combo_light", art::ComboLight);
    auto& combo = hud.AddComponent<ComboLights>();
    GameObject* portraitMeter = AddPart(
        hud, "ComboLightsPortrait", {kMeterLights * kPortraitLightGap, 50}, kTopCentre, {0, -490});
    GameObject* landscapeMeter =
        AddPart(hud, "ComboLightsLandscape", {kLandscapeLightsPerRow * kLandscapeLightGap, 180},
                kTopLeft, {310, -800});
    BuildMeter(*portraitMeter, lights, true, combo.multipliers, combo.comboLightsPortrait,
               combo.tutorialLightsPortrait);
    BuildMeter(*landscapeMeter, lights, false, combo.multipliers, combo.comboLightsLandscape,
               combo.tutorialLightsLandscape);
    Text& comboLabel =
        AddValueText(hud, "ComboLabel", "", kHudText, {400, 60}, kTopLeft, {310, -735});
    CaptionBy(comboLabel, "combo");

    // The pile-end banner. Its holder is what moves with the orientation, so that the
    // banner's own rest position (taken by the controller) never changes.
    GameObject* bannerHolder = AddPart(hud, "PileEndBanner", {600, 200});
    place(bannerHolder, {kTopCentre, {0, -725}}, {kTopLeft, {1195, -420}});
    GameObject* banner = AddPart(*bannerHolder, "Banner", {600, 200});
    Image& bannerImage = AddPicture(*banner, nullptr);
    auto& pileEnd = bannerHolder->AddComponent<PileEndController>();
    pileEnd.image = &bannerImage;
    pileEnd.sprites = engine.resources().LoadAll("hud/pile_end");
    if (pileEnd.sprites.empty()) pileEnd.sprites = art::PileEndBanners();

    // The moment a hand ends by itself, over the middle of the board.
    GameObject* endHolder = AddPart(hud, "EndOfHand", {900, 200});
    place(endHolder, {kCentre, {0, 40}}, {kCentre, {234, 0}});
    auto& endOfHand = endHolder->AddComponent<EndOfHandBanner>();
    GameObject* endBanner = AddPart(*endHolder, "EndOfHandBanner", {900, 200});
    Image& endPlate = AddPicture(*endBanner, Sprite(engine, "hud/white", art::WhitePixel),
                                 Color::Rgb(0x0E2A1E, endOfHand.plateOpacity));
    TextStyle endStyle = WithSize(kHudText, 96);
    endStyle.color = kGold;
    Text& endText = AddValueText(*endBanner, "EndOfHandText", "", endStyle, {880, 180});
    endBanner->SetActive(false);
    endOfHand.banner = endBanner;
    endOfHand.text = &endText;
    endOfHand.plate = &endPlate;

    // Floating points, over everything else of the HUD.
    GameObject* floating = hud.CreateChild("ScoreAnimation");
    floating->rect().Stretch();
    auto& scoreAnimation = floating->AddComponent<ScoreAnimationController>();
    scoreAnimation.sayTemplate = FloatingText("FloatingPoints", 56, kGold);
    scoreAnimation.keySayTemplate = FloatingText("FloatingKeyPoints", 64, kHudText.color);
    scoreAnimation.target = scoreTarget;

    // The flying key and its glow; the key joins the cards' frame when it starts.
    GameObject* key = AddPart(hud, "FlyingKey", {50, 50});
    AddPicture(*key, Sprite(engine, "hud/flying_key", art::FlyingKey));
    GameObject* glow = AddPart(*key, "KeyLight", {200, 200});
    auto& keyLight = Display(*glow, Skeleton(engine, "hud/key_light", art::KeyLight));
    keyLight.SetAnimation(0, "key light", false)->timeScale = 0;
    key->SetActive(false);
    auto& foundedKey = hud.AddComponent<FoundedKey>();
    foundedKey.keyAnimation = &keyLight;
    foundedKey.keyImage = key;
    foundedKey.keyFoundText = &keyText;
    foundedKey.scoreAnimation = &scoreAnimation;

    refs.foundedKey = &foundedKey;
    refs.comboLights = &combo;
    refs.timer = &timer;
    refs.pileEndController = &pileEnd;
    refs.scoreBoard = &scoreBoard;
    refs.scoreAnimation = &scoreAnimation;
    refs.dudeAnimation = &dudeController;
    refs.endOfHand = &endOfHand;
    refs.landscapeComboLights = landscapeMeter;
    refs.portraitComboLights = portraitMeter;
    refs.comboLabel = &comboLabel.gameObject();
    refs.scoreBackground = backdrop;
    refs.scorePanel = scorePanel;
}

void BuildSoundController(Engine&, GameObject& object) {
    auto source = [&object](AudioClipPtr clip, bool loop = false) {
        auto& s = object.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        s.playOnAwake = false;
        return &s;
    };
    auto& music = *source(sounds::AmbientMusic(), true);
    auto& cardMovement = *source(sounds::CardMovement());
    auto& countdown = *source(sounds::CountdownTick());
    auto& multiplier = *source(sounds::Multiplier());
    auto& pileEnd = *source(sounds::PileEnd(1));
    auto& general = *source(sounds::Score());

    auto& controller = object.AddComponent<SoundController>();
    controller.backgroundSource = &music;
    controller.cardMovementSource = &cardMovement;
    controller.countdownSorce = &countdown;
    controller.multiplierSource = &multiplier;
    controller.pileEndSource = &pileEnd;
    controller.generalAudioSource = &general;
    controller.unlocClip = sounds::Unlock();
    controller.scoreClip = sounds::Score();
    controller.logoSoundSource = sounds::Logo();
    controller.comboSources = sounds::ComboClips();
    controller.pileEndClips = sounds::PileEndClips();
    object.AddComponent<ComboAudioPlayer>();
}

}  // namespace quorvell::content
