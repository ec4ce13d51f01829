#pragma once
// Scene objects, their UI rectangles and their components.
//
// Lifecycle of a component (the engine's contract, tested in tests/platform/lifecycle_test):
//   Awake      once, the first time its object is active in the hierarchy (at once when the
//              component is added to an object that already is);
//   OnEnable   each time its object becomes active in the hierarchy; right after Awake;
//   Start      once, in the Start phase of the next frame step, before its first Update;
//              a component disabled before that gets its Start when it is next enabled;
//   Update     every frame while enabled, after Start (unless the component has turned its
//              updates off: SetUpdating);
//   OnDisable  each time its object stops being active in the hierarchy, and before
//              OnDestroy when an active object is destroyed;
//   OnDestroy  once, when its object is destroyed at the frame's destruction point.
// Activation walks the hierarchy parents before children, and within an object its components
// in the order they were added; deactivation walks it in the same order. Routines a component
// owns stop when it is disabled or destroyed.
//
// Objects are destroyed at one fixed point of the frame (Engine::Step), never in the middle of
// a callback, so a component may destroy its own object safely; until then the object is
// alive and raw pointers to it stay valid.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace quorvell {

class Engine;
class GameObject;
class Graphic;
struct PointerEvent;
class Routine;

// The UI rectangle every object has: anchors, pivot, anchored position and size delta within
// the parent's rectangle (the canvas for a top-level object), local scale, and the positions
// derived from them. World space is screen pixels with the origin at the lower-left corner
// and y up.
class RectTransform {
  public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    // The layout values as set.
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float localZ = 0;

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    // Anchors at one point and pivot at the same point (top-left = (0, 1)).
    void AnchorAndPivot(Vec2 point) { anchorMin = anchorMax = pivot = point; }
    // Stretch over the whole parent.
    void Stretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}; }

    // The rectangle's size, from the parent's size, the anchors and the size delta.
    Vec2 Size() const;
    void SetSize(Vec2 size);  // changes sizeDelta so that Size() becomes `size`
    // The rectangle in its own local space (pivot at the origin).
    Rect LocalRect() const;

    // Position of the pivot in the parent's local space.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);

    // World (screen-pixel) position of the pivot, and world scale.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec2 WorldScale() const;
    Rect WorldRect() const;

    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    // The rectangle's size, the world position of its pivot and its world scale. For a walk
    // down the tree: PlaceIn(the parent's placement), or PlaceIn(nullptr) at the top, gives
    // exactly what Place() gives, without walking up the parents again.
    struct Placement {
        Vec2 size, origin, scale;
    };
    Placement PlaceIn(const Placement* parent) const;
    // The world rectangle (WorldRect) of a rectangle placed so.
    Rect WorldRectOf(const Placement& p) const;

  private:
    // The parent's frame: its size and the local position of its lower-left corner.
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceIn(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Placement Place() const;

    GameObject& owner_;
};

class Component : public Lifetime {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    RectTransform& rect() const;
    Engine& engine() const;
    // Enabled and started: OnEnable has run and OnDisable has not since.
    bool isActiveAndEnabled() const { return enabled_; }
    // A name for log lines: the object's name and the component's type.
    std::string DebugName() const;

    // Lifecycle hooks; all do nothing by default.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float deltaTime);
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application is quitting (Engine::Quit), before anything is taken down.
    virtual void OnApplicationQuit() {}
    // The object's rectangle changed size (only for components that asked: WatchRectSize).
    virtual void OnRectSizeChanged() {}

    // Pointer input delivered to the object under the pointer; nothing by default.
    // Returns whether the component handles that kind of event at all.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    // This component as a graphic, or nullptr: the hit test asks it of every component over
    // the point, where a dynamic_cast would cost more than the test itself.
    virtual const Graphic* AsGraphic() const { return nullptr; }

    // Starts a routine owned by this component: it runs at once up to its first wait.
    // Returns its id (0 when it ended before waiting), for StopRoutine and RoutineRunning.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    bool RoutineRunning(int id) const;
    void StopAllRoutines();
    // Ask for OnRectSizeChanged calls.
    void WatchRectSize();
    // Whether Update is called each frame (at first, yes). A component that mostly has
    // nothing to do turns its updates off and on again when it has work, so that the frame
    // does not call it for nothing; a change counts from the next update phase on.
    void SetUpdating(bool updating);
    bool updating() const { return updating_; }

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool awoken_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool updateIsEmpty_ = false;
    bool updating_ = true;
    bool destroyed_ = false;
};

class GameObject : public Lifetime {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return engine_; }
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    // Active state. An object is active in the hierarchy when it and all its parents are
    // active and it is part of the running scene (not a template being built).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return children_.at(index).get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Brings these children to the front, in this order, as SetAsLastSibling on each in turn
    // would, in one pass. Objects that are not children of this one are ignored.
    void BringChildrenToFront(const std::vector<GameObject*>& inOrder);
    // Moves this object under `parent` (nullptr: top level), as its last child. With
    // worldPositionStays the object keeps its place on screen.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* CreateChild(const std::string& name);
    // Takes ownership of a detached tree (a built template) as the last child.
    GameObject* AdoptChild(std::unique_ptr<GameObject> child);
    // The first direct child of that name, or the first descendant in depth-first order.
    GameObject* FindChild(const std::string& name) const;
    GameObject* FindDescendant(const std::string& name) const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (auto& c : children_)
            if (auto* found = c->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        for (auto& c : children_) c->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Kept across scene loads.
    void DontDestroyOnLoad();
    bool keptAcrossScenes() const { return keptAcrossScenes_; }
    int sceneIndex() const { return sceneIndex_; }
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Engine;
    friend class RectTransform;
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Release(GameObject* child);
    void Insert(std::unique_ptr<GameObject> child, size_t index);

    Engine& engine_;
    std::string name_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool inWorld_ = false;  // part of the running scene, not a detached template
    bool keptAcrossScenes_ = false;
    bool destroyPending_ = false;
    int reorderRank_ = 0;  // working value of BringChildrenToFront
    int sceneIndex_ = -1;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace quorvell
