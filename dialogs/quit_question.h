#pragma once
// The question of EXIT (and Escape, Alt+X, closing the window): the usual
// one, or a warning while the level has unsaved changes. Sets DialogCancelled
// to the answer NO; true for YES.
bool AskQuitQuestion();
