/*
 * Asks whether to remove the selected part, naming it by its type. On YES it removes the part and
 * asks the editor to redraw the level and drop the selection.
 */
#include "dialogs/confirm_remove.h"

#include <string>

#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "ui/dialog_state.h"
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
    // Any type other than object or piece is called an area.
    default:
        text += "AREA ?";
        break;
    }
    const bool yes = AskQuestion(80, 55, 159, 49, text);
    DialogState.DialogCancelled = !yes;
    if (yes) {
        RemovePart();
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 1;
    }
    DialogState.ScreenRefreshRequest = 1;
}
