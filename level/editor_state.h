#pragma once
// The level editing session: the view, the selected part, the user's
// settings and the requests through which operations and dialogs ask the
// main loop to render or drop the selection.
#include <cstdint>

constexpr uint8_t PartNone = 0;
constexpr uint8_t PartObject = 1;
constexpr uint8_t PartTerrain = 2;
constexpr uint8_t PartSteel = 3;

// DisplayFlags bits.
constexpr uint8_t ShowObjects = 0x01;
constexpr uint8_t ShowTerrain = 0x02;
constexpr uint8_t ShowSteel = 0x04;
constexpr uint8_t HonourGroundFlag = 0x08;
constexpr uint8_t ForceObjectOverdrawing = 0x10;
constexpr uint8_t EraseWithBlack = 0x20;
constexpr uint8_t ForceOverdrawing = 0x40;
// The DisplayFlags bit that shows parts of a type (none for PartNone).
constexpr uint8_t ShowFlagOf(uint8_t type) {
    return type == PartObject    ? ShowObjects
           : type == PartTerrain ? ShowTerrain
           : type == PartSteel   ? ShowSteel
                                 : 0;
}

// SelectingPriority: the part types in the order picking tries them, two
// bits each, the first in the lowest bits.
constexpr int PriorityKinds = 3;
constexpr int PriorityKindBits = 2;
constexpr uint8_t PriorityKindMask = 0x03;
constexpr uint8_t PriorityKind(uint8_t priority, int k) {
    return static_cast<uint8_t>(priority >> (PriorityKindBits * k) & PriorityKindMask);
}

// ControlFlags bits.
constexpr uint8_t PushToScroll = 0x01;
constexpr uint8_t DrawSelectBox = 0x02;

constexpr int16_t ViewXMax = 1264;
// The view's width in level pixels (the screen's).
constexpr int16_t ViewWidth = 320;
// The last screen row of the level view; the control panel lies below it.
constexpr int16_t ViewBottom = 159;

// v limited to the view's range 0..ViewXMax.
inline int16_t ClampViewX(int v) {
    return static_cast<int16_t>(v < 0 ? 0 : (v > ViewXMax ? ViewXMax : v));
}

struct SelectionRecord {
    int16_t X;
    int16_t Y;
    uint8_t Height;
    uint8_t Width;
    uint8_t Type;
    uint8_t TypeNumber;
    uint8_t Flags;
    int16_t Index;
};

struct EditorSettingsRecord {
    uint8_t DisplayFlags;
    uint8_t SelectingPriority;
    uint8_t ShiftSize;
    uint8_t ControlFlags;
};

struct EditorStateRecord {
    int16_t ViewX;
    SelectionRecord Selection;
    EditorSettingsRecord EditorSettings;
    uint8_t LevelRenderRequest;
    uint8_t DropSelectionRequest;
    uint8_t LevelLoaded;
    uint8_t SteelColour;
};

extern EditorStateRecord EditorState;

// The view start that puts the selected part in the middle of the view.
inline int16_t ViewCentredOnSelection() {
    return ClampViewX(EditorState.Selection.X + EditorState.Selection.Width / 2 - 160);
}

// No column of the selected part's box lies in the view.
bool SelectionOutOfView();
// Keeps the selected part in view after a horizontal move: a view that no
// longer shows any of it is centred on it.
void ViewFollowsPart();

// Type 0, position and size 0, TypeNumber 255, Index -1, Flags 0.
void ClearSelection();
// The start-up defaults of the settings (0x2B, 0x2D, 8, 2) and SteelColour 62.
void SetDefaultSettings();
