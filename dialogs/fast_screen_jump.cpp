#include "dialogs/fast_screen_jump.h"

#include "ui/dialog_state.h"

void FastScreenJump() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
