#pragma once
// The connectivity watch: checks the device's reachability at start and then once a second,
// and raises ReachibilityChanged whenever the announced state changes. It lives for the whole
// run (kept across scene loads); a second one removes its own object.

#include "platform/object.h"
#include "platform/routine.h"
#include "platform/single_instance.h"

namespace quorvell {

class ReachabilityManager : public Component, public SingleInstance<ReachabilityManager> {
  public:
    // Reading: the device's connectivity now. Writing: announces a change of state.
    bool IsReachable() const;
    void SetIsReachable(bool reachable);
    bool announcedReachable() const { return isReachable_; }

    void Awake() override;
    void Start() override;

  private:
    Routine Watch();
    bool isReachable_ = true;
};

// The publisher SDK's holder in the start-up scene: one per run, kept across scene loads.
// When it starts, the SDK begins its consent step (the loader, placed before it, has
// subscribed to the privacy status by then).
class PublisherSdkManager : public Component, public SingleInstance<PublisherSdkManager> {
  public:
    void Awake() override;
    void Start() override;
};

}  // namespace quorvell
