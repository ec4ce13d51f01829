#pragma once
// Scenes: 0 (the start-up scene) and 1 (the game scene), each built by a registered builder.
//
// LoadScene replaces the current scene at once. LoadSceneAsync builds the new scene in the
// background over a few frames, reporting progress up to 0.9 while its activation is held
// back; once allowSceneActivation is set, the next scene phase removes the current scene's
// objects (except those kept across scenes) and activates the new ones.

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quorvell {

class Engine;
class GameObject;

// Fills `roots` with the scene's detached top-level objects, in order.
using SceneBuilder = std::function<void(Engine&, std::vector<std::unique_ptr<GameObject>>& roots)>;

class SceneLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    int sceneIndex() const { return index_; }

  private:
    friend class SceneManager;
    int index_ = 0;
    int framesLoading_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool built_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
  public:
    static constexpr int kLoadFrames = 6;  // frames a background load takes

    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    void Register(int index, SceneBuilder builder);
    void LoadScene(int index);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
    int activeScene() const { return active_; }

    // The scene phase of a frame.
    void Update();

  private:
    void Activate(int index, std::vector<std::unique_ptr<GameObject>> roots);

    Engine& engine_;
    std::map<int, SceneBuilder> builders_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    int active_ = -1;
};

}  // namespace quorvell
