/*
 * Swaps the undo button's picture and places the button beside the stash.
 */
#include "hud/undo_controller.h"

#include "hud/layout_constants.h"

namespace quorvell {

void UndoController::Undo() {
    if (undoImage) undoImage->sprite = undoDisableSprite;
}

void UndoController::ResetUndo() {
    if (undoImage) undoImage->sprite = undoSprite;
}

void UndoController::SetButtonPosition(float x, float y, bool rightEdgeAtX) {
    if (!undoButton) return;
    const Vec2 size = undoButton->rect().Size();
    // For a button 80 by 62 at x 300, y -55, the result is (300, -105), or (220, -105) with the
    // right edge at x.
    undoButton->rect().anchoredPosition = {
        rightEdgeAtX ? x - size.x : x, y - (LayoutConstants::CARDHEIGHT_LANDSCAPE - size.y) * 0.5f};
}

}  // namespace quorvell
