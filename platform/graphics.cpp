/*
 * Works out where graphics take presses, keeps the state of the controls and computes canvas sizes
 * and scale. Pointer events change a control's state, which is written straight into the
 * rectangles, fill amounts or active flags of the objects that display it, before any listener
 * runs. Press counts are kept twice, per control and summed in the engine, and the two must change
 * together. The canvas scaler hands itself to the engine while enabled, and the engine is told to
 * refresh when the match factor changes.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"

namespace quorvell {

Rect GrownTo(Rect rect, Vec2 minSize) {
    if (rect.width < minSize.x) {
        rect.x -= (minSize.x - rect.width) * 0.5f;
        rect.width = minSize.x;
    }
    if (rect.height < minSize.y) {
        rect.y -= (minSize.y - rect.height) * 0.5f;
        rect.height = minSize.y;
    }
    return rect;
}

Rect HitRect(const Graphic& graphic) {
    const RectTransform& rect = graphic.gameObject().rect();
    const Rect world = rect.WorldRect();
    if (graphic.minHitSize.x <= 0 && graphic.minHitSize.y <= 0) return world;
    // Local units to world pixels, as the rectangle itself is scaled.
    const Vec2 local = rect.Size();
    // A rectangle 50 units wide that covers 25 pixels gives 0.5, so a minimum of 80 units becomes
    // 40 pixels. An empty side has no ratio and uses 1.
    const float sx = local.x > 0 ? world.width / local.x : 1;
    const float sy = local.y > 0 ? world.height / local.y : 1;
    return GrownTo(world, {graphic.minHitSize.x * sx, graphic.minHitSize.y * sy});
}

bool Selectable::AnyMayShowPressed(const Engine& engine) {
    const Engine::PressedControls& c = engine.pressedControls();
    // A negative release time means no release yet; without that test, the first moments of engine
    // time could count as a linger.
    return c.held > 0 || (c.lastRelease >= 0 && engine.time() - c.lastRelease < kPressedLinger);
}

bool Selectable::ShowsPressed() const {
    if (!interactable) return false;
    return held_ > 0 || (releasedAt_ >= 0 && engine().time() - releasedAt_ < kPressedLinger);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // Only the first pointer down adds to the engine's count, so a control under two fingers
    // counts once there, matching the single decrement when the last one lifts.
    if (held_++ == 0) ++engine().pressedControls().held;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // A release can arrive after OnDisable cleared the count; going on would take the engine's
    // total down twice for one press.
    if (held_ == 0) return;
    if (--held_ > 0) return;
    --engine().pressedControls().held;
    releasedAt_ = engine().pressedControls().lastRelease = engine().time();
}

void Selectable::OnDisable() {
    // A control hidden under the finger does not come back pressed.
    if (held_ > 0) --engine().pressedControls().held;
    held_ = 0;
    releasedAt_ = -1;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && onClick) onClick();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the listener runs, so a listener that sets the same value again returns at
    // once instead of recursing.
    isOn_ = on;
    ShowState();
    if (onValueChanged) onValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (auto* g = graphic.get()) g->SetActive(isOn_);
}

void Slider::SetValue(float value) {
    // std::clamp requires minValue to be no greater than maxValue.
    float clamped = std::clamp(value, minValue, maxValue);
    if (clamped == value_) return;
    value_ = clamped;
    ShowValue();
    if (onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, minValue, maxValue);
    ShowValue();
}

void Slider::DragTo(const PointerEvent& e) {
    if (!interactable) return;
    Vec2 local = rect().WorldToLocal(e.position);
    Rect r = rect().LocalRect();
    // With the left edge at -100 and a width of 200, a pointer at 50 gives 0.75, which is 7.5 on a
    // range of 0 to 10. Beyond the ends it stays at the nearest limit.
    float t = r.width > 0 ? std::clamp((local.x - r.x) / r.width, 0.f, 1.f) : 0.f;
    SetValue(Lerp(minValue, maxValue, t));
}

void Slider::ShowValue() {
    float span = maxValue - minValue;
    float t = span != 0 ? (value_ - minValue) / span : 0;
    if (auto* f = fill.get()) {
        Image* image = f->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = std::clamp(t, 0.f, 1.f);
        } else {
            // The anchors alone carry the value: with no size delta or offset, the fill spans from
            // the left edge to the fraction t of its parent.
            f->rect().anchorMin = {0, 0};
            f->rect().anchorMax = {t, 1};
            f->rect().sizeDelta = {0, 0};
            f->rect().anchoredPosition = {0, 0};
        }
    }
    if (auto* h = handle.get()) {
        h->rect().anchorMin = h->rect().anchorMax = {t, 0.5f};
        h->rect().anchoredPosition = {0, 0};
    }
}

void HorizontalLayoutGroup::Arrange() {
    GameObject& self = gameObject();
    float total = 0;
    int count = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        GameObject* c = self.child(i);
        if (!c->activeSelf()) continue;
        total += c->rect().Size().x;
        ++count;
    }
    total += spacing * std::max(0, count - 1);
    // Children 100 and 60 wide with spacing 20 total 180, so x starts at -90 and their centres
    // land at -40 and 60, balanced around the parent's middle.
    float x = -total * 0.5f;
    for (size_t i = 0; i < self.childCount(); ++i) {
        GameObject* c = self.child(i);
        if (!c->activeSelf()) continue;
        RectTransform& r = c->rect();
        float w = r.Size().x;
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = {x + w * 0.5f, 0};
        x += w + spacing;
    }
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    aspectRatio_ = ratio;
    Fit();
}

void AspectRatioFitter::Fit() {
    if (aspectRatio_ <= 0) return;
    Vec2 size = rect().Size();
    rect().SetSize({size.x, size.x / aspectRatio_});
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = match;
    // While disabled the factor is just stored; OnEnable registers the scaler with the engine
    // later.
    if (isActiveAndEnabled()) engine().RefreshCanvasScale();
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, so a match of 0.5 yields scale 1, where a plain average would give
    // 1.25.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, match_));
}

void CanvasScaler::OnEnable() {
    engine().SetCanvasScaler(this);
}
void CanvasScaler::OnDisable() {
    engine().ReleaseCanvasScaler(this);
}

float Camera::aspect() const {
    Vec2 s = engine().screenSize();
    return s.y > 0 ? s.x / s.y : 1;
}

Vec2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera) {
    Vec2 world = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    return rect.WorldToLocal(world);
}

}  // namespace quorvell
