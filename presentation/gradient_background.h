#pragma once
// The sky: a texture one pixel wide and two high, stretched over its raw image with bilinear
// filtering and clamping, which gives a smooth vertical gradient from the bottom colour to the
// top colour at no cost of size.

#include <memory>

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class GradientBackground : public Component {
  public:
    // Set in the scene.
    Ref<RawImage> image;
    Color bottomColor = Color::White();
    Color topColor = Color::Black();

    std::shared_ptr<Texture> backgroundTexture;

    // Paints the gradient from color1 (bottom) to color2 (top).
    void SetColor(Color color1, Color color2);

    void Awake() override;
};

}  // namespace quorvell
