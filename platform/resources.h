#pragma once
// Resources by name: object templates ("UIScreens/<name>" builds that screen's tree), sprite
// sheets ("cards"), single sprites, skeleton data, audio clips and text ("language").

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/picture.h"
#include "platform/skeleton_data.h"

namespace quorvell {

class Engine;
class GameObject;

// Builds a detached object tree (see Engine::CreateDetached).
using TemplateFactory = std::function<std::unique_ptr<GameObject>(Engine&)>;

class Resources {
  public:
    explicit Resources(Engine& engine) : engine_(engine) {}

    void RegisterTemplate(const std::string& name, TemplateFactory factory);
    bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    // Builds the template and puts it into the scene under `parent` (nullptr: top level).
    // Throws std::runtime_error for an unknown name.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    std::unique_ptr<GameObject> BuildDetached(const std::string& name);
    // Every template's name, in name order.
    std::vector<std::string> TemplateNames() const;

    void RegisterSheet(const std::string& name, std::vector<SpritePtr> sprites);
    // A sheet made the first time it is asked for (one seldom needed costs nothing at start).
    void RegisterSheet(const std::string& name, std::function<std::vector<SpritePtr>()> make);
    // Every sprite of a sheet, in the sheet's order; empty for an unknown sheet.
    const std::vector<SpritePtr>& LoadAll(const std::string& sheet) const;

    void RegisterSprite(const std::string& name, SpritePtr sprite);
    SpritePtr GetSprite(const std::string& name) const;
    void RegisterSkeleton(const std::string& name, SkeletonDataPtr data);
    SkeletonDataPtr GetSkeleton(const std::string& name) const;
    void RegisterClip(const std::string& name, AudioClipPtr clip);
    AudioClipPtr GetClip(const std::string& name) const;
    void RegisterText(const std::string& name, std::string text);
    std::optional<std::string> GetText(const std::string& name) const;

  private:
    Engine& engine_;
    std::map<std::string, TemplateFactory> templates_;
    mutable std::map<std::string, std::vector<SpritePtr>> sheets_;
    mutable std::map<std::string, std::function<std::vector<SpritePtr>()>> sheetMakers_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, SkeletonDataPtr> skeletons_;
    std::map<std::string, AudioClipPtr> clips_;
    std::map<std::string, std::string> texts_;
};

}  // namespace quorvell
