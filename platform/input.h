#pragma once
// Pointer input. The front end (or the headless host) queues raw pointer events with screen
// positions in pixels, origin at the lower-left, y up; the engine delivers them in its input
// phase through the EventSystem:
//   down: to the topmost object under the point that takes pointer events (a graphic marked
//         as a ray target; drawn last wins), or the nearest parent of it with a component
//         that handles pointers; a graphic with no handler above it swallows the event;
//   drag and up: to the object that got the press, wherever the pointer is;
//   click: after the up, when the release is over that same object.

#include <map>

#include "platform/math.h"
#include "platform/ref.h"

namespace quorvell {

class Engine;
class GameObject;

enum class PointerPhase { Down, Up, Drag };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vec2 position;  // screen pixels, y up
};

class EventSystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void Deliver(const PointerEvent& event);
    // The object that would receive a press at this point (nullptr for none).
    GameObject* Raycast(Vec2 screenPoint) const;
    // The topmost ray-target object under the point, before looking for a handler.
    GameObject* TopmostTarget(Vec2 screenPoint) const;

  private:
    Engine& engine_;
    std::map<int, Ref<GameObject>> pressed_;
};

}  // namespace quorvell
