#include "dialogs/change_graphic_set.h"

#include "ui/dialog_state.h"

void ChangeGraphicSet() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
