#include "app/undo_redo.h"

#include <string>

#include "app/editor.h"
#include "app/recovery.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "ui/pointer.h"

namespace {

struct EditorHistoryRecord {
    bool RecoveryOffered;
    std::string Title; // as last given to the window
};
EditorHistoryRecord EditorHistory{};

constexpr uint8_t CtrlBits = 0x0C;
constexpr uint8_t ShiftBits = 0x03;

void UpdateTitle() {
    const std::string title = LevelWindowTitle(LevelImage, LevelHasUnsavedChanges());
    if (title == EditorHistory.Title) return;
    EditorHistory.Title = title;
    SetWindowTitle(title.c_str());
}

} // namespace

void EditorHistoryStart() {
    HistoryReset(LevelImage);
    RecoveryStart();
    EditorHistory = EditorHistoryRecord{};
    UpdateTitle();
}

bool HandleUndoRedoKey(uint8_t key) {
    if ((KeyShiftState & CtrlBits) == 0) return false;
    const bool z = key == 'z' || key == 'Z';
    const bool y = key == 'y' || key == 'Y';
    if (!z && !y) return false;
    // Mid-drag the part is in the user's hand: nothing to undo yet.
    if (EditorLoop.Dragging) return true;
    const bool redo = y || (KeyShiftState & ShiftBits) != 0;
    // A change not yet taken as a step (a button still held) is one now.
    HistoryRecordStep(LevelImage);
    if (!(redo ? HistoryRedo(LevelImage) : HistoryUndo(LevelImage))) return true;
    ClearSelection();
    EditorLoop.SelectionActive = false;
    EditorLoop.RebuildPanel = true;
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 1;
    return true;
}

void EditorHistoryAfterPass() {
    if (!EditorLoop.Dragging && !MouseState.MouseLeft) {
        HistoryRecordStep(LevelImage);
        RecoveryUpdate();
    }
    UpdateTitle();
    if (!EditorHistory.RecoveryOffered && !TerminateRequest) {
        EditorHistory.RecoveryOffered = true;
        OfferRecovery();
        // The question's buttons leave the button state the loop compares with.
        Pointer.LastLeftButton = MouseState.MouseLeft;
        Pointer.LastRightButton = MouseState.MouseRight;
    }
}

void EditorHistoryCleanQuit() {
    RecoveryCleanQuit();
}
