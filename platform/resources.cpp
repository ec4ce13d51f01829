/*
 * Stores what the game registers by name and hands it out on request, with one map for each kind
 * of resource. Registering a name again replaces its entry. Templates are factories run at each
 * request, while sheets may be given ready or as a maker that LoadAll runs on first use. Unknown
 * names give an empty result, except for templates, where BuildDetached throws.
 */
#include "platform/resources.h"

#include <stdexcept>

#include "platform/engine.h"

namespace quorvell {

void Resources::RegisterTemplate(const std::string& name, TemplateFactory factory) {
    templates_[name] = std::move(factory);
}

std::vector<std::string> Resources::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : templates_) names.push_back(entry.first);
    return names;
}

std::unique_ptr<GameObject> Resources::BuildDetached(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) throw std::runtime_error("no template resource named " + name);
    return it->second(engine_);
}

GameObject* Resources::Instantiate(const std::string& name, GameObject* parent) {
    auto tree = BuildDetached(name);
    // The tree's ownership passes to the parent or to the engine's top level; the returned pointer
    // does not own it.
    if (parent) return parent->AdoptChild(std::move(tree));
    return engine_.AddRoot(std::move(tree));
}

void Resources::RegisterSheet(const std::string& name, std::vector<SpritePtr> sprites) {
    // A name holds either a ready sheet or a maker: each overload drops the other kind, so the
    // last registration wins.
    sheetMakers_.erase(name);
    sheets_[name] = std::move(sprites);
}

void Resources::RegisterSheet(const std::string& name,
                              std::function<std::vector<SpritePtr>()> make) {
    sheets_.erase(name);
    sheetMakers_[name] = std::move(make);
}

const std::vector<SpritePtr>& Resources::LoadAll(const std::string& sheet) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<SpritePtr> kEmpty;
    auto it = sheets_.find(sheet);
    if (it != sheets_.end()) return it->second;
    auto maker = sheetMakers_.find(sheet);
    if (maker == sheetMakers_.end()) return kEmpty;
    // The maker is taken out of the map before it runs, so it runs once per registration. If it
    // asks for its own sheet meanwhile, it gets the empty list instead of recursing.
    auto make = std::move(maker->second);
    sheetMakers_.erase(maker);
    return sheets_[sheet] = make();
}

void Resources::RegisterSprite(const std::string& name, SpritePtr sprite) {
    sprites_[name] = std::move(sprite);
}

SpritePtr Resources::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

void Resources::RegisterSkeleton(const std::string& name, SkeletonDataPtr data) {
    skeletons_[name] = std::move(data);
}

SkeletonDataPtr Resources::GetSkeleton(const std::string& name) const {
    auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : it->second;
}

void Resources::RegisterClip(const std::string& name, AudioClipPtr clip) {
    clips_[name] = std::move(clip);
}

AudioClipPtr Resources::GetClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void Resources::RegisterText(const std::string& name, std::string text) {
    texts_[name] = std::move(text);
}

std::optional<std::string> Resources::GetText(const std::string& name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

}  // namespace quorvell
