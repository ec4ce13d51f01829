/*
 * Builds the logo's object, gives it a skeleton in its starting animation, then hands that display
 * to the controller it returns.
 */
#include "content/logo.h"

#include "content/art.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/skeleton.h"
#include "presentation/logo_animation_controller.h"

namespace quorvell::content {

LogoAnimationController& BuildLogo(Engine& engine, GameObject& parent) {
    GameObject* logo = parent.CreateChild("Logo");
    // With the pivot at mid-height, the 300-unit-high logo spans 100 to 400 units below the
    // parent's top edge.
    logo->rect().anchorMin = logo->rect().anchorMax = {0.5f, 1};
    logo->rect().pivot = {0.5f, 0.5f};
    logo->rect().anchoredPosition = {0, -250};
    logo->rect().sizeDelta = {800, 300};

    auto& display = logo->AddComponent<SkeletonAnimation>();
    display.skeletonData = engine.resources().GetSkeleton("screens/logo");
    // art::Logo() fills in when the resources give no skeleton.
    if (!display.skeletonData) display.skeletonData = art::Logo();
    display.SetAnimation(0, "animation", false);
    display.freeze = true;

    auto& controller = logo->AddComponent<LogoAnimationController>();
    controller.skeletonAnimation = &display;
    return controller;
}

}  // namespace quorvell::content
