#pragma once
// Marks an object's drawing as ambient motion: scenery that moves by itself, slowly and for
// ever. A window nobody is touching may show such drawing a moment late, moving in steps of a
// pixel or two instead of at every frame; what the engine holds is the same either way.

#include "platform/object.h"

namespace quorvell {

class AmbientMotion : public Component {};

}  // namespace quorvell
