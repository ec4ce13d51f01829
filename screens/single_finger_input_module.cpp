#include "screens/single_finger_input_module.h"

#include <algorithm>

#include "platform/input.h"
#include "screens/screen_manager.h"

namespace quorvell {

int& SingleFingerInputModule::FingersDown() {
    static int withoutNavigator = 0;
    ScreenManager* screens = ScreenManager::instance();
    return screens ? screens->kountFingersDown : withoutNavigator;
}

void SingleFingerInputModule::Awake() {
    for (auto& c : gameObject().components()) {
        if (auto* handler = dynamic_cast<ISingleFingerHandler*>(c.get())) {
            needsUs = handler;
            break;
        }
    }
}

void SingleFingerInputModule::OnDisable() {
    int& count = FingersDown();
    count -= static_cast<int>(counted_.size());
    counted_.clear();
    currentSingleFinger = -1;
}

void SingleFingerInputModule::OnPointerDown(const PointerEvent& data) {
    int& count = FingersDown();
    ++count;
    counted_.push_back(data.pointerId);
    if (currentSingleFinger == -1 && count == 1) {
        currentSingleFinger = data.pointerId;
        if (needsUs) needsUs->OnSingleFingerDown(data.position);
    }
}

void SingleFingerInputModule::OnPointerUp(const PointerEvent& data) {
    // Only a release of a finger counted here lowers the count; the engine sends releases
    // to the object that got the press, so that is every release unless this relay gave
    // the finger back when it was disabled.
    auto it = std::find(counted_.begin(), counted_.end(), data.pointerId);
    if (it != counted_.end()) {
        counted_.erase(it);
        --FingersDown();
    }
    if (data.pointerId == currentSingleFinger) {
        currentSingleFinger = -1;
        if (needsUs) needsUs->OnSingleFingerUp(data.position);
    }
}

void SingleFingerInputModule::OnDrag(const PointerEvent& data) {
    if (data.pointerId == currentSingleFinger && FingersDown() == 1 && needsUs)
        needsUs->OnSingleFingerDrag(data.position);
}

}  // namespace quorvell
