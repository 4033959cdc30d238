#include "dialogs/level_check_dialog.h"

#include "ui/dialog_state.h"

void CheckLevel(uint8_t) {}

void LevelCheckDialog() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
