#include "dialogs/part_properties.h"

#include "ui/dialog_state.h"

void EditPartProperties() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}

bool CheckTypeNumber(uint8_t) {
    return true;
}
