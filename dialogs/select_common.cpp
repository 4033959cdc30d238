/*
 * Shared helpers for the two selection dialogs: a drop box of three part kinds and a number box
 * that is rebuilt for each kind, wide with 3 digits for terrain pieces and narrow with 2 digits
 * for the others. KindControlsPass polls the controls and rebuilds the number box inside the
 * update callback, as soon as the drop box reports a change. KindControlsDone then reads CANCEL
 * and SELECT. SelectSlot tries a slot under a temporarily switched Selection type, and
 * ShowSelectedPart then moves the view onto the part and requests a redraw.
 */
#include "dialogs/select_common.h"

#include "level/editor_state.h"
#include "level/picking.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"

namespace {

constexpr int16_t NumberBoxHeight = 9;
constexpr int16_t WideBoxWidth = 25;
constexpr int16_t NarrowBoxWidth = 19;
// 6 pixels, so the narrow box ends where the wide box ends (wideX + 6 + 19 = wideX + 25).
constexpr int16_t NarrowBoxShift = WideBoxWidth - NarrowBoxWidth;

} // namespace

std::string KindName(uint8_t kind) {
    switch (kind) {
    case PartObject:
        return "INTERACTIVE OBJECT";
    case PartTerrain:
        return "TERRAIN PIECE";
    default:
        // Any kind that is neither an object nor a terrain piece is named a steel area.
        return "STEEL AREA";
    }
}

uint8_t KindDigits(uint8_t kind) {
    return kind == PartTerrain ? 3 : 2;
}

void SetKindNumberBox(TextBox &box, uint8_t kind, int16_t wideX, int16_t y) {
    // Starting from a default TextBox means no text, length or flags of the previous kind's box
    // survive.
    box = TextBox{};
    box.Mode = TextModeDigits;
    box.Y = y;
    box.Height = NumberBoxHeight;
    box.MaxLen = KindDigits(kind);
    box.Text = IntToStr(0, box.MaxLen);
    if (kind == PartTerrain) {
        box.X = wideX;
        box.Width = WideBoxWidth;
    } else {
        // Paints over the 6-pixel strip at wideX that an earlier wide box covered, since the
        // narrow box starts to the right of it.
        FillBox(wideX, y, static_cast<int16_t>(wideX + NarrowBoxShift - 1),
                static_cast<int16_t>(y + NumberBoxHeight), ColPanelFace);
        box.X = static_cast<int16_t>(wideX + NarrowBoxShift);
        box.Width = NarrowBoxWidth;
    }
    TextBoxDraw(box);
}

void SetBoxNumber(TextBox &box, int32_t value) {
    box.Text = IntToStr(value, box.MaxLen);
    TextBoxRedraw(box);
}

void FillKindControls(DialogControls &c) {
    DropBox &kinds = c[Kinds].Drop;
    kinds.Count = 3;
    kinds.Items[0] = "INTERACTIVE O.";
    kinds.Items[1] = "TERRAIN PIECE";
    kinds.Items[2] = "STEEL AREA";
    c[KindNumber].Box.Text = IntToStr(0, c[KindNumber].Box.MaxLen);
}

bool KindControlsPass(DialogControls &c, uint8_t key, uint8_t &kind, int16_t wideX, int16_t y) {
    bool changed = false;
    UpdateControls(c, key, [&](uint8_t id) {
        DropBox &kinds = c[Kinds].Drop;
        if (id != Kinds || !kinds.Changed) return;
        // Cleared so the same choice is not handled again on the next pass.
        kinds.Changed = 0;
        kind = static_cast<uint8_t>(kinds.Selected + 1);
        SetKindNumberBox(c[KindNumber].Box, kind, wideX, y);
        changed = true;
    });
    return changed;
}

bool KindControlsDone(const DialogControls &c, bool &select) {
    // CANCEL takes precedence when both are clicked, and select is then left as the caller had it.
    if (c[KindCancel].Button.Clicked) return true;
    select = c[KindSelect].Button.Clicked != 0;
    return select;
}

bool SelectSlot(uint8_t kind, uint16_t slot) {
    SelectionRecord &s = EditorState.Selection;
    const uint8_t type = s.Type;
    // SelectByIndex looks the slot up under s.Type, so the type must be switched first; on failure
    // the previous type is put back.
    s.Type = kind;
    if (SelectByIndex(slot)) return true;
    s.Type = type;
    return false;
}

void ShowSelectedPart() {
    const SelectionRecord &s = EditorState.Selection;
    EditorState.ViewX = ViewCentredOnSelection();
    // Turns on display of the part's kind, so settings that hide that kind cannot hide the part
    // just found.
    EditorState.EditorSettings.DisplayFlags |= ShowFlagOf(s.Type);
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
}
