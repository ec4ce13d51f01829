#pragma once
// The game-wide helper component. For now: the conversion of a screen point into the board's
// game area, which every card uses on a release. Time formatting and the scoreboard join it
// later.

#include "platform/graphics.h"
#include "platform/math.h"
#include "platform/object.h"

namespace quorvell {

class Utils : public Component {
  public:
    // The first one created; a later one destroys its own object.
    static Utils* instance() { return instance_.get(); }

    // Set in the layout.
    Ref<Canvas> gameCanvas;    // the game screen's canvas
    Ref<GameObject> gameArea;  // the parent of every card object

    // Screen point (x, y in pixels, y up; z ignored) to (local x, local y, 0) in gameArea,
    // seen through the camera that renders gameCanvas.
    Vec3 FindClickingPositionToCard(Vec3 screenPosition) const;

    void Awake() override;
    void Start() override;  // takes renderCamera from gameCanvas

  private:
    Ref<Camera> renderCamera;
    static Ref<Utils> instance_;
};

}  // namespace quorvell
