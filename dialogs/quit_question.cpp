/*
 * Asks whether to quit. While the level has unsaved changes it uses a wider box with a warning;
 * otherwise the plain question. The answer NO is recorded as DialogCancelled.
 */
#include "dialogs/quit_question.h"

#include "level/level_history.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

bool AskQuitQuestion() {
    const bool quit =
        LevelHasUnsavedChanges()
            ? AskQuestion(60, 55, 199, 49,
                          "\rTHE LEVEL HAS UNSAVED CHANGES.\r\rQUIT Dravoli ANYWAY ?")
            : AskQuestion(80, 55, 159, 49, "\rDO YOU REALLY WANT TO\r\rQUIT Dravoli ?");
    DialogState.DialogCancelled = !quit;
    return quit;
}
