#pragma once
// Undo and redo on the editor screen, the unsaved-changes guard's state, the
// window title and the recovery file, kept up at the end of each pass.
#include <cstdint>

// At the editor's start: the current level counts as saved.
void EditorHistoryStart();
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. True when `key` was one of
// them (it is then used up, whether or not there was a step to take).
bool HandleUndoRedoKey(uint8_t key);
// The end of a handled pass: a changed level becomes a step (not while a
// drag is in progress), the recovery file and the title follow, and the
// first pass offers a recovery file.
void EditorHistoryAfterPass();
// The user quit (not a termination after a failure).
void EditorHistoryCleanQuit();
