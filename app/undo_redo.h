#pragma once
// Undo and redo on the editor screen, the unsaved-changes guard's state, the
// window title and the recovery file, kept up at the end of each pass.
#include <cstdint>

// At the editor's start: the current level counts as saved.
void EditorHistoryStart();

enum class UndoRedoKey : uint8_t {
    NotOurs,      // some other key
    Used,         // used up, the level unchanged
    LevelChanged, // a step was undone or redone: the selection is gone
    SetChanged    // as LevelChanged, and the step's graphic set is another one: the
                  // caller loads it as a load would (UseLevelGraphicSet)
};
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; mid-drag (the part is in the
// user's hand) the key is used up without a step.
UndoRedoKey HandleUndoRedoKey(uint8_t key, bool dragging);
// The end of a handled pass: a changed level becomes a step (not while a
// drag is in progress or the button is held), the recovery file and the
// title follow.
void EditorHistoryAfterPass(bool dragging);
// The user quit (not a termination after a failure).
void EditorHistoryCleanQuit();
