#pragma once
// What an object does with a single finger: press, release and drag, each given the
// pointer's screen position (for a drag: its current position, not a movement).

#include "platform/math.h"

namespace quorvell {

class ISingleFingerHandler {
  public:
    virtual ~ISingleFingerHandler() = default;
    virtual void OnSingleFingerDown(Vec2 position) = 0;
    virtual void OnSingleFingerUp(Vec2 position) = 0;
    virtual void OnSingleFingerDrag(Vec2 delta) = 0;
};

}  // namespace quorvell
