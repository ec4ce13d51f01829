/*
 * Builds interface objects from small steps: a helper creates a child, places its rectangle, adds
 * the components and returns the part the caller goes on to wire up. AddRect and AddStretched do
 * the placing for the other helpers, and AddImage looks sprites up by name in the engine's
 * resources. RegisterScreenSprites therefore has to run before anything is built with them.
 * MakePopupFrame puts the pieces together into a detached popup owned by the caller, who reaches
 * its content area through PopupPanel.
 */
#include "content/screen_kit.h"

#include "content/art.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "screens/blur.h"

namespace quorvell::content {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
// Nine tenths of 900 x 1100 in both directions, so the proportions hold; 990 leaves 45 units free
// above and below in a height of 1080.
constexpr Vec2 kPanelSize{810, 990};  // the 900 x 1100 panel, fitting a 1080-unit height

// Colours are compared exactly, and one that is neither play nor alert gets the plain sprite. A
// new button colour needs a branch here and a sprite registered under the same name.
std::string ButtonSpriteName(Color base) {
    if (base == kPlayColour) return "screens/button_play";
    if (base == kAlertColour) return "screens/button_alert";
    return "screens/button_plain";
}
}  // namespace

void RegisterScreenSprites(Engine& engine) {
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
    r.RegisterSprite("screens/white", art::WhitePixel());
    // AddIconButton forms the same "screens/icon_" + glyph name, so a glyph it is to show has to
    // be in this list.
    for (const std::string& glyph : {art::kGlyphPause, art::kGlyphBack, art::kGlyphClose,
                                     art::kGlyphSoundOn, art::kGlyphSoundOff})
        r.RegisterSprite("screens/icon_" + glyph, art::IconButton(glyph));
}

// The position runs from the parent's anchor point to the same point of the child: anchor (0.5, 1)
// with position (0, -70) puts the child's top edge 70 units below the parent's.
GameObject* AddRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    GameObject* o = parent.CreateChild(name);
    o->rect().AnchorAndPivot(anchor);
    o->rect().anchoredPosition = position;
    o->rect().sizeDelta = size;
    return o;
}

GameObject* AddStretched(GameObject& parent, const std::string& name) {
    GameObject* o = parent.CreateChild(name);
    o->rect().Stretch();
    return o;
}

Image& AddImage(GameObject& object, const std::string& sprite, Color color) {
    Image& image = object.AddComponent<Image>();
    image.sprite = object.engine().resources().GetSprite(sprite);
    image.color = color;
    return image;
}

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* o = AddRect(parent, name, anchor, position, size);
    Text& label = o->AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& caption,
                  Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick,
                  Color base) {
    GameObject* o = AddRect(parent, name, anchor, position, size);
    AddImage(*o, ButtonSpriteName(base));
    Button& button = o->AddComponent<Button>();
    button.onClick = std::move(onClick);
    GameObject* label = AddStretched(*o, "Label");
    // On a stretched rectangle sizeDelta is added to the parent's size: a button 120 high gets a
    // label of 120 - 12 = 108 and a font size of 48.
    label->rect().sizeDelta = {0, -size.y * 0.1f};  // over the face, above its shadow
    Text& text = label->AddComponent<Text>();
    text.text = caption;
    text.fontSize = size.y * 0.4f;
    text.bold = true;
    return button;
}

Button& AddIconButton(GameObject& parent, const std::string& name, const std::string& glyph,
                      Vec2 anchor, Vec2 position, std::function<void()> onClick) {
    GameObject* o = AddRect(parent, name, anchor, position, {110, 110});
    AddImage(*o, "screens/icon_" + glyph);
    Button& button = o->AddComponent<Button>();
    button.onClick = std::move(onClick);
    return button;
}

Toggle& AddToggle(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject* o = AddRect(parent, name, anchor, position, {128, 64});
    AddImage(*o, "screens/toggle_off");
    GameObject* on = AddStretched(*o, "On");
    // Lies over the "off" picture, which stays in place beneath it. It takes no taps, so they
    // reach the image on the toggle's own object.
    AddImage(*on, "screens/toggle_on").raycastTarget = false;
    Toggle& toggle = o->AddComponent<Toggle>();
    toggle.graphic = on;
    return toggle;
}

Slider& AddSlider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject* o = AddRect(parent, name, anchor, position, {500, 64});
    AddImage(*o, "screens/slider_back");
    GameObject* fill = AddStretched(*o, "Fill");
    AddImage(*fill, "screens/white", Color::Rgb(0xE6B23E, 0.8f)).raycastTarget = false;
    GameObject* handle = AddRect(*o, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
    // AddRect has put the pivot on the knob's left edge along with the anchor. Moving it to the
    // middle makes the knob's centre the point that is placed along the track, so half the knob
    // overhangs at either end.
    handle->rect().pivot = kCentre;
    AddImage(*handle, "screens/slider_knob").raycastTarget = false;
    Slider& slider = o->AddComponent<Slider>();
    slider.fill = fill;
    slider.handle = handle;
    return slider;
}

std::unique_ptr<GameObject> MakePopupFrame(Engine& engine, const std::string& name,
                                           const std::string& title) {
    auto root = engine.CreateDetached(name);
    root->rect().Stretch();
    // Created before the panel, so that the panel is drawn on top of it and gets the taps within
    // its own area.
    GameObject* mask = AddStretched(*root, "Mask");
    AddImage(*mask, "screens/mask");
    Blur& blur = root->AddComponent<Blur>();
    blur.backPanel = mask;
    GameObject* panel = AddRect(*root, "Panel", kCentre, {0, 0}, kPanelSize);
    AddImage(*panel, "screens/panel");
    AddLabel(*panel, "Title", title, 64, {0.5f, 1}, {0, -70}, {700, 90}, Color::Rgb(0x3B2314));
    return root;
}

// Works on a popup that has a "Panel" child, as MakePopupFrame creates; the result of the search
// is dereferenced without a test, so that name must stay the same in both places.
GameObject& PopupPanel(GameObject& popup) {
    return *popup.FindChild("Panel");
}

}  // namespace quorvell::content
