#include "app/placing.h"

#include "dialogs/edit_messages.h"
#include "dialogs/palette.h"
#include "dialogs/selection_frame.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/dialog_state.h"

PlacingRecord Placing{};

namespace {

// The Selection as the hanging part at the point, not yet added.
void SelectHangingPart(int16_t levelX, int16_t y) {
    SelectionRecord &s = EditorState.Selection;
    s.Type = Placing.Type;
    s.TypeNumber = Placing.Number;
    s.X = levelX;
    s.Y = y;
    s.Width = Placing.Width;
    s.Height = Placing.Height;
    s.Flags = 0;
    s.Index = -1;
}

// Adds the Selection and moves it to the point; false when the table is full.
bool AddAtPoint(int16_t levelX, int16_t y) {
    SelectionRecord &s = EditorState.Selection;
    AddPart();
    if (s.Index == -1) return false;
    s.X = levelX;
    s.Y = y;
    StorePosition();
    return true;
}

} // namespace

bool IsPaletteKey(uint8_t key) {
    if (KeyShiftState & CtrlKeys) return false;
    return key == 't' || key == 'T' || key == 'o' || key == 'O';
}

bool ChoosePartToPlace(uint8_t key) {
    const uint8_t type = (key == 'o' || key == 'O') ? PartObject : PartTerrain;
    const int n = ChooseFromPalette(type);
    if (n < 0) return Placing.Active;
    Placing.Active = true;
    Placing.Type = type;
    Placing.Number = static_cast<uint8_t>(n);
    Placing.Width = static_cast<uint8_t>(type == PartObject ? ObjectWidth(n) : TerrainWidth(n));
    Placing.Height = static_cast<uint8_t>(type == PartObject ? ObjectHeight(n) : TerrainHeight(n));
    // The kind is shown from now on, as after an add in a browser.
    EditorState.EditorSettings.DisplayFlags |= ShowFlagOf(type);
    // The part in hand replaces the taken one.
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 1;
    return true;
}

void DropHangingPart() {
    Placing.Active = false;
    EditorState.LevelRenderRequest = 1;
}

PutDownOutcome PutHangingPartDown(int16_t levelX, int16_t y, bool keepPlacing) {
    SelectionRecord &s = EditorState.Selection;
    const SelectionRecord kept = s;
    SelectHangingPart(levelX, y);
    if (!AddAtPoint(levelX, y)) {
        s = kept;
        Placing.Active = false;
        ShowFullTableMessage(Placing.Type);
        DialogState.DialogCancelled = 1;
        DialogState.ScreenRefreshRequest = 1;
        EditorState.LevelRenderRequest = 1;
        return PutDownOutcome::TableFull;
    }
    EditorState.EditorSettings.DisplayFlags |= ShowFlagOf(Placing.Type);
    EditorState.LevelRenderRequest = 1;
    DialogState.DialogCancelled = 0;
    if (keepPlacing) {
        EditorState.DropSelectionRequest = 1;
        return PutDownOutcome::KeepPlacing;
    }
    EditorState.DropSelectionRequest = 0;
    Placing.Active = false;
    return PutDownOutcome::Placed;
}

void RenderWithHangingPart(int16_t levelX, int16_t y, void (*render)()) {
    SelectionRecord &s = EditorState.Selection;
    const SelectionRecord kept = s;
    const LevelImageRecord keptLevel = LevelImage;
    SelectHangingPart(levelX, y);
    const bool added = AddAtPoint(levelX, y);
    const SelectionRecord shown = s;
    // With the frame of the part as it would lie; the selection's own frame
    // is not drawn meanwhile.
    render();
    LevelImage = keptLevel;
    s = shown;
    if (added && SelectionFrameWanted()) {
        const DrawTarget clean(OffscreenBuffer);
        DrawFrameAlways(SelectionFrameRect(EditorState.ViewX));
    }
    s = kept;
}
