#include "flow/utils.h"

#include "platform/engine.h"

namespace quorvell {

Ref<Utils> Utils::instance_;

void Utils::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void Utils::Start() {
    if (Canvas* canvas = gameCanvas.get()) renderCamera = canvas->worldCamera;
}

Vec3 Utils::FindClickingPositionToCard(Vec3 screenPosition) const {
    Vec2 local = ScreenPointToLocalPointInRectangle(gameArea->rect(), screenPosition.xy(),
                                                    renderCamera.get());
    return {local.x, local.y, 0};
}

}  // namespace quorvell
