/*
 * Walks the object tree once per frame and flattens it into a DrawList. BuildDrawList hands each
 * root to a Collector, whose Walk places an object, lets Visit turn its components into items, and
 * then goes on to the children. Visit sets the per-object state (box_, scale_, pressed_) before it
 * calls the Add functions, which read that state and append through Push. HashDrawList runs last,
 * because it needs finished items with their ambient and loop marks. The list keeps plain pointers
 * to Text components, so hashing has to happen while those still exist.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ambient.h"
#include "platform/engine.h"
#include "platform/skeleton.h"

namespace quorvell {

namespace {

// The negated test also sends NaN to 0, where a plain `unit <= 0` would let it through to the
// cast. In between it rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float unit) {
    if (!(unit > 0)) return 0;
    return unit >= 1 ? 255 : uint8_t(unit * 255.f + 0.5f);
}

// FNV-1a, 64 bits.
class Hasher {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the object's bytes as they lie in memory: a pointer counts by its address, not by
    // what it points at. Pass only types whose bytes are their whole value, without padding.
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
    // hashes differently from "a" then "bc".
    void String(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t result() const { return h_; }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

// Feeds in what decides how the item looks. The ambient and loop marks stay out, since they change
// no pixel; HashDrawList uses them to choose which items count for livelyHash. A new DrawItem
// field that shows on screen has to be added here, or a change of it goes unnoticed.
void HashItem(Hasher& h, const DrawItem& item) {
    h.Value(item.kind);
    h.Value(item.rect);
    h.Value(item.color);
    h.Value(item.flipX);
    h.Value(item.flipY);
    // Presence is hashed before the value, so an item without a part and one with a part give
    // different input.
    h.Value(item.shownPart.has_value());
    if (item.shownPart) h.Value(*item.shownPart);
    if (item.sprite) h.Value(item.sprite.get());
    if (item.texture) {
        h.Value(item.texture.get());
        // The address stays the same when a texture is changed in place, so its version has to
        // count as well.
        h.Value(item.texture->version);
    }
    if (item.text) {
        // The string itself is hashed rather than the Text pointer, because a component keeps its
        // address when its text changes.
        h.String(item.text->text);
        h.Value(item.fontPixels);
        h.Value(item.outlinePixels);
        h.Value(item.outline);
        h.Value(item.text->alignment);
        h.Value(item.text->verticalAlignment);
        h.Value(item.text->bold);
    }
}

// Touching is not overlapping: a rectangle with x = -10 and w = 10 ends at 0 and is out, while w =
// 11 leaves one column inside. Empty rectangles are out too.
bool Overlaps(const PixelRect& r, const ScreenLayout& layout) {
    return r.w > 0 && r.h > 0 && r.x < layout.windowWidth && r.y < layout.windowHeight &&
           r.x + r.w > 0 && r.y + r.h > 0;
}

// The largest rectangle of the picture's aspect that fits in `box`, centred.
PixelRect Fit(const PixelRect& box, const Sprite& sprite) {
    const Picture* p = sprite.picture.get();
    // Without a usable picture or box there is no aspect to keep; returning here also keeps the
    // divisions below from dividing by zero.
    if (!p || p->width <= 0 || p->height <= 0 || box.w <= 0 || box.h <= 0) return box;
    const double aspect = double(p->width) / p->height;
    PixelRect r = box;
    // A box wider than the picture keeps its height: a 50 x 50 picture in a 200 x 100 box has 2 >
    // 1, so the width becomes 100 and x moves right by 50.
    if (double(box.w) / box.h > aspect) {
        r.w = std::max(1, int(std::lround(box.h * aspect)));
        r.x = box.x + (box.w - r.w) / 2;
    } else {
        // Otherwise the width stays: a 100 x 50 picture in a 100 x 100 box becomes 50 high, 25
        // lower. At least one pixel remains, so a very flat picture does not vanish.
        r.h = std::max(1, int(std::lround(box.w / aspect)));
        r.y = box.y + (box.h - r.h) / 2;
    }
    return r;
}

// Whether the object draws as part of a control that shows pressed (itself or an ancestor).
bool UnderPressedControl(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* control = o->GetComponent<Selectable>(); control && control->ShowsPressed())
            return true;
    return false;
}

// A pressed control sinks a little: 6 % smaller about its centre and a fifth darker.
PixelRect Pressed(const PixelRect& r) {
    // A 200 x 100 rectangle loses 6 pixels left and right and 3 above and below, leaving 188 x 94.
    // Sides of 16 pixels or less round to no inset and keep their size.
    const int dx = int(std::lround(r.w * 0.03)), dy = int(std::lround(r.h * 0.03));
    return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy};
}
// Alpha is left alone, so a pressed control covers what is behind it just as much as before.
Color Pressed(Color c) {
    c.r *= 0.8f;
    c.g *= 0.8f;
    c.b *= 0.8f;
    return c;
}

// Gathers the items of one frame. It keeps references to the layout and the list, so both must
// outlive it, and its other members describe the object being visited at the moment.
class Collector {
  public:
    Collector(const ScreenLayout& layout, DrawList& out, bool anyPressed)
        : layout_(layout), out_(out), anyPressed_(anyPressed) {}

    // The active objects under `object` in drawing order (the engine's ForEachActive order),
    // each placed from its parent's placement instead of walking up the parents again.
    void Walk(GameObject& object, const RectTransform::Placement* parent) {
        // An inactive object ends the walk here, so its whole subtree is left out.
        if (!object.activeSelf()) return;
        // The children get a pointer to this local, which stays valid because the recursion
        // returns before this frame ends. Roots come in with a null parent.
        const RectTransform::Placement placement = object.rect().PlaceIn(parent);
        Visit(object, placement);
        for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.child(i), &placement);
    }

  private:
    void Visit(GameObject& object, const RectTransform::Placement& placement) {
        // The object's drawing components, and whether it is marked as ambient motion (which
        // decides how its rectangle is rounded), before anything is drawn.
        drawing_.clear();
        bool ambient = false;
        for (const auto& c : object.components()) {
            Component* component = c.get();
            // A disabled component neither draws nor marks the object as ambient.
            if (!component->isActiveAndEnabled()) continue;
            const Role role = RoleOf(*component);
            if (role == Role::Ambient) ambient = true;
            if (role != Role::None && role != Role::Ambient) drawing_.push_back({component, role});
        }
        // This skips only the object's own drawing; Walk still goes on to its children.
        if (drawing_.empty()) return;
        // Only objects that draw pay for their rectangle in the window.
        Measure(object.rect(), placement, ambient);
        // Looking for a pressed ancestor climbs to the root, so the climb is skipped in frames
        // where no control may show pressed.
        pressed_ = anyPressed_ && UnderPressedControl(object);
        // Everything appended from this index on belongs to this object. An index is kept rather
        // than a pointer, since the vector may move its items as it grows.
        const size_t first = out_.items.size();
        for (const auto& [component, role] : drawing_) Emit(role, *component);
        if (ambient)
            for (size_t i = first; i < out_.items.size(); ++i) out_.items[i].ambient = true;
    }

    // What a component is to the draw list. Every frame asks this of every component, so the
    // answer is kept per type: a chain of failing dynamic casts costs more than the drawing
    // of a still frame. Kept per thread, so that engines drawn on threads of their own never
    // share it.
    enum class Role : uint8_t { None, Image, RawImage, Text, Skeleton, Control, Ambient };
    // typeid on a reference to a polymorphic object gives its real class, so each class is
    // classified once per thread. That works only as long as Classify depends on the class alone
    // and not on the state of the component passed in.
    static Role RoleOf(Component& c) {
        thread_local std::unordered_map<const std::type_info*, Role> roles;
        const std::type_info* type = &typeid(c);
        auto it = roles.find(type);
        if (it == roles.end()) it = roles.emplace(type, Classify(c)).first;
        return it->second;
    }
    // A derived class takes the role of its base, and the first match wins. Toggle and Slider come
    // out as Control here and are told apart later, in AddStandIn.
    static Role Classify(Component& c) {
        if (dynamic_cast<Image*>(&c)) return Role::Image;
        if (dynamic_cast<RawImage*>(&c)) return Role::RawImage;
        if (dynamic_cast<Text*>(&c)) return Role::Text;
        if (dynamic_cast<SkeletonAnimation*>(&c)) return Role::Skeleton;
        if (dynamic_cast<Selectable*>(&c)) return Role::Control;
        if (dynamic_cast<AmbientMotion*>(&c)) return Role::Ambient;
        return Role::None;  // other graphics draw nothing of their own
    }

    void Measure(const RectTransform& rect, const RectTransform::Placement& placement,
                 bool ambient) {
        // Sets box_ and scale_ for the Add functions, so it has to run before Emit. Ambient
        // objects go through the conversion that keeps their size, so that rounding does not make
        // them grow and shrink as they drift.
        const Rect world = rect.WorldRectOf(placement);
        box_ = ambient ? ScreenToWindowKeepingSize(layout_, world) : ScreenToWindow(layout_, world);
        scale_ = placement.scale;
    }

    PixelRect Shown(const PixelRect& rect) const { return pressed_ ? Pressed(rect) : rect; }
    Color Shown(const Color& color) const { return pressed_ ? Pressed(color) : color; }

    // The static casts rely on the role coming from RoleOf for this same component, where a
    // dynamic cast already proved the type.
    void Emit(Role role, Component& c) {
        switch (role) {
            case Role::Image:
                return AddImage(static_cast<Image&>(c));
            case Role::RawImage:
                return AddRawImage(static_cast<RawImage&>(c));
            case Role::Text:
                return AddText(static_cast<Text&>(c));
            case Role::Skeleton:
                return AddSkeleton(static_cast<SkeletonAnimation&>(c));
            case Role::Control:
                return AddStandIn(static_cast<Selectable&>(c));
            default:
                return;
        }
    }

    // The one place where the pressed look is applied, so callers pass unpressed rectangles and
    // colours; doing it in both places would shrink an item twice. The reference returned holds
    // only until the next Push, which may move the items.
    DrawItem& Push(DrawItem::Kind kind, const PixelRect& rect, const Color& color) {
        DrawItem& item = out_.items.emplace_back();
        item.kind = kind;
        item.rect = Shown(rect);
        item.color = ToRgba8(kind == DrawItem::Kind::Dim ? color : Shown(color));
        item.flipX = scale_.x < 0;
        item.flipY = scale_.y < 0;
        return item;
    }

    // Tests the alpha as it will be stored: 0.001 rounds to byte 0 and counts as invisible
    // although it is above zero.
    bool Visible(const PixelRect& rect, const Color& color) const {
        return ToByte(color.a) > 0 && Overlaps(rect, layout_);
    }

    // Needs a non-null sprite, since Fit reads it. Returns null when nothing was added, so callers
    // must check before they set more fields, and the pointer is good only until the next item is
    // added.
    DrawItem* AddSprite(const SpritePtr& sprite, bool fit, const Color& color) {
        const PixelRect rect = fit ? Fit(box_, *sprite) : box_;
        if (!Visible(rect, color) || !sprite->picture) return nullptr;
        DrawItem& item = Push(DrawItem::Kind::Sprite, rect, color);
        item.sprite = sprite;
        return &item;
    }

    // The part of `rect` a Filled image shows: from its left edge, from its right edge when
    // it is mirrored.
    PixelRect FilledPart(const PixelRect& rect, const Image& image) const {
        // With fillAmount 0.25 a 200 pixel wide rectangle shows 50 pixels, starting at x, or at x
        // + 150 when mirrored. The clamp keeps the part inside the rectangle.
        const int w = int(std::lround(std::clamp(image.fillAmount, 0.f, 1.f) * float(rect.w)));
        return {scale_.x < 0 ? rect.x + rect.w - w : rect.x, rect.y, w, rect.h};
    }

    void AddImage(const Image& image) {
        // A blur image ignores its sprite and fill. At full alpha it becomes black at 0.55, stored
        // as 140; at half alpha 0.275, stored as 70.
        if (image.material == "blur") {
            Color dim = Color::Black();
            dim.a = kBlurDimAlpha * image.color.a;
            if (Visible(box_, dim)) Push(DrawItem::Kind::Dim, box_, dim);
            return;
        }
        // Written as a negation so that a NaN amount counts as filled and is then dropped by the
        // next test, rather than drawn whole.
        const bool filled = image.type == Image::Type::Filled && !(image.fillAmount >= 1);
        if (filled && !(image.fillAmount > 0)) return;  // nothing of it shows
        if (image.sprite) {
            DrawItem* item = AddSprite(image.sprite, image.preserveAspect, image.color);
            // Measured on the item's own rectangle, which is already fitted and perhaps shrunk by
            // a press, so the part lines up with what is drawn.
            if (item && filled) item->shownPart = FilledPart(item->rect, image);
            return;
        }
        // A plain colour has no picture to keep at full size, so the rectangle itself is cut. If
        // the part rounds to zero width, Visible drops it.
        const PixelRect rect = filled ? FilledPart(box_, image) : box_;
        if (Visible(rect, image.color)) Push(DrawItem::Kind::Fill, rect, image.color);
    }

    void AddRawImage(const RawImage& raw) {
        if (!Visible(box_, raw.color)) return;
        if (!raw.texture || raw.texture->pixels.empty()) {
            Push(DrawItem::Kind::Fill, box_, raw.color);
            return;
        }
        // The item shares ownership, so the texture lives at least as long as the list holds it.
        Push(DrawItem::Kind::Texture, box_, raw.color).texture = raw.texture;
    }

    void AddText(const Text& text) {
        if (text.text.empty() || ToByte(text.color.a) == 0) return;
        const float pixels = text.fontSize * std::fabs(scale_.y);
        // The negated comparison rejects NaN along with sizes below one pixel, and isfinite
        // rejects infinity.
        if (!(pixels >= 1) || !std::isfinite(pixels)) return;
        DrawItem& item = Push(DrawItem::Kind::Text, box_, text.color);
        // Text is not mirrored: the size uses the absolute scale, and the flips Push took from its
        // sign are cleared.
        item.flipX = item.flipY = false;
        item.text = &text;
        item.fontPixels = int(std::lround(std::min(pixels, 1024.f)));
        if (ToByte(text.outline.a) > 0) {
            item.outline = ToRgba8(text.outline);
            const float width = std::isfinite(text.outlineWidth) ? text.outlineWidth : 0.f;
            // The width is a share of the font size: 40 pixels at 0.1 give 4. An outline with a
            // visible colour gets at least one pixel, even at width 0.
            item.outlinePixels =
                std::max(1, int(std::lround(item.fontPixels * std::clamp(width, 0.f, 0.5f))));
        }
    }

    void AddSkeleton(const SkeletonAnimation& skeleton) {
        if (!skeleton.skeletonData) return;
        const SkeletonData& data = *skeleton.skeletonData;
        // The setup picture stays when track 0 has no entry, its animation is not found or that
        // animation has no frames.
        SpritePtr sprite = data.setupPose;
        if (const TrackEntry* entry = skeleton.GetCurrent(0)) {
            const SkeletonAnimationData* animation = data.Find(entry->animation);
            if (animation && !animation->frames.empty()) {
                const size_t n = animation->frames.size();
                const float duration = animation->duration;
                const float t = duration > 0 ? entry->AnimationTime() / duration : 0.f;
                // Four frames over 2 seconds at time 1.2 give 0.6 x 4 = 2.4, so frame 2. At
                // exactly the end the product is 4, and the min below holds the last frame, 3.
                size_t index = t > 0 ? size_t(t * float(n)) : 0;
                sprite = animation->frames[std::min(index, n - 1)];
            }
        }
        if (!sprite) return;
        if (DrawItem* item = AddSprite(sprite, true, skeleton.color)) {
            const TrackEntry* entry = skeleton.GetCurrent(0);
            item->loop = entry && entry->loop;
            // A frozen skeleton keeps its loop mark but sets no due time. The list keeps the
            // soonest time of all loops that were added; one that is off the window adds no item
            // and does not count.
            if (item->loop && !skeleton.freeze)
                out_.loopPictureDueIn = std::min(out_.loopPictureDueIn, NextPictureIn(*entry, data));
        }
    }

    // Seconds until a looping entry shows its next picture (or starts over).
    static float NextPictureIn(const TrackEntry& entry, const SkeletonData& data) {
        constexpr float kNever = std::numeric_limits<float>::infinity();
        const SkeletonAnimationData* animation = data.Find(entry.animation);
        // One frame, or time that stands still, brings no next picture. The negated tests catch
        // NaN as well.
        if (!animation || animation->frames.size() < 2 || !(animation->duration > 0) ||
            !(entry.duration > 0) || !(entry.timeScale > 0))
            return kNever;
        const float n = float(animation->frames.size());
        const float time = entry.AnimationTime();
        // Four frames over 2 seconds at time 1.2: floor(2.4) + 1 = 3, so the next picture starts
        // at 1.5. That is 0.3 seconds away, or 0.15 at a timeScale of 2. If the entry ends sooner,
        // its end counts instead.
        const float next = (std::floor(time / animation->duration * n) + 1) * animation->duration / n;
        return (std::min(next, entry.duration) - time) / entry.timeScale;
    }

    // Controls normally draw through their own images; one with none at all would be
    // invisible, so it gets a plain shape.
    void AddStandIn(const Selectable& control) {
        GameObject& object = control.gameObject();
        if (object.GetComponentInChildren<Graphic>(true) ||
            object.GetComponentInChildren<SkeletonAnimation>(true)) {
            return;
        }
        const Color face = control.interactable ? Color::Rgb(0xd8d8d8) : Color::Rgb(0x9a9a9a);
        const Color mark = Color::Rgb(0x404040);
        if (auto* slider = dynamic_cast<const Slider*>(&control)) {
            const float span = slider->maxValue - slider->minValue;
            // A slider whose ends are equal would divide by zero; its knob stands at the left end.
            const float t = span != 0 ? (slider->value() - slider->minValue) / span : 0.f;
            PixelRect track = box_;
            track.h = std::max(2, box_.h / 4);
            track.y = box_.y + (box_.h - track.h) / 2;
            if (Visible(track, face)) Push(DrawItem::Kind::Fill, track, face);
            // The knob is a square as high as the box, centred on the value: at 0.5 in a 200 x 40
            // box it starts at 100 - 20 = 80. At either end half of it hangs over the box, so it
            // is tested for visibility apart from the track.
            PixelRect knob{box_.x + int(std::lround(std::clamp(t, 0.f, 1.f) * box_.w)) - box_.h / 2,
                           box_.y, box_.h, box_.h};
            if (Visible(knob, mark)) Push(DrawItem::Kind::Fill, knob, mark);
            return;
        }
        if (!Visible(box_, face)) return;
        Push(DrawItem::Kind::Fill, box_, face);
        auto* toggle = dynamic_cast<const Toggle*>(&control);
        if (toggle && toggle->isOn()) {
            // The middle half of the box: 20 x 20 at an offset of 10 in a 40 x 40 toggle.
            PixelRect check{box_.x + box_.w / 4, box_.y + box_.h / 4, box_.w / 2, box_.h / 2};
            if (Visible(check, mark)) Push(DrawItem::Kind::Fill, check, mark);
        }
    }

    const ScreenLayout& layout_;
    DrawList& out_;
    const bool anyPressed_;
    bool pressed_ = false;
    // Set by Measure for the current object and stale outside Visit, as is scale_.
    PixelRect box_;
    Vec2 scale_{1, 1};
    std::vector<std::pair<Component*, Role>> drawing_;  // the object being visited
};

}  // namespace

Rgba8 ToRgba8(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Starts the list afresh but keeps its vectors' storage, so a reused DrawList saves allocations.
// Whether any control may show pressed is asked once here for the whole frame.
void BuildDrawList(const Engine& engine, const ScreenLayout& layout, DrawList& out) {
    out.layout = layout;
    out.items.clear();
    out.loopPictureDueIn = std::numeric_limits<float>::infinity();
    Collector collector(layout, out, Selectable::AnyMayShowPressed(engine));
    for (size_t i = 0; i < engine.rootCount(); ++i) collector.Walk(*engine.root(i), nullptr);
    HashDrawList(out);
}

// Works from the list alone and leaves loopPictureDueIn as it is. Text items are read through
// their pointers, so call it only while those components live.
void HashDrawList(DrawList& out) {
    const ScreenLayout& layout = out.layout;
    Hasher h, lively;
    h.Value(layout);
    // The layout counts in both hashes, so a resized window changes livelyHash even when no item
    // does.
    lively.Value(layout);
    out.itemHashes.clear();
    out.itemHashes.reserve(out.items.size());
    for (const DrawItem& item : out.items) {
        // A fresh hasher per item makes its hash independent of its neighbours. The total is built
        // from these hashes in order, so two items that swap places change it although their own
        // hashes stay.
        Hasher one;
        HashItem(one, item);
        out.itemHashes.push_back(one.result());
        h.Value(one.result());
        if (!item.ambient && !item.loop) lively.Value(one.result());
    }
    out.hash = h.result();
    out.livelyHash = lively.result();
}

}  // namespace quorvell
