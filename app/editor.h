#pragma once
// The editor screen: the main loop over the level view and the control panel.
#include <cstdint>

// Renders of the level view since start (pointer movement must not add any).
extern uint32_t LevelRenderCount;

// Runs the editor until the user quits or TerminateRequest is set.
void RunEditor();
// The selected part is taken (by a click, a menu or an added part): the
// panel shows its fields and it can be dragged.
bool EditorPartTaken();
