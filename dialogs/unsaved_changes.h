#pragma once
// The question before unsaved changes to the level are thrown away (clearing
// the level, loading another).

// Asks "DO YOU WANT TO LOSE THEM ?"; true for YES.
bool AskLoseUnsavedChanges();
// True at once when the level has no unsaved changes; otherwise asks.
bool ConfirmLoseUnsavedChanges();
