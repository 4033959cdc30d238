#include "dialogs/utilization_dialog.h"

#include "ui/dialog_state.h"

void UtilizationDialog() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
