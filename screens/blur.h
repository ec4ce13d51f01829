#pragma once
// Gives a screen's or popup's back panel the blur material when it starts.

#include <string>

#include "platform/object.h"

namespace quorvell {

class Blur : public Component {
  public:
    Ref<GameObject> backPanel;          // carries the Image that takes the material
    std::string blurMaterial = "blur";  // a material the renderer knows

    void Start() override;
};

}  // namespace quorvell
