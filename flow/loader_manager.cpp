/*
 * Drives the start-up bar and holds the loaded scene back until the bar is full. Start subscribes
 * to the privacy status, whose callback starts LoadGameScene; that routine writes progress_, and
 * Update adds the two counters to it and releases the scene.
 */
#include "flow/loader_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/scenes.h"
#include "platform/sdk.h"

namespace quorvell {

void LoaderManager::Start() {
    // The callback captures a Ref instead of this, and does nothing once the Ref no longer yields
    // the loader.
    Ref<LoaderManager> self(this);
    subscription_ = engine().sdks().publisher->SubscribePrivacyStatus([self](bool accepted) {
        if (LoaderManager* loader = self.get())
            loader->engine().Guard(*loader, [&] { loader->LoadGameStates(accepted); });
    });
}

void LoaderManager::OnDestroy() {
    // A subscription_ of 0 stands for not subscribed.
    if (subscription_) engine().sdks().publisher->Unsubscribe(subscription_);
    subscription_ = 0;
}

void LoaderManager::LoadGameStates(bool) {
    if (operation_) return;  // the scene loads once, however often the status comes
    StartRoutine(LoadGameScene());
}

Routine LoaderManager::LoadGameScene() {
    operation_ = engine().scenes().LoadSceneAsync(1);
    operation_->allowSceneActivation = false;
    while (!operation_->isDone()) {
        // A raw progress of 0.9 counts as fully loaded while activation is held back: 0.45 gives
        // 0.5 * 0.5 * 100 = 25 on the bar.
        progress_ = std::clamp(operation_->progress() / 0.9f, 0.f, 1.f) * 0.5f * 100.f;
        co_await WaitFrame{};
    }
}

std::string LoaderManager::PercentText(float value) {
    if (value >= 100) return "100%";
    // nearbyint rounds halves to even in the default rounding mode.
    return std::to_string(static_cast<int>(std::nearbyint(value))) + "%";
}

void LoaderManager::Update(float) {
    Random& random = engine().random();
    // Each step is 0 or 1, so a counter stops at exactly 25. The sum can therefore reach 100 only
    // with both counters full and progress_ at 50.
    if (dummyLoader_ < 25) dummyLoader_ += float(random.Range(0, 2));
    if (dummyLoaderForSDK_ < 25) dummyLoaderForSDK_ += float(random.Range(0, 2));
    loaderBarValue_ = progress_ + dummyLoader_ + dummyLoaderForSDK_;
    // The bar shows at least 5, while the text below shows the real value.
    if (Slider* bar = loadingBar.get()) bar->SetValueWithoutNotify(std::max(loaderBarValue_, 5.f));
    if (Text* text = loadingText.get()) text->text = PercentText(loaderBarValue_);
    if (loaderBarValue_ >= 100 && operation_) operation_->allowSceneActivation = true;
}

}  // namespace quorvell
