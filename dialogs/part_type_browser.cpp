#include "dialogs/part_type_browser.h"

#include "ui/dialog_state.h"

void ChoosePartType() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
