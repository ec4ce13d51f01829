/*
 * Swaps whole scenes in the engine. Both ways in end in Activate: LoadScene builds and activates
 * within the call, while LoadSceneAsync only queues a load, which Update later builds, counts
 * through its frames and activates. An index must be registered before either is called, or they
 * throw.
 */
#include "platform/scenes.h"

#include <stdexcept>
#include <string>

#include "platform/engine.h"

namespace quorvell {

SceneManager::~SceneManager() = default;

void SceneManager::Register(int index, SceneBuilder builder) {
    builders_[index] = std::move(builder);
}

void SceneManager::LoadScene(int index) {
    auto it = builders_.find(index);
    if (it == builders_.end()) throw std::runtime_error("no scene " + std::to_string(index));
    std::vector<std::unique_ptr<GameObject>> roots;
    it->second(engine_, roots);
    Activate(index, std::move(roots));
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int index) {
    if (!builders_.count(index)) throw std::runtime_error("no scene " + std::to_string(index));
    auto load = std::make_shared<SceneLoad>();
    load->index_ = index;
    loads_.push_back(load);
    return load;
}

void SceneManager::Update() {
    for (size_t i = 0; i < loads_.size(); ++i) {
        // A copy of the pointer, so the load outlives its erasure from loads_ below.
        auto load = loads_[i];
        if (!load->built_) {
            builders_[load->index_](engine_, load->roots_);
            load->built_ = true;
        }
        // The pass that builds also counts as a frame: progress runs 0.15, 0.3 and on to 0.9 at
        // the sixth, so activation comes on the seventh pass at the earliest.
        if (load->framesLoading_ < kLoadFrames) {
            ++load->framesLoading_;
            load->progress_ = 0.9f * float(load->framesLoading_) / float(kLoadFrames);
            continue;
        }
        // A held load does not block those queued after it.
        if (!load->allowSceneActivation) continue;
        loads_.erase(loads_.begin() + static_cast<long>(i));
        Activate(load->index_, std::move(load->roots_));
        load->progress_ = 1;
        load->done_ = true;
        return;  // the rest wait for the next frame
    }
}

void SceneManager::Activate(int index, std::vector<std::unique_ptr<GameObject>> roots) {
    engine_.UnloadSceneObjects();
    active_ = index;
    for (auto& root : roots) engine_.AddRoot(std::move(root));
}

}  // namespace quorvell
