/*
 * Makes a popup's frame in two steps: a detached root with its mask, which the caller owns, then
 * one panel per call, added under that root.
 */
#include "content/popup_variants.h"

#include "content/ui_kit.h"
#include "platform/engine.h"
#include "screens/blur.h"

namespace quorvell::content {

std::unique_ptr<GameObject> MakeVariantPopup(Engine& engine, const std::string& name) {
    auto root = engine.CreateDetached(name);
    root->rect().Stretch();
    GameObject* mask = AddStretched(*root, "Mask");
    AddImage(*mask, "screens/mask");
    root->AddComponent<Blur>().backPanel = mask;
    return root;
}

GameObject& AddVariantPanel(GameObject& popup, const std::string& name, const std::string& titleKey,
                            Vec2 size) {
    GameObject* panel = AddRect(popup, name, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(*panel, "screens/panel");
    // Hung from the top edge, so the title keeps its 70-unit offset whatever height the panel has.
    AddCaption(*panel, "Title", titleKey, WithSize(kPanelText, 64), kTopCentre, {0, -70},
               {700, 90});
    return *panel;
}

}  // namespace quorvell::content
