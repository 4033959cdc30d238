#include "dialogs/editor_colors.h"

#include "ui/dialog_state.h"

void EditColors() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
