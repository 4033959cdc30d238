/*
 * Runs the two editing commands that add a part and can fail because a table is full, and turns
 * each outcome into DialogCancelled and, for a full table, a message box. ReplicatePart and
 * AddSteelArea both set DialogCancelled to 0 only when the edit was Done; any other outcome sets
 * it to 1, but only TableFull shows a message.
 */
#include "dialogs/edit_messages.h"

#include <string>

#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

namespace {

std::string SteelTableFullText() {
    return MessageLines({"", "UNABLE TO ADD", "", "NEW STEEL AREA.", "", "THE LEVEL NOW CONTAINS",
                         "", "THE MAXIMUM OF 32", "", "STEEL AREAS."});
}

} // namespace

// The box follows the part type: steel gets a box 150 wide at x 85, objects get one 179 wide, and
// any other type gets the terrain text. Each limit shown is part of the text and is not read from
// the tables.
void ShowFullTableMessage(uint8_t type) {
    if (type == PartSteel) {
        ShowMessageBox(85, 39, 150, 89, SteelTableFullText());
    } else if (type == PartObject) {
        ShowMessageBox(70, 39, 179, 89,
                       MessageLines({"", "UNABLE TO ADD A NEW", "", "INTERACTIVE OBJECT.", "",
                                     "THE LEVEL NOW CONTAINS", "", "THE MAXIMUM OF 32", "",
                                     "INTERACTIVE OBJECTS."}));
    } else {
        ShowMessageBox(70, 39, 179, 89,
                       MessageLines({"", "UNABLE TO ADD A NEW", "", "TERRAIN PIECE.", "",
                                     "THE LEVEL NOW CONTAINS", "", "THE MAXIMUM OF 400", "",
                                     "TERRAIN PIECES."}));
    }
}

EditOutcome ReplicatePart(int16_t x, int16_t y) {
    const EditOutcome outcome = AddCopyOfPart(x, y);
    DialogState.DialogCancelled = outcome == EditOutcome::Done ? 0 : 1;
    // The message takes the type of the current selection; a failure other than TableFull returns
    // with no message and DialogCancelled 1.
    if (outcome == EditOutcome::TableFull) ShowFullTableMessage(EditorState.Selection.Type);
    return outcome;
}

void AddSteelArea() {
    const EditOutcome outcome = AddSteelAreaInView();
    DialogState.DialogCancelled = outcome == EditOutcome::Done ? 0 : 1;
    // The steel command's own box is wider than the one of replicate.
    if (outcome == EditOutcome::TableFull) ShowMessageBox(70, 39, 179, 89, SteelTableFullText());
}
