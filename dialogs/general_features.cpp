#include "dialogs/general_features.h"

#include "ui/dialog_state.h"

void EditGeneralFeatures() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
