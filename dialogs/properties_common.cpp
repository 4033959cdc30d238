/*
 * Holds the steps shared by the part properties dialogs. OpenProperties first snapshots the
 * Selection and the raw bytes of its level entry, then fills the sign buttons, coordinate boxes
 * and ordinal box. Every pass ends with ReactToOrdinalBounds and then ReactToPosition, which write
 * edits straight into the Selection and the level entry. RunProperties runs the loop. On CANCEL it
 * restores the snapshot; on CONFIRM it moves the part to the typed ordinal and asks for the level
 * to be drawn again.
 */
#include "dialogs/properties_common.h"

#include <cstring>

#include "level/edit_ops.h"
#include "level/part_rules.h"
#include "platform/font.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"

namespace {

// Terrain's bound is worked out from its piece count instead. The asserts keep one bound valid for
// objects and steel and let SavedEntry hold an entry of any kind.
constexpr int32_t HighestSlotOrdinal = ObjectSlots - 1; // objects and steel areas
static_assert(SteelSlots == ObjectSlots);
static_assert(ObjectEntryBytes >= TerrainEntryBytes && ObjectEntryBytes >= SteelEntryBytes);

const char *SignOf(int16_t value) {
    return value < 0 ? "-" : "+";
}

// The entry the dialog edits, or null when the Selection names no slot.
uint8_t *SelectedEntryBytes() {
    const SelectionRecord &s = Sel();
    // A negative index or one past the kind's slots gives null; TakeCopy then saves no bytes and
    // Restore writes none back.
    if (s.Index < 0 || s.Index >= SlotCountOf(s.Type)) return nullptr;
    return LevelImage.Bytes + EntryOffsetOf(s.Type, s.Index);
}

void TakeCopy(PropertiesDialog &d) {
    d.Saved = Sel();
    // EntryBytes of 0 marks that no entry was saved.
    d.EntryBytes = 0;
    if (const uint8_t *entry = SelectedEntryBytes()) {
        d.EntryBytes = EntryBytesOf(Sel().Type);
        std::memcpy(d.SavedEntry, entry, static_cast<size_t>(d.EntryBytes));
    }
}

void Restore(const PropertiesDialog &d) {
    SelectionRecord &s = Sel();
    s.X = d.Saved.X;
    s.Y = d.Saved.Y;
    s.Height = d.Saved.Height;
    s.Width = d.Saved.Width;
    s.TypeNumber = d.Saved.TypeNumber;
    s.Flags = d.Saved.Flags;
    // The stores write the restored fields into the entry; the byte copy that follows then
    // overwrites whatever they changed.
    StoreTypeNumber();
    StoreFlags();
    StorePosition();
    // The stores align and clamp; an entry made elsewhere (another editor,
    // a hand-made file) may hold values they would change, and CANCEL must
    // leave it exactly as it was.
    if (uint8_t *entry = SelectedEntryBytes(); entry != nullptr && d.EntryBytes > 0)
        std::memcpy(entry, d.SavedEntry, static_cast<size_t>(d.EntryBytes));
    // The whole Selection, including fields not stored above, goes back to the snapshot.
    s = d.Saved;
}

int16_t SignedValue(const Button &sign, const TextBox &box) {
    const int32_t value = BoxValue(box);
    // The sign lives in the button's caption and the box holds only the magnitude, so caption "-"
    // with a box value of 12 gives -12.
    return I16(sign.Caption == "-" ? -value : value);
}

void ShowCoordinate(Button &sign, TextBox &box, int16_t value) {
    sign.Caption = SignOf(value);
    ButtonRedraw(sign);
    SetBox(box, value < 0 ? -value : value);
}

} // namespace

SelectionRecord &Sel() {
    return EditorState.Selection;
}

int32_t BoxValue(const TextBox &box) {
    return StrToInt(box.Text, box.MaxLen);
}

void SetBox(TextBox &box, int32_t value) {
    box.Text = IntToStr(value, box.MaxLen);
    TextBoxRedraw(box);
}

void DrawOpaque(int x, int y, const std::string &text) {
    DrawTextOpaque(I16(x), I16(y), ColLabelText, ColPanelFace, text);
}

void OpenProperties(PropertiesDialog &d) {
    TakeCopy(d);
    const SelectionRecord &s = Sel();
    DialogControls &c = d.C;
    c[XSign].Button.Caption = SignOf(s.X);
    c[YSign].Button.Caption = SignOf(s.Y);
    // Coordinates appear as a sign and a four-digit magnitude; X = -37 puts "-" on the button and
    // 37 in the box.
    c[XBox].Box.Text = IntToStr(s.X < 0 ? -s.X : s.X, 4);
    c[YBox].Box.Text = IntToStr(s.Y < 0 ? -s.Y : s.Y, 4);
    c[Ordinal].Box.Text = IntToStr(s.Index, c[Ordinal].Box.MaxLen);
}

// An accepted ordinal stays accepted, so the bound holds on every pass.
void ReactToOrdinalBounds(PropertiesDialog &d) {
    TextBox &ordinal = d.C[Ordinal].Box;
    if (!ordinal.Changed) return;
    int32_t highest = HighestSlotOrdinal;
    if (Sel().Type == PartTerrain) {
        CountParts();
        // Terrain is recounted on every change; with 5 pieces the bound is 4, so typing 9 resets
        // the box to 4. With no pieces the bound is 0.
        highest = PartCounts.TerrainCount > 0 ? PartCounts.TerrainCount - 1 : 0;
    }
    if (BoxValue(ordinal) > highest) SetBox(ordinal, highest);
}

void ReactToPosition(PropertiesDialog &d) {
    DialogControls &c = d.C;
    Button &xSign = c[XSign].Button, &ySign = c[YSign].Button;
    TextBox &xBox = c[XBox].Box, &yBox = c[YBox].Box;
    // PositionRefresh makes both boxes count as changed, so both coordinates are read back once.
    const bool xChanged = xBox.Changed || d.PositionRefresh;
    const bool yChanged = yBox.Changed || d.PositionRefresh;
    if (!(xSign.Clicked || ySign.Clicked || xChanged || yChanged)) return;
    SelectionRecord &s = Sel();
    // A sign click negates the stored value. If that box also changed in the same pass, the typed
    // magnitude read with the sign caption replaces it.
    if (xSign.Clicked) s.X = I16(-s.X);
    if (ySign.Clicked) s.Y = I16(-s.Y);
    if (xChanged) s.X = SignedValue(xSign, xBox);
    if (yChanged) s.Y = SignedValue(ySign, yBox);
    StorePosition();
    // The controls are rewritten from the Selection after StorePosition, so they show what was
    // actually kept.
    ShowCoordinate(xSign, xBox, s.X);
    ShowCoordinate(ySign, yBox, s.Y);
    xBox.Changed = yBox.Changed = 0;
    d.PositionRefresh = false;
}

bool PropertiesDone(const PropertiesDialog &d) {
    return d.C[Cancel].Button.Clicked || d.C[Confirm].Button.Clicked;
}

void RunProperties(PropertiesDialog &d, int16_t panelHeight, const std::function<void()> &draw,
                   const std::function<bool(uint8_t key)> &pass) {
    DialogLoop loop{.Panel = {70, 5, 180, panelHeight, nullptr}};
    RunDialog(loop, {.Draw = draw, .Pass = [&pass](DialogLoop &l) { return pass(l.Key); }});
    const bool cancelled = d.C[Cancel].Button.Clicked != 0;
    if (cancelled) {
        Restore(d);
        // The restore leaves the level as it was, so no new render is asked for.
        EditorState.LevelRenderRequest = 0;
    } else {
        // The ordinal box holds digits only and was bounded on each pass, so its value fits the
        // cast.
        MoveToOrdinal(static_cast<uint16_t>(BoxValue(d.C[Ordinal].Box)));
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
    }
    DialogState.DialogCancelled = cancelled ? 1 : 0;
    DialogState.ScreenRefreshRequest = 1;
}
