/*
 * Sets the material once; a panel without an Image is left alone.
 */
#include "screens/blur.h"

#include "platform/graphics.h"

namespace quorvell {

void Blur::Start() {
    if (Image* image = backPanel->GetComponent<Image>()) image->material = blurMaterial;
}

}  // namespace quorvell
