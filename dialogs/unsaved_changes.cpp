#include "dialogs/unsaved_changes.h"

#include "level/level_history.h"
#include "ui/message_box.h"

bool AskLoseUnsavedChanges() {
    // Centred where the editor's other questions are, wide enough for its lines.
    return AskQuestion(60, 55, 199, 49,
                       "\rTHE LEVEL HAS UNSAVED CHANGES.\r\rDO YOU WANT TO LOSE THEM ?");
}

bool ConfirmLoseUnsavedChanges() {
    return !LevelHasUnsavedChanges() || AskLoseUnsavedChanges();
}
