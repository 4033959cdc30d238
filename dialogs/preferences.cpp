#include "dialogs/preferences.h"

#include "ui/dialog_state.h"

void EditPreferences() {
    // Not built yet: behaves as a cancelled dialog.
    DialogState.DialogCancelled = 1;
    DialogState.ScreenRefreshRequest = 1;
}
