#pragma once
// The start-up loader: a bar and a percentage while the publisher SDK settles the privacy
// choice and the game scene loads in the background. The bar is the real load's share (up to
// 50) plus two counters that fill by 0 or 1 a frame up to 25 each, so it moves from the
// first frame on; the game scene is switched in once the bar reaches 100. Without the
// privacy report the bar stops at 50 at most.

#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace quorvell {

class SceneLoad;

class LoaderManager : public Component {
  public:
    // Set in the layout.
    Ref<Text> loadingText;
    Ref<Slider> loadingBar;  // 0 to 100

    // The publisher SDK's privacy-policy status: the flag is not looked at, the game goes on.
    void LoadGameStates(bool accepted);

    void Start() override;  // subscribes to the privacy status
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // The percentage text for a bar value: "100%" from 100 on, otherwise the value rounded
    // to the nearest integer, halves to the even neighbour.
    static std::string PercentText(float value);

    float progress() const { return progress_; }
    float loaderBarValue() const { return loaderBarValue_; }
    bool loading() const { return operation_ != nullptr; }

  private:
    Routine LoadGameScene();

    float progress_ = 0;           // the real load's share, 0 to 50
    float dummyLoader_ = 0;        // 0 to 25
    float dummyLoaderForSDK_ = 0;  // 0 to 25
    float loaderBarValue_ = 0;
    std::shared_ptr<SceneLoad> operation_;
    int subscription_ = 0;
};

}  // namespace quorvell
