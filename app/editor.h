#pragma once
// The editor screen: the main loop over the level view and the control panel.
#include <cstdint>

// The main loop's own state; the control panel and the menus read and set it.
struct EditorLoopRecord {
    bool SelectionActive; // the selection was taken by a click: the panel shows its fields
    bool Dragging;
    bool PressedInLevel;
    int16_t DragOriginX;
    int16_t DragOriginY;
    int16_t RestoreX; // where the panel's restore button puts the part back
    int16_t RestoreY;
    bool RebuildPanel;
    bool StatusRefresh;
    bool RepeatMode;
    uint16_t LastPassTick;
    uint16_t LastScrollTick;
    int16_t PrevViewX;
};
extern EditorLoopRecord EditorLoop;
// Renders of the level view since start (pointer movement must not add any).
extern uint32_t LevelRenderCount;

// Runs the editor until the user quits or TerminateRequest is set.
void RunEditor();
// Takes the cursor off the screen and draws on the screen (entering a dialog).
void HideEditorCursor();
// Puts the cursor back and draws on the OffscreenBuffer again (leaving a dialog).
void ShowEditorCursor();
// Keeps the selected part in view after a horizontal move.
void ViewFollowsPart();

// The control panel's middle (between the menu bar and EXIT), all drawn on the
// OffscreenBuffer. The main loop calls these at its fixed points.
void ControlPanelSetGeometry();    // once at set-up
void ControlPanelDrawLayout();     // on RebuildPanel
void ControlPanelRewriteValues();  // on StatusRefresh
void ControlPanelHandle();         // pointer in the panel, each handled pass
void ControlPanelResetHover();     // pointer left the panel
void ControlPanelPointerEntered(); // pointer entered the panel with nothing selected
