/*
 * Holds the single EditorState record that the editor shares, along with helpers that reset its
 * Selection, set default settings and keep the view on the selected part.
 */
#include "level/editor_state.h"

EditorStateRecord EditorState{};

void ClearSelection() {
    SelectionRecord &s = EditorState.Selection;
    s.Type = PartNone;
    s.X = 0;
    s.Y = 0;
    s.Width = 0;
    s.Height = 0;
    // With Index -1, SelectedEntry finds no entry, so no edit touches the level.
    s.TypeNumber = 255;
    s.Index = -1;
    s.Flags = 0;
}

void SetDefaultSettings() {
    EditorState.EditorSettings.DisplayFlags =
        ShowObjects | ShowTerrain | HonourGroundFlag | EraseWithBlack; // 0x2B
    // Objects first, then steel, then terrain.
    EditorState.EditorSettings.SelectingPriority = static_cast<uint8_t>(
        PartObject | PartSteel << PriorityKindBits | PartTerrain << 2 * PriorityKindBits); // 0x2D
    EditorState.EditorSettings.ShiftSize = 8;
    EditorState.EditorSettings.ControlFlags = DrawSelectBox;
    EditorState.SteelColour = 62;
}

bool SelectionOutOfView() {
    const SelectionRecord &s = EditorState.Selection;
    // A part counts as out of view when it lies wholly right or left of the view's columns. Rows
    // are not tested.
    return EditorState.ViewX + ViewWidth <= s.X || s.X + s.Width <= EditorState.ViewX;
}

void ViewFollowsPart() {
    if (SelectionOutOfView()) EditorState.ViewX = ViewCentredOnSelection();
}
