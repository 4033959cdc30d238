#include "dialogs/select_by_position.h"

#include "ui/dialog_state.h"

void SelectByPosition() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
