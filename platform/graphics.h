#pragma once
// Graphic elements as data. Game code sets them; only the renderer in platform/sdl/ draws
// them, in hierarchy order (later children over earlier ones).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/picture.h"

namespace quorvell {

// Anything drawn. A ray target takes pointer presses (input.h) inside its hit rectangle:
// its own rectangle, grown about its centre to at least `minHitSize` (local units) where that
// is larger, so that a small control keeps its look and still takes a fingertip.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    Vec2 minHitSize{};
    const Graphic* AsGraphic() const final { return this; }
};

// The world rectangle in which `graphic` takes presses (see Graphic).
Rect HitRect(const Graphic& graphic);
// `rect` grown about its centre to at least `minSize` in each direction.
Rect GrownTo(Rect rect, Vec2 minSize);

class Image : public Graphic {
  public:
    // Filled: only the left `fillAmount` (0 to 1) of the rectangle shows, and the picture
    // keeps the whole rectangle's size, so a bar that grows draws no new picture.
    enum class Type : uint8_t { Simple, Filled };

    SpritePtr sprite;      // none: a plain rectangle of `color`
    std::string material;  // a named material the renderer knows ("blur" dims what is behind)
    bool preserveAspect = false;
    Type type = Type::Simple;
    float fillAmount = 1;
};

// A small texture of pixels (the sky gradient), stretched over the rectangle.
struct Texture {
    int width = 1, height = 1;
    std::vector<Color> pixels;  // row 0 is the bottom row
    bool bilinear = true;
    bool clamp = true;
    int version = 0;  // bumped on every change, so the renderer re-uploads it
};

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
};

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;  // canvas units
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool bold = false;
    Color outline = Color::Clear();  // a thin dark edge for text over scenery
    float outlineWidth = 1.f / 18;   // the edge's width, as a part of the font size
    // Never spill out of the rectangle: a text too large for it at fontSize is drawn at the
    // largest smaller size that fits (wrapped only where the rectangle holds 2.5 lines).
    bool shrinkToFit = false;
};

// Base of the controls: takes pointer events while interactable.
class Selectable : public Component {
  public:
    // How long a release keeps the pressed look, so that a tap as quick as one frame shows.
    static constexpr double kPressedLinger = 0.12;

    bool interactable = true;
    bool HandlesPointer() const override { return true; }

    // Whether the control shows pressed now (the renderer dims and shrinks it): held by a
    // pointer, or released less than kPressedLinger seconds of engine time ago.
    bool ShowsPressed() const;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnDisable() override;

    // Whether any control of this game may show pressed now: lets a renderer skip looking
    // for pressed controls on frames where none can be.
    static bool AnyMayShowPressed(const Engine& engine);

  private:
    int held_ = 0;  // pointers down on it
    double releasedAt_ = -1;
};

// Acts on a release over the control that got the press.
class Button : public Selectable {
  public:
    std::function<void()> onClick;
    void OnPointerClick(const PointerEvent&) override;
};

// An on/off control; `graphic` (the checkmark) is shown exactly when on.
class Toggle : public Selectable {
  public:
    std::function<void(bool)> onValueChanged;
    Ref<GameObject> graphic;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);               // runs onValueChanged when the value changes
    void SetIsOnWithoutNotify(bool on);  // only shows it
    void OnPointerClick(const PointerEvent&) override;
    void OnEnable() override { ShowState(); }

  private:
    void ShowState();
    bool isOn_ = true;
};

// A horizontal slider from minValue to maxValue. A press or drag sets the value from the
// pointer's place along the rectangle. `fill` is stretched to the value (or, when its image is
// Filled, filled to it in place), `handle` placed at it.
class Slider : public Selectable {
  public:
    float minValue = 0, maxValue = 1;
    std::function<void(float)> onValueChanged;
    Ref<GameObject> fill, handle;

    float value() const { return value_; }
    void SetValue(float value);  // runs onValueChanged when the value changes
    void SetValueWithoutNotify(float value);
    void OnPointerDown(const PointerEvent& e) override {
        Selectable::OnPointerDown(e);
        DragTo(e);
    }
    void OnDrag(const PointerEvent& e) override { DragTo(e); }
    void OnEnable() override { ShowValue(); }

  private:
    void DragTo(const PointerEvent& e);
    void ShowValue();
    float value_ = 0;
};

// Lays its active children out left to right, `spacing` apart, centred vertically.
class HorizontalLayoutGroup : public Component {
  public:
    float spacing = 0;
    void Update(float) override { Arrange(); }
    void Arrange();
};

// Keeps the height of its rectangle at width / aspectRatio.
class AspectRatioFitter : public Component {
  public:
    void SetAspectRatio(float ratio);
    float aspectRatio() const { return aspectRatio_; }
    void OnEnable() override { Fit(); }
    void Fit();

  private:
    float aspectRatio_ = 1;
};

// The canvas scaling: a reference resolution and a width/height match factor (0 scales to
// fit the reference width, 1 the reference height, values between blend the two
// logarithmically).
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float ScaleFor(Vec2 screen) const;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float match_ = 0;
};

// The camera that shows the canvas. World space is screen pixels, so the conversion is the
// identity; the aspect ratio is the screen's.
class Camera : public Component {
  public:
    float aspect() const;
    Vec2 ScreenToWorld(Vec2 screen) const { return screen; }
};

class Canvas : public Component {
  public:
    Ref<Camera> worldCamera;
};

// A screen point (pixels, y up) in the local space of `rect`, seen through `camera`.
Vec2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* camera);

}  // namespace quorvell
