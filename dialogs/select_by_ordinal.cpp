#include "dialogs/select_by_ordinal.h"

#include "ui/dialog_state.h"

void SelectByOrdinal() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
