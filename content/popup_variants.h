#pragma once
// The frame of a popup with a portrait and a landscape variant: a dimming, blurred mask over
// the screen (it takes the taps meant for what is under the popup) and, per variant, a panel
// of its own size with a title (a text key). Each variant's controls go on its panel.

#include <memory>
#include <string>

#include "platform/object.h"

namespace quorvell {
class Engine;
namespace content {

std::unique_ptr<GameObject> MakeVariantPopup(Engine& engine, const std::string& name);
GameObject& AddVariantPanel(GameObject& popup, const std::string& name, const std::string& titleKey,
                            Vec2 size);

}  // namespace content
}  // namespace quorvell
