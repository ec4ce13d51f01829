// Scene 0 for now: goes straight on to the game scene. The loader with its privacy gate and
// progress bar replaces it.
#include "content/scene_parts.h"
#include "platform/engine.h"
#include "platform/scenes.h"
#include "presentation/language_controller.h"

namespace quorvell::content {

namespace {
// Loads in the background rather than at once: a scene replaced from inside a component's
// own callback would free that component while it runs.
class StartGameScene : public Component {
  public:
    void Start() override { engine().scenes().LoadSceneAsync(1); }
};
}  // namespace

void BuildLoadingScene(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots) {
    // The texts are there from the first frame, and stay for the game scene.
    auto language = engine.CreateDetached("LanguageController");
    language->AddComponent<LanguageController>();
    roots.push_back(std::move(language));

    auto loader = engine.CreateDetached("Loader");
    loader->AddComponent<StartGameScene>();
    roots.push_back(std::move(loader));
}

}  // namespace quorvell::content
