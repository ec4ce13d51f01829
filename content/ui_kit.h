#pragma once
// The one builder kit for screens, popups and the HUD. Every builder adds a named child to a
// given object (or, for a popup, makes a detached root); sprites come by name from
// RegisterKitSprites.
//
// Captions are text keys: AddCaption and the captioned controls put a TextController beside
// the text, which shows the key's text in the player's language each time the object becomes
// active. Texts that are not captions (scores, counts, times) go through AddValueText.
//
// Positions that differ between portrait and landscape go into an OrientationLayout: one
// table entry per part, re-applied whenever the orientation changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/ref.h"

namespace quorvell {
class Engine;
class Payload;

namespace content {

// ---- Resources -------------------------------------------------------------------------

// The sprites the builders use ("screens/..."), made once from the artwork.
void RegisterKitSprites(Engine& engine);

// ---- Rectangles ------------------------------------------------------------------------

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1}, kTopCentre{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottomCentre{0.5f, 0}, kBottomRight{1, 0};

// A child anchored and pivoted at `anchor` of its parent (e.g. kTopCentre).
GameObject* AddRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size);
// A child anchored at `anchor` with its pivot at its own centre: `position` is where its
// centre sits (how the HUD places its parts).
GameObject* AddPart(GameObject& parent, const std::string& name, Vec2 size, Vec2 anchor = kCentre,
                    Vec2 position = {});
GameObject* AddStretched(GameObject& parent, const std::string& name);

// ---- Pictures --------------------------------------------------------------------------

// An image of the kit's sprite `sprite`; it takes taps like any image.
Image& AddImage(GameObject& object, const std::string& sprite, Color color = Color::White());
// An image that only shows: it never takes the taps meant for what is under it.
Image& AddPicture(GameObject& object, SpritePtr sprite, Color color = Color::White());

// ---- Texts -----------------------------------------------------------------------------

struct TextStyle {
    float fontSize = 44;
    Color color = Color::White();
    bool bold = false;
    Color outline = Color::Clear();
    TextAlign alignment = TextAlign::Center;
    float outlineWidth = 1.f / 18;  // of the font size
};

// The dark edge of light text over the scenery: wide enough that whatever passes behind never
// meets the letters, so they always stand 4.5:1 from what is around them.
inline constexpr float kSceneryOutline = 1.f / 9;

// Dark ink on a popup's panel; light bold text with a dark edge over the scenery or the HUD.
inline constexpr Color kPanelInk = Color::Rgb(0x3B2314);
inline constexpr TextStyle kPanelText{44, kPanelInk, false, Color::Clear(), TextAlign::Center};
// Quieter and golden ink on a panel: both stand 4.5:1 from its cream.
inline constexpr Color kPanelFaint = Color::Rgb(0x7A5A3A);
inline constexpr Color kPanelGold = Color::Rgb(0x6E4806);
// Ink on a panel: no outline.
inline constexpr TextStyle PanelInk(float size, Color color = kPanelInk, bool bold = false,
                                    TextAlign align = TextAlign::Center) {
    return {size, color, bold, Color::Clear(), align};
}
inline constexpr TextStyle kHudText{44,
                                    Color::Rgb(0xFFF7E6),
                                    true,
                                    Color::Rgb(0x2A1A0E),
                                    TextAlign::Center,
                                    kSceneryOutline};
inline constexpr TextStyle WithSize(TextStyle style, float fontSize) {
    style.fontSize = fontSize;
    return style;
}

// A caption showing the text of `key`, in a box of `size` placed as AddRect places it.
Text& AddCaption(GameObject& parent, const std::string& name, const std::string& key,
                 const TextStyle& style, Vec2 anchor, Vec2 position, Vec2 size);
// A text that the game writes itself (a score, a count), centred on `position` as AddPart
// places it.
Text& AddValueText(GameObject& parent, const std::string& name, const std::string& text,
                   const TextStyle& style, Vec2 size, Vec2 anchor = kCentre, Vec2 position = {});
// Makes an existing text a caption of `key` (for texts built some other way). Captions
// shrink to fit their box, since their length depends on the language.
void CaptionBy(Text& text, const std::string& key);

// ---- Controls --------------------------------------------------------------------------

// The least a control takes presses over, in each direction: 44 CSS pixels on a phone whose
// short side is 360 CSS pixels, where the canvas spans 1080 units (every phone shape, either
// way up). The kit's controls keep their look and take presses over at least this much;
// layouts keep the hit areas of neighbouring controls apart.
inline constexpr float kMinTapSize = 132;

enum class ButtonStyle { Play, Plain, Alert };

// A button of `size` (about 400 x 120 in proportion) with the caption of `captionKey`.
Button& AddButton(GameObject& parent, const std::string& name, const std::string& captionKey,
                  Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick,
                  ButtonStyle style = ButtonStyle::Plain);
// A 110 x 110 round button showing `glyph` (one of art::kGlyph...).
Button& AddIconButton(GameObject& parent, const std::string& name, const std::string& glyph,
                      Vec2 anchor, Vec2 position, std::function<void()> onClick);
// The same with a round button picture of its own (a kit sprite, e.g. "screens/icon_statistics").
Button& AddRoundButton(GameObject& parent, const std::string& name, const std::string& sprite,
                       Vec2 anchor, Vec2 position, std::function<void()> onClick);
// An on/off switch, 128 x 64; its "On" child is the graphic shown while on.
Toggle& AddToggle(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position);
// A 500 x 64 slider from 0 to 1.
Slider& AddSlider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position);

// ---- Popups ----------------------------------------------------------------------------

// A detached popup root that fills the canvas with a dimming "Mask" (it also takes the taps
// meant for what is under the popup), blurred by a Blur component.
std::unique_ptr<GameObject> MakePopupRoot(Engine& engine, const std::string& name);
// A centred panel of `size` on a popup root, with the caption of `titleKey` as its "Title".
// A popup with a portrait and a landscape variant has one panel for each.
GameObject& AddPopupPanel(GameObject& popup, const std::string& name, const std::string& titleKey,
                          Vec2 size);
// A popup root with one centred "Panel" of kPanelSize. Children go on the panel.
std::unique_ptr<GameObject> MakePopupFrame(Engine& engine, const std::string& name,
                                           const std::string& titleKey);
GameObject& PopupPanel(GameObject& popup);
inline constexpr Vec2 kPanelSize{810, 990};
inline constexpr Vec2 kPanelButtonSize{330, 100};
// A close control's action: the popup on top closes.
void CloseTopPopup();
// A row of buttons centred on a panel's foot ("Buttons"); hidden buttons leave no gap.
GameObject& AddButtonRow(GameObject& panel);

// On the root of a popup made anew from its template at every opening: a closed one is of no
// further use, so it frees itself instead of staying hidden in the scene for good.
class DiscardWhenClosed : public Component {
  public:
    void OnDisable() override;
};

// ---- Places per orientation ------------------------------------------------------------

// Where a part sits: its anchor point in the parent, the position of its pivot from there,
// and its size (zero: the size it was built with).
struct Place {
    Vec2 anchor;
    Vec2 position;
    Vec2 size{};
};

// Moves parts to their portrait or landscape place: when it becomes active and whenever the
// orientation changes. Before the first measurement the landscape places hold.
class OrientationLayout : public Component {
  public:
    struct Entry {
        Ref<GameObject> part;
        Place portrait, landscape;
    };
    std::vector<Entry> entries;

    // Adds an entry and puts the part at its landscape place at once.
    void Add(GameObject* part, const Place& portrait, const Place& landscape);

    void OnEnable() override;
    void OnDisable() override;
    void Arrange(const Payload&);
};

}  // namespace content
}  // namespace quorvell
