#include "dialogs/confirm_new_level.h"

#include "level/level_image.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

void ConfirmNewLevel() {
    const bool yes =
        AskQuestion(80, 55, 159, 49, "\rDO YOU REALLY WANT TO\r\rSTART EDIT NEW LEVEL ?");
    DialogState.DialogCancelled = !yes;
    if (yes) NewLevel();
    DialogState.ScreenRefreshRequest = 1;
}
