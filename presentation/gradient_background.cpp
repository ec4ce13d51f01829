/*
 * Makes a two-pixel texture in Awake and repaints it through SetColor, which also hands it to the
 * image.
 */
#include "presentation/gradient_background.h"

namespace quorvell {

void GradientBackground::Awake() {
    backgroundTexture = std::make_shared<Texture>();
    backgroundTexture->width = 1;
    backgroundTexture->height = 2;
    backgroundTexture->clamp = true;
    backgroundTexture->bilinear = true;
    SetColor(bottomColor, topColor);
}

void GradientBackground::SetColor(Color color1, Color color2) {
    // Before Awake a call is dropped, and Awake then paints the colours held in the fields.
    if (!backgroundTexture) return;
    backgroundTexture->pixels = {color1, color2};  // row 0 is the bottom row
    ++backgroundTexture->version;
    if (image) image->texture = backgroundTexture;
}

}  // namespace quorvell
