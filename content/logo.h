#pragma once
// The main screen's animated logo.

namespace quorvell {
class Engine;
class GameObject;
class LogoAnimationController;
namespace content {

// Adds the logo (an 800 x 300 skeletal display resting frozen on its first pose, with its
// LogoAnimationController) as a child "Logo" of `parent`, centred 250 units below its top
// edge. The main screen calls PlayAnimation when it becomes active and StopAnimation when it
// becomes inactive. Returns the controller; its object can be placed as the screen likes.
LogoAnimationController& BuildLogo(Engine& engine, GameObject& parent);

}  // namespace content
}  // namespace quorvell
