#include "dialogs/confirm_new_level.h"

#include "dialogs/unsaved_changes.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "level/level_image.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

void ConfirmNewLevel() {
    const bool yes =
        ConfirmLoseUnsavedChanges() &&
        AskQuestion(80, 55, 159, 49, "\rDO YOU REALLY WANT TO\r\rSTART EDIT NEW LEVEL ?");
    DialogState.DialogCancelled = !yes;
    if (yes) {
        NewLevel();
        // A new level holds no work to lose, and lives nowhere yet.
        MarkLevelSaved(LevelImage);
        ForgetLevelHome();
    }
    DialogState.ScreenRefreshRequest = 1;
}
