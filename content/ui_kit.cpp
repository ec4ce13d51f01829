/*
 * Builds the rectangles, pictures, texts, controls and popups of the screens as named children of
 * a given object. RegisterKitSprites has to run before the builders that name a kit sprite, since
 * AddImage looks the sprite up at the moment of the call. The larger builders are put together
 * from the smaller ones: a control is a rectangle, an image and a control component, and a popup
 * is a detached root with a mask and a titled panel. OrientationLayout works after building: it
 * keeps two places for a part and rewrites the part's rectangle when the orientation event
 * arrives.
 */
#include "content/ui_kit.h"

#include <algorithm>

#include "bus/event_manager.h"
#include "content/art.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "presentation/text_controller.h"
#include "screens/blur.h"
#include "screens/orientation_manager.h"
#include "screens/popup_manager.h"

namespace quorvell::content {

namespace {
// Deep enough that a white label stands 4.5:1 from every part of the face behind it.
constexpr Color kPlayColour = Color::Rgb(0x1F6E44);
constexpr Color kPlainColour = Color::Rgb(0x7E4F25);
constexpr Color kAlertColour = Color::Rgb(0xA63428);

// Plain leaves the switch for the return below it, so a value outside the enum also gets the plain
// face and no path ends without a name.
std::string ButtonSpriteName(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Play:
            return "screens/button_play";
        case ButtonStyle::Alert:
            return "screens/button_alert";
        case ButtonStyle::Plain:
            break;
    }
    return "screens/button_plain";
}

// The style is copied field by field, so changing a TextStyle later does not reach texts already
// built from it.
Text& AddStyledText(GameObject& object, const TextStyle& style) {
    Text& text = object.AddComponent<Text>();
    text.fontSize = style.fontSize;
    text.color = style.color;
    text.bold = style.bold;
    text.outline = style.outline;
    text.outlineWidth = style.outlineWidth;
    text.alignment = style.alignment;
    return text;
}
}  // namespace

// The builders spell these names out again as strings, so a sprite renamed here has to be renamed
// there too.
void RegisterKitSprites(Engine& engine) {
    Resources& r = engine.resources();
    r.RegisterSprite("screens/button_play", art::ButtonSprite(kPlayColour));
    r.RegisterSprite("screens/button_plain", art::ButtonSprite(kPlainColour));
    r.RegisterSprite("screens/button_alert", art::ButtonSprite(kAlertColour));
    r.RegisterSprite("screens/panel", art::PanelSprite());
    r.RegisterSprite("screens/mask", art::MaskSprite());
    r.RegisterSprite("screens/toggle_on", art::ToggleOn());
    r.RegisterSprite("screens/toggle_off", art::ToggleOff());
    r.RegisterSprite("screens/slider_back", art::SliderBack());
    r.RegisterSprite("screens/slider_knob", art::SliderKnob());
    r.RegisterSprite("screens/slider_fill", art::SliderFill());
    r.RegisterSprite("screens/white", art::WhitePixel());
    // AddIconButton puts the same prefix before its glyph, so a glyph left out of this list has no
    // sprite here under the name the button asks for.
    for (const std::string& glyph :
         {art::kGlyphPause, art::kGlyphBack, art::kGlyphClose, art::kGlyphSoundOn,
          art::kGlyphSoundOff, art::kGlyphSettings, art::kGlyphPrevious, art::kGlyphNext,
          art::kGlyphHint})
        r.RegisterSprite("screens/icon_" + glyph, art::IconButton(glyph));
    r.RegisterSprite("screens/icon_statistics", art::StatisticsButton());
}

// ---- Rectangles

GameObject* AddRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    GameObject* o = parent.CreateChild(name);
    // Anchor and pivot are the same point, so `position` runs from a corner or edge of the parent
    // to the same corner or edge of the child: kTopCentre with {0, -70} sets the child's top edge
    // 70 below the parent's top.
    o->rect().AnchorAndPivot(anchor);
    o->rect().anchoredPosition = position;
    o->rect().sizeDelta = size;
    return o;
}

GameObject* AddPart(GameObject& parent, const std::string& name, Vec2 size, Vec2 anchor,
                    Vec2 position) {
    GameObject* o = parent.CreateChild(name);
    o->rect().anchorMin = o->rect().anchorMax = anchor;
    // With the pivot at the centre, a later change of size spreads evenly around `position`,
    // whatever the anchor.
    o->rect().pivot = kCentre;
    o->rect().anchoredPosition = position;
    o->rect().sizeDelta = size;
    return o;
}

// On a stretched child, sizeDelta is the difference from the parent's size, not a size of its own;
// AddButton relies on this to inset its label.
GameObject* AddStretched(GameObject& parent, const std::string& name) {
    GameObject* o = parent.CreateChild(name);
    o->rect().Stretch();
    return o;
}

// ---- Pictures

Image& AddImage(GameObject& object, const std::string& sprite, Color color) {
    Image& image = object.AddComponent<Image>();
    image.sprite = object.engine().resources().GetSprite(sprite);
    image.color = color;
    return image;
}

Image& AddPicture(GameObject& object, SpritePtr sprite, Color color) {
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// ---- Texts

Text& AddCaption(GameObject& parent, const std::string& name, const std::string& key,
                 const TextStyle& style, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = AddRect(parent, name, anchor, position, size);
    Text& text = AddStyledText(*o, style);
    CaptionBy(text, key);
    return text;
}

// No TextController is put beside this text, so nothing replaces the value when the object becomes
// active; the caller keeps the returned reference for later values.
Text& AddValueText(GameObject& parent, const std::string& name, const std::string& value,
                   const TextStyle& style, Vec2 size, Vec2 anchor, Vec2 position) {
    GameObject* o = AddPart(parent, name, size, anchor, position);
    Text& text = AddStyledText(*o, style);
    text.text = value;
    return text;
}

void CaptionBy(Text& text, const std::string& key) {
    // A caption's length depends on the language: it shrinks rather than spill out.
    text.shrinkToFit = true;
    // An existing controller is used again, so a second call on the same text changes its key and
    // does not leave two controllers writing one text.
    auto* controller = text.gameObject().GetComponent<TextController>();
    if (!controller) controller = &text.gameObject().AddComponent<TextController>();
    controller->text = key;
}

// ---- Controls

Button& AddButton(GameObject& parent, const std::string& name, const std::string& captionKey,
                  Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick,
                  ButtonStyle style) {
    GameObject* o = AddRect(parent, name, anchor, position, size);
    // Only the hit area grows to the least tap size, not the face: a button 100 high still takes
    // presses over 132.
    AddImage(*o, ButtonSpriteName(style)).minHitSize = {kMinTapSize, kMinTapSize};
    Button& button = o->AddComponent<Button>();
    button.onClick = std::move(onClick);
    // Insets and font follow the height alone: on a 400 x 120 button the label is 36 narrower and
    // 12 lower than the face, with text of size 48.
    GameObject* label = AddStretched(*o, "Label");
    // Over the face, above its shadow, clear of the rounded ends.
    label->rect().sizeDelta = {-size.y * 0.3f, -size.y * 0.1f};
    Text& text = AddStyledText(
        *label, {size.y * 0.4f, Color::White(), true, Color::Clear(), TextAlign::Center});
    CaptionBy(text, captionKey);
    return button;
}

Button& AddIconButton(GameObject& parent, const std::string& name, const std::string& glyph,
                      Vec2 anchor, Vec2 position, std::function<void()> onClick) {
    return AddRoundButton(parent, name, "screens/icon_" + glyph, anchor, position,
                          std::move(onClick));
}

Button& AddRoundButton(GameObject& parent, const std::string& name, const std::string& sprite,
                       Vec2 anchor, Vec2 position, std::function<void()> onClick) {
    // The picture is 22 short of kMinTapSize, so two of these side by side need their positions at
    // least 132 apart to keep their hit areas from overlapping.
    GameObject* o = AddRect(parent, name, anchor, position, {110, 110});
    AddImage(*o, sprite).minHitSize = {kMinTapSize, kMinTapSize};
    Button& button = o->AddComponent<Button>();
    button.onClick = std::move(onClick);
    return button;
}

Toggle& AddToggle(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject* o = AddRect(parent, name, anchor, position, {128, 64});
    AddImage(*o, "screens/toggle_off").minHitSize = {kMinTapSize, kMinTapSize};
    GameObject* on = AddStretched(*o, "On");
    // The "On" picture covers the off picture, so it must let presses through to the image on the
    // object that carries the Toggle.
    AddImage(*on, "screens/toggle_on").raycastTarget = false;
    Toggle& toggle = o->AddComponent<Toggle>();
    toggle.graphic = on;
    return toggle;
}

Slider& AddSlider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject* o = AddRect(parent, name, anchor, position, {500, 64});
    AddImage(*o, "screens/slider_back").minHitSize = {kMinTapSize, kMinTapSize};
    // The filled part of the track, inside its dark edge, up to the knob.
    GameObject* fill = AddStretched(*o, "Fill");
    // A filled image can show just a part of itself, so this one spans the whole track and can
    // still end at the knob.
    Image& filled = AddImage(*fill, "screens/slider_fill");
    filled.raycastTarget = false;
    filled.type = Image::Type::Filled;
    GameObject* handle = AddRect(*o, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
    // AddRect left the pivot on the knob's left edge; moved to the centre, it is the knob's middle
    // that sits on the start of the track.
    handle->rect().pivot = kCentre;
    AddImage(*handle, "screens/slider_knob").raycastTarget = false;
    Slider& slider = o->AddComponent<Slider>();
    slider.fill = fill;
    slider.handle = handle;
    return slider;
}

// ---- Popups

std::unique_ptr<GameObject> MakePopupRoot(Engine& engine, const std::string& name) {
    // The caller owns the root through the returned pointer until handing it on.
    auto root = engine.CreateDetached(name);
    root->rect().Stretch();
    GameObject* mask = AddStretched(*root, "Mask");
    // AddImage and not AddPicture: a picture would let taps through to the screen beneath.
    AddImage(*mask, "screens/mask");
    root->AddComponent<Blur>().backPanel = mask;
    return root;
}

// The title box is 110 narrower than the panel and at most 700 wide: a panel 810 wide gives 700,
// one 600 wide gives 490. The panel must therefore be wider than 110.
GameObject& AddPopupPanel(GameObject& popup, const std::string& name, const std::string& titleKey,
                          Vec2 size) {
    GameObject* panel = AddRect(popup, name, kCentre, {0, 0}, size);
    AddImage(*panel, "screens/panel");
    // Clear of the panel's frame, its corner ornaments and a close control in the corner.
    AddCaption(*panel, "Title", titleKey, WithSize(kPanelText, 64), kTopCentre, {0, -70},
               {std::min(700.f, size.x - 110), 90});
    return *panel;
}

std::unique_ptr<GameObject> MakePopupFrame(Engine& engine, const std::string& name,
                                           const std::string& titleKey) {
    auto root = MakePopupRoot(engine, name);
    AddPopupPanel(*root, "Panel", titleKey, kPanelSize);
    return root;
}

// The popup must have a child named "Panel", as MakePopupFrame gives it; this lookup is not for
// popups whose panels go by other names.
GameObject& PopupPanel(GameObject& popup) {
    return *popup.FindChild("Panel");
}

void CloseTopPopup() {
    // Without a popup manager the tap does nothing.
    if (auto* popups = PopupManager::instance()) popups->ClosePopup();
}

// Two buttons of kPanelButtonSize fit the row: 330 + 40 + 330 is 700 of its 720. A third would
// not.
GameObject& AddButtonRow(GameObject& panel) {
    GameObject* row = AddRect(panel, "Buttons", kBottomCentre, {0, 80}, {720, 100});
    row->AddComponent<HorizontalLayoutGroup>().spacing = 40;
    return *row;
}

// Any deactivation counts as closing, so this does not belong on a popup that is hidden to be
// shown again.
void DiscardWhenClosed::OnDisable() {
    engine().Destroy(&gameObject());
}

// ---- Places per orientation

void OrientationLayout::Add(GameObject* part, const Place& portrait, const Place& landscape) {
    // `part` must not be null. The current orientation is not asked here, so a part added while
    // the component is already active waits for the next Arrange to get its portrait place.
    entries.push_back({Ref<GameObject>(part), portrait, landscape});
    part->rect().anchorMin = part->rect().anchorMax = landscape.anchor;
    part->rect().anchoredPosition = landscape.position;
    if (landscape.size.x != 0 || landscape.size.y != 0) part->rect().sizeDelta = landscape.size;
}

void OrientationLayout::OnEnable() {
    EventManager::StartListening(NotificationType::OrientationChanged,
                                 {this, &OrientationLayout::Arrange});
    // Changes that came while the component was inactive went unheard, so the places are brought
    // up to date once by hand.
    Arrange({});
}

// Names the same object and method as OnEnable, so that the listener added there is the one taken
// away.
void OrientationLayout::OnDisable() {
    EventManager::StopListening(NotificationType::OrientationChanged,
                                {this, &OrientationLayout::Arrange});
}

void OrientationLayout::Arrange(const Payload&) {
    OrientationManager* orientation = OrientationManager::instance();
    // With no orientation manager the answer is landscape, which matches the place Add has already
    // given.
    const bool portrait = orientation && orientation->IsPortrait();
    for (Entry& e : entries) {
        GameObject* part = e.part.get();
        // The entry of a part that is gone stays in the table and is passed over.
        if (!part) continue;
        const Place& place = portrait ? e.portrait : e.landscape;
        part->rect().anchorMin = part->rect().anchorMax = place.anchor;
        part->rect().anchoredPosition = place.position;
        // One non-zero coordinate makes the size count as given, and it is then applied whole: {0,
        // 90} also sets the width to 0.
        if (place.size.x != 0 || place.size.y != 0) part->rect().sizeDelta = place.size;
    }
}

}  // namespace quorvell::content
