/*
 * Defines the global editor record, zero-initialised, and the start-up buffer pointers, which stay
 * null until allocated.
 */
#include "app/editor_state.h"

EditorStateRecord EditorState{};
uint8_t *DataFileBuffer = nullptr;
uint8_t *FrameSaveBuffer = nullptr;
uint8_t *CursorSaveBuffer = nullptr;
uint8_t *IconUp = nullptr;
uint8_t *IconDown = nullptr;
uint8_t *IconLeft = nullptr;
uint8_t *IconRight = nullptr;
uint8_t *IconOrderDown = nullptr;
uint8_t *IconOrderUp = nullptr;
uint8_t *IconRestore = nullptr;

void ClearSelection() {
    SelectionRecord &s = EditorState.Selection;
    s.Type = PartNone;
    s.X = 0;
    s.Y = 0;
    s.Width = 0;
    s.Height = 0;
    s.TypeNumber = 255;
    s.Index = -1;
    s.Flags = 0;
}

void SetDefaultSettings() {
    // 0x2B is ShowObjects, ShowTerrain, HonourGroundFlag and EraseWithBlack (1 + 2 + 8 + 0x20);
    // ControlFlags 2 below is DrawSelectBox.
    EditorState.EditorSettings.DisplayFlags = 0x2B;
    EditorState.EditorSettings.SelectingPriority = 0x2D;
    EditorState.EditorSettings.ShiftSize = 8;
    EditorState.EditorSettings.ControlFlags = 2;
    EditorState.SteelColour = 62;
}
