#include "hud/undo_controller.h"

#include "hud/layout_constants.h"

namespace quorvell {

void UndoController::Undo() {
    if (undoImage) undoImage->sprite = undoDisableSprite;
}

void UndoController::ResetUndo() {
    if (undoImage) undoImage->sprite = undoSprite;
}

void UndoController::SetButtonPosition(float x, float y) {
    if (!undoButton) return;
    float height = undoButton->rect().Size().y;
    undoButton->rect().anchoredPosition = {
        x, y - (LayoutConstants::CARDHEIGHT_LANDSCAPE - height) * 0.5f};
}

}  // namespace quorvell
