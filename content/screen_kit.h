#pragma once
// Small builders for the screens and popups: rectangles, images, labels, buttons, toggles,
// sliders and the popup frame, each a child of a given object. Sprites come from
// RegisterScreenSprites, by name.

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell::content {

// The sprites the builders use ("screens/..."), made once from the artwork.
void RegisterScreenSprites(Engine& engine);

// A child anchored and pivoted at `anchor` of its parent (e.g. (0.5, 1) top centre).
GameObject* AddRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size);
GameObject* AddStretched(GameObject& parent, const std::string& name);

Image& AddImage(GameObject& object, const std::string& sprite, Color color = Color::White());
Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
               Vec2 anchor, Vec2 position, Vec2 size, Color color = Color::White());

// A 400 x 120-proportioned button of `size` with a centred caption.
Button& AddButton(GameObject& parent, const std::string& name, const std::string& caption,
                  Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick, Color base);
// A 110 x 110 round button showing `glyph`.
Button& AddIconButton(GameObject& parent, const std::string& name, const std::string& glyph,
                      Vec2 anchor, Vec2 position, std::function<void()> onClick);
// An on/off switch, 128 x 64; its "On" child is the graphic shown while on.
Toggle& AddToggle(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position);
// A 500 x 64 slider from 0 to 1.
Slider& AddSlider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position);

// A detached popup root that fills the canvas: a dimming "Mask" behind (it also takes the
// taps meant for what is under the popup), blurred by a Blur component, and a centred
// "Panel" with a title. Children go on the panel.
std::unique_ptr<GameObject> MakePopupFrame(Engine& engine, const std::string& name,
                                           const std::string& title);
GameObject& PopupPanel(GameObject& popup);

// Colours of the buttons.
inline constexpr Color kPlayColour = Color::Rgb(0x2E8B57);
inline constexpr Color kPlainColour = Color::Rgb(0x8B5A2B);
inline constexpr Color kAlertColour = Color::Rgb(0xB03A2E);

}  // namespace quorvell::content
