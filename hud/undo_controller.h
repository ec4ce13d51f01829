#pragma once
// The undo button's view: the available and spent pictures, and its place beside the stash.

#include "platform/graphics.h"
#include "platform/object.h"

namespace quorvell {

class UndoController : public Component {
  public:
    Ref<GameObject> undoButton;
    Ref<Image> undoImage;
    SpritePtr undoSprite, undoDisableSprite;

    void Undo();
    void ResetUndo();
    // Lines the button up with the stash cards: its left edge at x (its right edge, when
    // `rightEdgeAtX`: the button left of the stash), centred on a landscape card's height
    // below y.
    void SetButtonPosition(float stashPosition_x, float stashPosition_y, bool rightEdgeAtX = false);
};

}  // namespace quorvell
