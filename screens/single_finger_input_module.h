#pragma once
// The touch relay on each card: takes the engine's pointer events for its object and passes a
// press, release or drag on to the object's single-finger handler only while exactly one
// finger is down on the cards. The fingers are counted in one place for every relay
// (ScreenManager::kountFingersDown).
//
// A relay that is disabled while fingers are down on it gives them back (the count goes down
// by one for each and it follows none): the engine no longer delivers their release to it,
// and the count must not stay above zero after a screen change during a press.

#include <vector>

#include "platform/object.h"
#include "screens/single_finger_handler.h"

namespace quorvell {

class SingleFingerInputModule : public Component {
  public:
    ISingleFingerHandler* needsUs = nullptr;  // the handler on this object, found when created
    int currentSingleFinger = -1;             // pointer id followed, -1 for none

    // The shared finger count: ScreenManager's, or one kept here while no navigator exists
    // (a scene of bare cards).
    static int& FingersDown();

    void Awake() override;
    void OnDisable() override;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& data) override;
    void OnPointerUp(const PointerEvent& data) override;
    void OnDrag(const PointerEvent& data) override;

  private:
    std::vector<int> counted_;  // ids of the fingers this relay added to the count
};

}  // namespace quorvell
