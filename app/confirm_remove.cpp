/*
 * Asks the user to confirm removing the selected part, naming it by its type. On yes it removes
 * the part and asks for a level render and a selection drop. A screen refresh is requested in
 * every case.
 */
#include "app/confirm_remove.h"

#include <string>

#include "app/editor_state.h"
#include "level/edit_ops.h"
#include "ui/message_box.h"

void ConfirmRemovePart() {
    std::string text = "\rDO YOU REALLY WANT TO\r\rREMOVE SELECTED ";
    switch (EditorState.Selection.Type) {
    case PartObject:
        text += "OBJECT ?";
        break;
    case PartTerrain:
        text += "PIECE ?";
        break;
    default:
        text += "AREA ?";
        break;
    }
    const bool yes = AskQuestion(80, 55, 159, 49, text);
    EditorState.DialogCancelled = !yes;
    if (yes) {
        RemovePart();
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 1;
    }
    EditorState.ScreenRefreshRequest = 1;
}
