/*
 * Ties the level history to the editor screen. EditorHistoryStart resets the level and home
 * histories and the recovery file. HandleUndoRedoKey turns Ctrl+Z and Ctrl+Y into an undo or a
 * redo. EditorHistoryAfterPass records a finished change as a step, then updates recovery and the
 * title. The last title given is kept, so SetWindowTitle runs only when the text changes.
 */
#include "app/undo_redo.h"

#include <string>

#include "app/recovery.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"

namespace {

struct EditorHistoryRecord {
    std::string Title; // as last given to the window
};
EditorHistoryRecord EditorHistory{};

void UpdateTitle() {
    const std::string title =
        LevelWindowTitle(LevelImage, LevelHasUnsavedChanges(), LevelHomeText());
    if (title == EditorHistory.Title) return;
    EditorHistory.Title = title;
    SetWindowTitle(title.c_str());
}

} // namespace

void EditorHistoryStart() {
    HistoryReset(LevelImage);
    HomeHistoryReset();
    RecoveryStart();
    // Clearing the kept title makes the next UpdateTitle compare against an empty string.
    EditorHistory = EditorHistoryRecord{};
    UpdateTitle();
}

UndoRedoKey HandleUndoRedoKey(uint8_t key, bool dragging) {
    if ((KeyShiftState & CtrlKeys) == 0) return UndoRedoKey::NotOurs;
    const bool z = key == 'z' || key == 'Z';
    const bool y = key == 'y' || key == 'Y';
    if (!z && !y) return UndoRedoKey::NotOurs;
    // Mid-drag the part is in the user's hand: nothing to undo yet.
    if (dragging) return UndoRedoKey::Used;
    const bool redo = y || (KeyShiftState & ShiftKeys) != 0;
    // A change not yet taken as a step (a button still held) is one now.
    HomeHistoryAfterStep(HistoryRecordStep(LevelImage));
    // The set byte before the step, compared afterwards to tell SetChanged from LevelChanged.
    const uint8_t set = LevelImage.Bytes[OffsetGraphicSetNumber + 1];
    // With nothing to undo or redo, the key is still used up.
    if (!(redo ? HistoryRedo(LevelImage) : HistoryUndo(LevelImage))) return UndoRedoKey::Used;
    if (redo)
        HomeHistoryRedone();
    else
        HomeHistoryUndone();
    ClearSelection();
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 1;
    return LevelImage.Bytes[OffsetGraphicSetNumber + 1] != set ? UndoRedoKey::SetChanged
                                                               : UndoRedoKey::LevelChanged;
}

void EditorHistoryAfterPass(bool dragging) {
    // While a part is in hand no step is recorded, so a whole drag becomes one step after release;
    // recovery gets the same flag.
    const bool partInHand = dragging || MouseState.MouseLeft;
    if (!partInHand) HomeHistoryAfterStep(HistoryRecordStep(LevelImage));
    RecoveryUpdate(partInHand);
    UpdateTitle();
}

void EditorHistoryCleanQuit() {
    RecoveryCleanQuit();
}
