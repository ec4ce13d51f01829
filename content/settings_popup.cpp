// The "Settings" popup, made from its template at every opening: the sound switch, the music
// and effects volumes, the language, the card faces with a small pile that shows them, the
// left-handed layout and reduced motion. One panel, laid out for the orientation: a column
// of rows in portrait, two columns in landscape.
#include <array>
#include <string>

#include "content/art.h"
#include "content/scene_parts.h"
#include "content/ui_kit.h"
#include "bus/event_manager.h"
#include "hud/game_cards.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/player_options.h"
#include "presentation/sound_button.h"
#include "screens/settings_popup.h"

namespace quorvell::content {

namespace {

constexpr float kRowHeight = 136;
constexpr Vec2 kPortraitPanel{960, 1300}, kLandscapePanel{1640, 800};
constexpr float kPortraitRowWidth = 820, kLandscapeRowWidth = 660;

// A row's place in each orientation, from the panel's centre.
struct RowPlace {
    Vec2 portrait, landscape;
};
// Sound, music, effects and language; then the card faces, left-handed and reduced motion.
constexpr std::array<RowPlace, 8> kRows{{
    {{0, 430}, {-365, 170}},
    {{0, 294}, {-365, 34}},
    {{0, 158}, {-365, -102}},
    {{0, 22}, {-365, -238}},
    {{0, -114}, {365, 170}},
    {{0, -250}, {365, 34}},
    {{0, -386}, {365, -102}},
    {{0, -522}, {365, -238}},
}};

// What a small pile of four cards shows of the chosen faces: each suit once, the three above
// as a covered card's strip, the last whole. Sheet indices (clubs, spades, hearts, diamonds).
constexpr std::array<int, 4> kPreviewCards{25, 35, 45, 0};  // K spades, 10 hearts, 7 diamonds, A clubs
constexpr Vec2 kPreviewCard{120, 150};
constexpr float kPreviewStrip = kPreviewCard.y * 34 / 223;

class CardFacesPreview : public Component {
  public:
    std::array<Ref<Image>, 4> cards;

    void OnEnable() override {
        EventManager::StartListening(NotificationType::OptionsChanged,
                                     {this, &CardFacesPreview::Show});
        Show({});
    }
    void OnDisable() override {
        EventManager::StopListening(NotificationType::OptionsChanged,
                                    {this, &CardFacesPreview::Show});
    }
    void Show(const Payload&) {
        const PlayerOptions options(engine());
        const auto& sheet = engine().resources().LoadAll(
            GameCards::SheetName(options.FourColours(), options.LargeIndices()));
        for (size_t i = 0; i < cards.size(); ++i)
            if (Image* image = cards[i].get(); image && size_t(kPreviewCards[i]) < sheet.size())
                image->sprite = sheet[size_t(kPreviewCards[i])];
    }
};

TextStyle LabelStyle() {
    TextStyle style = WithSize(kPanelText, 40);
    style.alignment = TextAlign::Left;
    return style;
}

// A row of the panel with its label on the left; the control goes on its right end.
GameObject& AddRow(GameObject& panel, OrientationLayout& layout, size_t index,
                   const std::string& name, const std::string& labelKey, float labelWidth) {
    const RowPlace& at = kRows[index];
    GameObject* row = AddRect(panel, name, kCentre, {}, {kPortraitRowWidth, kRowHeight});
    row->rect().pivot = kCentre;
    layout.Add(row, {kCentre, at.portrait, {kPortraitRowWidth, kRowHeight}},
               {kCentre, at.landscape, {kLandscapeRowWidth, kRowHeight}});
    AddCaption(*row, "Label", labelKey, LabelStyle(), {0, 0.5f}, {0, 0}, {labelWidth, 90});
    return *row;
}

// The label reaches to the switch; on the rows the card preview stands beside, to it.
Toggle& AddToggleRow(GameObject& panel, OrientationLayout& layout, size_t index,
                     const std::string& name, const std::string& labelKey, bool besidePreview) {
    GameObject& row =
        AddRow(panel, layout, index, name + "Row", labelKey, besidePreview ? 380 : 490);
    return AddToggle(row, name, {1, 0.5f}, {0, 0});
}

Slider& AddSliderRow(GameObject& panel, OrientationLayout& layout, size_t index,
                     const std::string& name, const std::string& labelKey) {
    GameObject& row = AddRow(panel, layout, index, name + "Row", labelKey, 230);
    Slider& slider = AddSlider(row, name, {1, 0.5f}, {-20, 0});
    slider.gameObject().rect().sizeDelta = {400, 64};
    return slider;
}

void AddPreview(GameObject& row, std::array<Ref<Image>, 4>& cards) {
    // Between the label and the switch, over this row and the next.
    GameObject* pile = AddRect(row, "CardFacesPreview", {1, 0.5f}, {-210, 10},
                               {kPreviewCard.x, kPreviewCard.y + 3 * kPreviewStrip});
    pile->rect().pivot = {0.5f, 1};
    for (size_t i = 0; i < cards.size(); ++i) {
        GameObject* card = AddRect(*pile, "PreviewCard" + std::to_string(i), kTopCentre,
                                   {0, -kPreviewStrip * float(i)}, kPreviewCard);
        cards[i] = &AddPicture(*card, nullptr);
    }
}

std::unique_ptr<GameObject> BuildSettings(Engine& engine) {
    auto popup = MakePopupRoot(engine, "Settings");
    popup->AddComponent<DiscardWhenClosed>();
    GameObject& panel = AddPopupPanel(*popup, "Panel", "settings", kPortraitPanel);
    auto& layout = popup->AddComponent<OrientationLayout>();
    layout.Add(&panel, {kCentre, {}, kPortraitPanel}, {kCentre, {}, kLandscapePanel});
    auto& settings = panel.AddComponent<SettingsPopup>();
    Ref<SettingsPopup> self(&settings);
    auto act = [self](void (SettingsPopup::*method)()) {
        return [self, method] {
            if (SettingsPopup* s = self.get()) (s->*method)();
        };
    };
    auto onToggle = [self](void (SettingsPopup::*method)(bool)) {
        return [self, method](bool on) {
            if (SettingsPopup* s = self.get()) (s->*method)(on);
        };
    };
    auto onSlide = [self](void (SettingsPopup::*method)(float)) {
        return [self, method](float value) {
            if (SettingsPopup* s = self.get()) (s->*method)(value);
        };
    };

    AddToggleRow(panel, layout, 0, "SettingsSoundToggle", "sound", false)
        .gameObject()
        .AddComponent<SoundButton>();
    Slider& music = AddSliderRow(panel, layout, 1, "MusicSlider", "settingsMusic");
    music.onValueChanged = onSlide(&SettingsPopup::SetMusicVolume);
    Slider& effects = AddSliderRow(panel, layout, 2, "EffectsSlider", "settingsEffects");
    effects.onValueChanged = onSlide(&SettingsPopup::SetEffectsVolume);

    GameObject& language = AddRow(panel, layout, 3, "LanguageRow", "settingsLanguage", 190);
    AddIconButton(language, "LanguageNextButton", art::kGlyphNext, {1, 0.5f}, {0, 0},
                  act(&SettingsPopup::NextLanguage));
    TextStyle nameStyle = WithSize(kPanelText, 40);
    nameStyle.bold = true;
    settings.languageName = &AddCaption(language, "LanguageName", SettingsPopup::LanguageNameKey("en"),
                                        nameStyle, {1, 0.5f}, {-122, 0}, {220, 80});
    AddIconButton(language, "LanguagePreviousButton", art::kGlyphPrevious, {1, 0.5f}, {-352, 0},
                  act(&SettingsPopup::PreviousLanguage));

    Toggle& four = AddToggleRow(panel, layout, 4, "FourColoursToggle", "settingsFourColours", true);
    four.onValueChanged = onToggle(&SettingsPopup::SetFourColours);
    AddPreview(*four.gameObject().parent(),
               popup->AddComponent<CardFacesPreview>().cards);
    Toggle& large =
        AddToggleRow(panel, layout, 5, "LargeIndicesToggle", "settingsLargeIndices", true);
    large.onValueChanged = onToggle(&SettingsPopup::SetLargeIndices);
    Toggle& left = AddToggleRow(panel, layout, 6, "LeftHandedToggle", "settingsLeftHanded", false);
    left.onValueChanged = onToggle(&SettingsPopup::SetLeftHanded);
    Toggle& motion =
        AddToggleRow(panel, layout, 7, "ReducedMotionToggle", "settingsReducedMotion", false);
    motion.onValueChanged = onToggle(&SettingsPopup::SetReducedMotion);

    AddIconButton(panel, "SettingsCloseButton", art::kGlyphClose, {1, 1}, {-30, -30},
                  act(&SettingsPopup::Close));

    settings.musicSlider = &music;
    settings.effectsSlider = &effects;
    settings.fourColoursToggle = &four;
    settings.largeIndicesToggle = &large;
    settings.leftHandedToggle = &left;
    settings.reducedMotionToggle = &motion;
    return popup;
}

}  // namespace

void RegisterSettingsTemplate(Engine& engine) {
    engine.resources().RegisterTemplate("UIScreens/Settings", BuildSettings);
}

}  // namespace quorvell::content
