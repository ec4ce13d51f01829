/*
 * Works out UI rectangles from their parents and maintains the object tree, reporting changes of
 * order to the engine. RectTransform stores only layout values, so sizes and world positions are
 * recomputed through the parents on every call, with the canvas as the outermost frame. An object
 * owns its children and components, while the engine's roots_ holds top-level objects. Release and
 * Insert only relink an object; their callers then run MarkTree and Enable or Disable, in that
 * order, because activeInHierarchy reads inWorld_.
 */
#include "platform/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/routine.h"

namespace quorvell {

// ---- RectTransform ----

Vec2 RectTransform::ParentSize() const {
    GameObject* parent = owner_.parent();
    return parent ? parent->rect().Size() : owner_.engine().canvasSize();
}

Vec2 RectTransform::AnchorReference() const {
    GameObject* parent = owner_.parent();
    return AnchorReferenceIn(ParentSize(), parent ? parent->rect().pivot : Vec2{0.5f, 0.5f});
}

// Finds the point that anchoredPosition is measured from, relative to the parent's pivot. With a
// parent 200 wide and pivot 0.5, the corner is -100; anchors 0.25 and 0.75 give -50 and 50, and
// this object's own pivot picks between them: 0 gives -50, 0.5 gives 0.
Vec2 RectTransform::AnchorReferenceIn(Vec2 size, Vec2 parentPivot) const {
    Vec2 corner{-parentPivot.x * size.x, -parentPivot.y * size.y};
    Vec2 low = corner + anchorMin * size;
    Vec2 high = corner + anchorMax * size;
    return {Lerp(low.x, high.x, pivot.x), Lerp(low.y, high.y, pivot.y)};
}

Vec2 RectTransform::Size() const {
    return SizeIn(ParentSize());
}

// Anchors set the share of the parent's size and sizeDelta adds to it. When both anchors coincide
// the share is zero, so sizeDelta is the whole size.
Vec2 RectTransform::SizeIn(Vec2 size) const {
    return {size.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            size.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

RectTransform::Placement RectTransform::Place() const {
    // One walk up the parents, each level computed from its parent's placement exactly as
    // Size, WorldPosition and WorldScale compute it (asked level by level, they would walk
    // the parents again at every level).
    GameObject* parent = owner_.parent();
    if (!parent) return PlaceIn(nullptr);
    const Placement outer = parent->rect().Place();
    return PlaceIn(&outer);
}

RectTransform::Placement RectTransform::PlaceIn(const Placement* parentPlacement) const {
    GameObject* parent = owner_.parent();
    if (parent) {
        // A null placement is meant for top-level objects. If a parent exists, Place computes its
        // placement and calls back with a non-null pointer, so this cannot recurse endlessly.
        if (!parentPlacement) return Place();
        const Placement& outer = *parentPlacement;
        const Vec2 local = AnchorReferenceIn(outer.size, parent->rect().pivot) + anchoredPosition;
        return {SizeIn(outer.size),
                outer.origin + local * outer.scale,
                {outer.scale.x * localScale.x, outer.scale.y * localScale.y}};
    }
    // At the top level the canvas replaces the parent: its pivot counts as the centre, which lies
    // at the middle of the screen, and canvasScale turns canvas units into pixels.
    Engine& engine = owner_.engine();
    const float base = engine.canvasScale();
    const Vec2 local = AnchorReferenceIn(engine.canvasSize(), {0.5f, 0.5f}) + anchoredPosition;
    return {SizeIn(engine.canvasSize()),
            engine.screenSize() * 0.5f + local * base,
            {base * localScale.x, base * localScale.y}};
}

// Solves SizeIn for sizeDelta against the parent's present size: under a parent 800 wide with
// anchors 0 and 1, asking for 780 stores -20. If the parent is resized later, a stretched
// rectangle changes with it.
void RectTransform::SetSize(Vec2 size) {
    Vec2 parent = ParentSize();
    sizeDelta = {size.x - parent.x * (anchorMax.x - anchorMin.x),
                 size.y - parent.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec3 RectTransform::LocalPosition() const {
    Vec2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, localZ};
}

// Inverse of LocalPosition. The reference point depends on anchors, pivot and parent size, so set
// those first; changing them afterwards moves the object.
void RectTransform::SetLocalPosition(Vec3 position) {
    anchoredPosition = position.xy() - AnchorReference();
    localZ = position.z;
}

Vec2 RectTransform::WorldScale() const {
    GameObject* parent = owner_.parent();
    float base = owner_.engine().canvasScale();
    Vec2 parentScale = parent ? parent->rect().WorldScale() : Vec2{base, base};
    return {parentScale.x * localScale.x, parentScale.y * localScale.y};
}

// Only x and y pass through the parents; z is this object's own localZ, without any parent depth
// or scale.
Vec3 RectTransform::WorldPosition() const {
    const Vec2 w = Place().origin;
    return {w.x, w.y, localZ};
}

void RectTransform::SetWorldPosition(Vec3 position) {
    GameObject* parent = owner_.parent();
    Vec2 local;
    if (parent) {
        local = parent->rect().WorldToLocal(position.xy());
    } else {
        // Undoes the top-level case of PlaceIn: on a screen 800 wide with canvas scale 2, x = 500
        // becomes (500 - 400) / 2 = 50. A zero scale yields the canvas centre instead of dividing
        // by zero.
        Engine& engine = owner_.engine();
        float scale = engine.canvasScale();
        Vec2 offset = position.xy() - engine.screenSize() * 0.5f;
        local = scale != 0 ? offset * (1 / scale) : Vec2{};
    }
    SetLocalPosition({local.x, local.y, position.z});
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    const Placement p = Place();
    return p.origin + local * p.scale;
}

// Inverse of LocalToWorld. An axis scaled to zero has no inverse, so it returns 0 there.
Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    const Placement p = Place();
    Vec2 offset = world - p.origin;
    return {p.scale.x != 0 ? offset.x / p.scale.x : 0, p.scale.y != 0 ? offset.y / p.scale.y : 0};
}

Rect RectTransform::WorldRect() const {
    return WorldRectOf(Place());
}

// A negative scale swaps the corners, hence min and abs: origin 100, width 40, pivot 0.5 and scale
// -1 give corners 120 and 80, so x is 80 and the width stays 40.
Rect RectTransform::WorldRectOf(const Placement& p) const {
    const Rect local{-pivot.x * p.size.x, -pivot.y * p.size.y, p.size.x, p.size.y};
    Vec2 a = p.origin + Vec2{local.x, local.y} * p.scale;
    Vec2 b = p.origin + Vec2{local.x + local.width, local.y + local.height} * p.scale;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// ---- Component ----

RectTransform& Component::rect() const {
    return object_->rect();
}
Engine& Component::engine() const {
    return object_->engine();
}

// Runs only when a derived class has no Update of its own or calls this one, and records that in
// the flag.
void Component::Update(float) {
    updateIsEmpty_ = true;
}

std::string Component::DebugName() const {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free, which also
    // accepts the null returned on failure; the raw type name is then used.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    if (auto colon = type.rfind("::"); colon != std::string::npos) type = type.substr(colon + 2);
    return (object_ ? object_->name() : std::string("?")) + " (" + type + ")";
}

int Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(int id) {
    engine().routines().Stop(id);
}
bool Component::RoutineRunning(int id) const {
    return id != 0 && engine().routines().IsRunning(id);
}
void Component::StopAllRoutines() {
    engine().routines().StopOwnedBy(*this);
}
void Component::WatchRectSize() {
    engine().WatchRectSize(*this);
}
void Component::SetUpdating(bool updating) {
    if (updating_ == updating) return;
    updating_ = updating;
    // A component not yet attached has no engine to tell; Attach reports the order change itself.
    if (object_) engine().UpdateOrderChanged();
}

// ---- GameObject ----

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), rect_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so that nothing outlives what it hangs from.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    if (!activeSelf_ || !inWorld_) return false;
    return parent_ == nullptr || parent_->activeInHierarchy();
}

// Compares the hierarchy state before and after the flag changes, so toggling an object under an
// inactive parent stores the flag without enabling or disabling anything.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    engine_.UpdateOrderChanged();
    bool now = activeInHierarchy();
    if (was && !now) engine_.Disable(*this);
    if (!was && now) engine_.Enable(*this);
}

// Returns -1 for a detached root: it has no parent, yet is not in roots_ either.
int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    int from = SiblingIndex();
    if (from < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    engine_.UpdateOrderChanged();
    // Rotating shifts only the siblings between the two positions. In A B C D, moving B from 1 to
    // 3 gives A C D B; moving D from 3 to 1 gives A D B C.
    auto first = list.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void GameObject::BringChildrenToFront(const std::vector<GameObject*>& inOrder) {
    // Rank each named child by where it is named last, as repeated SetAsLastSibling calls
    // would leave it; the others keep their order in front of them.
    for (size_t i = 0; i < inOrder.size(); ++i)
        if (GameObject* c = inOrder[i]; c && c->parent_ == this)
            c->reorderRank_ = static_cast<int>(i) + 1;
    // Rank 0 means not named, which is why ranks start at 1 and are reset below for the next call.
    // With children A B C D and the order C, A, C, the ranks are A 2 and C 3, giving B D A C.
    std::vector<std::unique_ptr<GameObject>> kept, raised;
    kept.reserve(children_.size());
    for (auto& c : children_) (c->reorderRank_ ? raised : kept).push_back(std::move(c));
    std::sort(raised.begin(), raised.end(),
              [](const auto& a, const auto& b) { return a->reorderRank_ < b->reorderRank_; });
    for (auto& c : raised) {
        c->reorderRank_ = 0;
        kept.push_back(std::move(c));
    }
    children_.swap(kept);
    engine_.UpdateOrderChanged();
}

void GameObject::SetAsLastSibling() {
    // The huge index is clamped to the last position.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Hands ownership of a direct child to the caller, or returns null if it is not one. No disable
// hooks run here.
std::unique_ptr<GameObject> GameObject::Release(GameObject* child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            auto owned = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<long>(i));
            engine_.UpdateOrderChanged();
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void GameObject::Insert(std::unique_ptr<GameObject> child, size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
    engine_.UpdateOrderChanged();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Refuses a move under itself or its own descendant, which would form a cycle cut off from the
    // tree.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
    // World placement and active state must be read before unlinking, since all three depend on
    // the old parent.
    Vec3 world = rect_.WorldPosition();
    Vec2 worldScale = rect_.WorldScale();
    bool was = activeInHierarchy();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->Release(this);
    } else {
        auto& roots = engine_.roots_;
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == this) {
                self = std::move(roots[i]);
                roots.erase(roots.begin() + static_cast<long>(i));
                engine_.UpdateOrderChanged();
                break;
            }
        }
    }
    if (!self) return;  // a detached template root: nothing owns it here
    if (parent) {
        parent->Insert(std::move(self), parent->children_.size());
        engine_.MarkTree(*this, parent->inWorld_, parent->sceneIndex_);
    } else {
        parent_ = nullptr;
        engine_.roots_.push_back(std::move(self));
        engine_.MarkTree(*this, true, sceneIndex_);
    }
    // Local scale is the old world scale divided by the new parent's: 2 under a parent at 0.5
    // becomes 4. A zero parent scale leaves that axis as it was.
    if (worldPositionStays) {
        Vec2 parentScale = parent ? parent->rect().WorldScale()
                                  : Vec2{engine_.canvasScale(), engine_.canvasScale()};
        if (parentScale.x != 0) rect_.localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) rect_.localScale.y = worldScale.y / parentScale.y;
        rect_.SetWorldPosition(world);
    }
    // Moving between two active parents leaves both values true, so the components see neither a
    // disable nor an enable.
    bool now = activeInHierarchy();
    if (was && !now) engine_.Disable(*this);
    if (!was && now) engine_.Enable(*this);
}

GameObject* GameObject::CreateChild(const std::string& name) {
    auto child = std::make_unique<GameObject>(engine_, name);
    return AdoptChild(std::move(child));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    Insert(std::move(child), children_.size());
    // The child takes over this object's world flag and scene before its active state is asked; a
    // child added to a detached template therefore stays inactive.
    engine_.MarkTree(*raw, inWorld_, sceneIndex_);
    if (raw->activeInHierarchy()) engine_.Enable(*raw);
    return raw;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Searches a child's whole subtree before looking at its next sibling, so a deep match under the
// first child wins over the second child itself.
GameObject* GameObject::FindDescendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before any hook can run, because rect() and engine() dereference it; a
    // component's constructor cannot use them yet.
    raw->object_ = this;
    components_.push_back(std::move(component));
    engine_.UpdateOrderChanged();
    if (activeInHierarchy()) engine_.EnableComponent(*raw);
}

// The flag goes on the topmost ancestor, so calling this on a child marks the root of its whole
// tree.
void GameObject::DontDestroyOnLoad() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    top->keptAcrossScenes_ = true;
}

}  // namespace quorvell
