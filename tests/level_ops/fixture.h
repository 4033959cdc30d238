#pragma once
// A small hand-made graphic set and level helpers shared by the tests.
#include <cstring>

#include "dialogs/edit_messages.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "support/level_bytes.h"
#include "ui/dialog_state.h"

// Objects: 0 is 32 x 20, 1 is 16 x 10, 3 is 24 x 12, 2 is invalid (width 4).
// Pieces: 0 is 16 x 20, 1 is 10 x 8, 5 is 64 x 40, 7 is invalid (height 0).
inline void LoadTestGraphicSet() {
    GroundVariant = 16;
    std::memset(GroundData, 0, sizeof GroundData);
    SetObjectDescriptor(0, 32, 20);
    SetObjectDescriptor(1, 16, 10);
    SetObjectDescriptor(2, 4, 10);
    SetObjectDescriptor(3, 24, 12);
    SetPieceDescriptor(0, 16, 20);
    SetPieceDescriptor(1, 10, 8);
    SetPieceDescriptor(5, 64, 40);
    SetPieceDescriptor(7, 16, 0);
}

inline void ResetEditor() {
    LoadTestGraphicSet();
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    ClearSelection();
    SetDefaultSettings();
    DialogState.DialogCancelled = 0;
    EditorState.LevelRenderRequest = 0;
    EditorState.DropSelectionRequest = 0;
}

// Sets the Selection to a new part of the given kind and size (not added yet).
inline void SelectNew(uint8_t type, uint8_t number, int16_t x, int16_t y, uint8_t w, uint8_t h) {
    SelectionRecord &s = EditorState.Selection;
    s.Type = type;
    s.TypeNumber = number;
    s.X = x;
    s.Y = y;
    s.Width = w;
    s.Height = h;
    s.Flags = 0;
}

// A level with parts and a version mark of its own (as if loaded from a file
// made by another program).
inline void MakeSampleLevel() {
    ResetEditor();
    SelectNew(PartTerrain, 5, 100, 41, 64, 40);
    AddPart();
    SelectNew(PartObject, 1, -16, 20, 16, 10);
    AddPart();
    AddSteelArea();
    LevelImage.Bytes[OffsetVersionMark] = 0x01;
    LevelImage.Bytes[OffsetVersionMark + 1] = 0x03;
    std::memcpy(LevelImage.Bytes + OffsetTitle, "ROUND TRIP                      ", TitleLength);
}
