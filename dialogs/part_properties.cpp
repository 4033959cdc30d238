/*
 * Runs the properties dialog of the selected terrain piece or interactive object, and hands steel
 * areas to their own dialog. PartTable builds one 21-entry control table per kind, and the two
 * tables differ only in the words and positions held in PartWords. EditPieceOrObject fills the
 * part's own controls from the selection, then gives RunProperties a redraw callback and Pass as
 * its per-key handler. Each pass updates the controls and reacts to the flag boxes, the typed type
 * number and MENU, in that order. Each reaction writes the changed field to Sel() and calls its
 * Store function, and then the shared ordinal and position handlers run.
 */
#include "dialogs/part_properties.h"

#include <array>
#include <string>

#include "dialogs/part_type_browser.h"
#include "dialogs/properties_common.h"
#include "dialogs/steel_properties.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/part_rules.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

// Inclusive upper bounds used by CheckTypeNumber: object numbers run 0..15 and piece numbers
// 0..63.
constexpr uint8_t HighestObjectNumber = 15;
constexpr uint8_t HighestPieceNumber = 63;

// The part's own controls after the shared ones: the type number and MENU,
// then the flag boxes (Selection.Flags bits 0, 1, 2) as they are polled.
enum : uint8_t { TypeBox = FirstOwnProperty, Menu, NoOverwriteBox, ThirdBox, UpsideDownBox };

// Every flag box shares x 95 and a 138 by 6 row, and only the id, y and caption vary; PartTable
// puts the third box at y 80, below the upside-down box at 69, although its id comes first.
constexpr ControlEntry FlagRow(uint8_t id, int16_t y, const char *caption) {
    return {.Id = id,
            .Kind = ControlKind::CheckBox,
            .X = 95,
            .Y = y,
            .Width = 138,
            .Height = 6,
            .Caption = caption};
}

// What differs between the object's and the terrain piece's tables.
struct PartWords {
    const char *Heading;
    const char *OrdinalLabel;
    const char *PositionLabel;
    const char *ThirdFlag;
    int16_t ButtonsY; // CONFIRM and CANCEL
    // Where the Ordinal number box starts and how wide it is: 15 wide for the object's two digits,
    // 21 wide for the piece's three.
    int16_t OrdinalX, OrdinalWidth;
    uint8_t OrdinalDigits;
};

// Lists the shared title, labels, buttons, sign and coordinate rows first and the part's own
// controls last; since the function is constexpr, both tables below are built at compile time, and
// entries that give only X, Y and Caption take the other fields' defaults.
constexpr auto PartTable(const PartWords &w) {
    return std::array<ControlEntry, 21>{{
        PropertiesTitle,
        {.X = 84, .Y = 24, .Caption = w.Heading},
        {.X = 84, .Y = 36, .Caption = "- TYPE NUMBER :"},
        {.X = 84, .Y = 48, .Caption = "- DISPLAYING FLAGS :"},
        {.X = 84, .Y = 93, .Caption = w.OrdinalLabel},
        {.X = 84, .Y = 105, .Caption = w.PositionLabel},
        {.X = 102, .Y = 117, .Caption = "X- COORDINATE :"},
        {.X = 102, .Y = 130, .Caption = "Y- COORDINATE :"},
        {.X = 84, .Y = 142, .Caption = "- TECHNICAL DATA :"},
        EndButtonRow(Cancel, w.ButtonsY),
        EndButtonRow(Confirm, w.ButtonsY),
        SignRow(XSign, 114),
        CoordinateRow(XBox, 114),
        SignRow(YSign, 127),
        CoordinateRow(YBox, 127),
        NumberRow(Ordinal, w.OrdinalX, 90, w.OrdinalWidth, w.OrdinalDigits),
        NumberRow(TypeBox, 176, 33, 15, 2),
        {.Id = Menu,
         .Kind = ControlKind::Button,
         .X = 195,
         .Y = 33,
         .Width = 41,
         .Height = 10,
         .Caption = "MENU"},
        FlagRow(NoOverwriteBox, 58, " NO DRAWING OVER OTHER"),
        FlagRow(ThirdBox, 80, w.ThirdFlag),
        FlagRow(UpsideDownBox, 69, " DRAW IT UPSIDE-DOWN"),
    }};
}

// The object table puts CONFIRM and CANCEL at y 179 and a two-digit ordinal at x 218.
constexpr auto ObjectTable = PartTable({.Heading = "- INTERACTIVE OBJECT",
                                        .OrdinalLabel = "- DRAWING Z-ORDINAL# :",
                                        .PositionLabel = "- OBJECT POSITION :",
                                        .ThirdFlag = " DRAW ON GROUND ONLY",
                                        .ButtonsY = 179,
                                        .OrdinalX = 218,
                                        .OrdinalWidth = 15,
                                        .OrdinalDigits = 2});
// The piece table puts the end buttons higher, at y 171, and needs a three-digit ordinal box,
// starting at x 212.
constexpr auto PieceTable = PartTable({.Heading = "- TERRAIN PIECE",
                                       .OrdinalLabel = "- DRAWING Z-ORDER # :",
                                       .PositionLabel = "- PIECE POSITION :",
                                       .ThirdFlag = " DRAW IT AS BLACK AREA",
                                       .ButtonsY = 171,
                                       .OrdinalX = 212,
                                       .OrdinalWidth = 21,
                                       .OrdinalDigits = 3});

bool IsObject() {
    return Sel().Type == PartObject;
}

// Sets only the part's own controls from the selection: the type number as two digits and each
// checkbox to 1 or 0 from its flag bit.
void Fill(DialogControls &c) {
    const SelectionRecord &s = Sel();
    c[TypeBox].Box.Text = IntToStr(s.TypeNumber, 2);
    c[NoOverwriteBox].Check.Checked = (s.Flags & NoOverwrite) ? 1 : 0;
    c[UpsideDownBox].Check.Checked = (s.Flags & UpsideDown) ? 1 : 0;
    c[ThirdBox].Check.Checked = (s.Flags & ThirdFlag) ? 1 : 0;
}

// Shows the size and where the part's graphics lie; area is width times height halved, so 32x20
// gives 320, and an object multiplies it by its frame count, so 8 frames show 2560 bytes.
void DrawTechnicalData() {
    const SelectionRecord &s = Sel();
    const int n = s.TypeNumber;
    const int area = s.Width * s.Height / 2;
    DrawOpaque(102, 152,
               "SIZE  : " + IntToStr(s.Width, 3) + "x" + IntToStr(s.Height, 3) + " PIXELS");
    if (IsObject()) {
        const int frames = ObjectFrameCount(n);
        DrawOpaque(102, 161, "FRAMES: " + IntToStr(frames, 2));
        // The game's 16-bit product: large animations wrap.
        const uint16_t bytes = static_cast<uint16_t>(frames * area);
        DrawOpaque(102, 169,
                   "BYTES : " + IntToStr(bytes, 5) + " AT " + IntToStr(ObjectFramesOffset(n), 5));
    } else {
        DrawOpaque(102, 161,
                   "BYTES : " + IntToStr(static_cast<uint16_t>(area), 5) + " AT " +
                       IntToStr(TerrainSecondOffset(n), 5));
    }
}

// The first and third boxes exclude each other; the second combines with both.
void ReactToFlags(DialogControls &c) {
    CheckBox &first = c[NoOverwriteBox].Check, &second = c[UpsideDownBox].Check,
             &third = c[ThirdBox].Check;
    // Nothing is rebuilt or stored unless one of the three boxes changed in this pass.
    if (!(first.Changed || second.Changed || third.Changed)) return;
    // The bits are rebuilt from what the boxes show, not from Sel().Flags.
    uint8_t flags =
        static_cast<uint8_t>((first.Checked ? NoOverwrite : 0) | (second.Checked ? UpsideDown : 0) |
                             (third.Checked ? ThirdFlag : 0));
    // Both at once: "no drawing over" wins.
    if (third.Changed) flags = SwitchFlag(flags, ThirdFlag, third.Checked);
    if (first.Changed) flags = SwitchFlag(flags, NoOverwrite, first.Checked);
    // Only the first and third boxes are written back and redrawn, because SwitchFlag may have
    // changed the partner of the box that was clicked; the second box stays as the user set it.
    first.Checked = (flags & NoOverwrite) ? 1 : 0;
    third.Checked = (flags & ThirdFlag) ? 1 : 0;
    CheckBoxRedraw(first);
    CheckBoxRedraw(third);
    // The selection gets the new bits before StoreFlags runs, and the Changed marks are cleared
    // last so the next pass starts clean.
    Sel().Flags = flags;
    StoreFlags();
    first.Changed = second.Changed = third.Changed = 0;
}

// Accepts a typed number only when CheckTypeNumber passes, and that check shows its own message
// otherwise; on success the position is stored again and a position refresh is requested.
void ReactToTypedNumber(PropertiesDialog &d) {
    TextBox &box = d.C[TypeBox].Box;
    if (!box.Changed) return;
    const uint8_t n = static_cast<uint8_t>(BoxValue(box));
    if (CheckTypeNumber(n)) {
        Sel().TypeNumber = n;
        StoreTypeNumber();
        StorePosition();
        d.PositionRefresh = true;
    }
    // The box is reset to the selection's number either way, so a rejected entry such as 70 for a
    // piece reverts to the number held before.
    SetBox(box, Sel().TypeNumber);
}

// ChoosePartType writes Sel().TypeNumber only when CHANGE is used, so after a cancelled browse the
// box is reset to, and StoreTypeNumber stores, the unchanged number.
void ReactToMenu(PropertiesDialog &d, bool menuUsed) {
    if (!menuUsed) return;
    ChoosePartType();
    SetBox(d.C[TypeBox].Box, Sel().TypeNumber);
    d.PositionRefresh = true;
    StoreTypeNumber();
}

// One handled pass; true when CONFIRM or CANCEL ends the dialog. M (or m)
// counts as MENU and is taken.
bool Pass(PropertiesDialog &d, uint8_t key) {
    // The key is replaced by 0 before UpdateControls, so no control sees the M as a keypress.
    const bool menuKey = key == 'M' || key == 'm';
    if (menuKey) key = 0;
    DialogControls &c = d.C;
    UpdateControls(c, key);
    const bool menuUsed = menuKey || c[Menu].Button.Clicked;
    ReactToFlags(c);
    ReactToTypedNumber(d);
    ReactToMenu(d, menuUsed);
    // Technical data is redrawn only when the type may have changed; the type box's Changed is
    // cleared here, after ReactToTypedNumber has read it.
    if (menuUsed || c[TypeBox].Box.Changed) {
        c[TypeBox].Box.Changed = 0;
        DrawTechnicalData();
    }
    // The shared handlers run last, after MENU or a typed number may have set PositionRefresh.
    ReactToOrdinalBounds(d);
    ReactToPosition(d);
    return PropertiesDone(d);
}

// Chooses the table by the kind of part, and passes RunProperties 190 for an object or 182 for a
// piece along with the redraw callback and Pass.
void EditPieceOrObject() {
    const bool object = IsObject();
    PropertiesDialog d{};
    d.C = MakeControls(object ? std::span<const ControlEntry>(ObjectTable)
                              : std::span<const ControlEntry>(PieceTable));
    OpenProperties(d);
    Fill(d.C);
    RunProperties(
        d, object ? 190 : 182,
        [&d] {
            DrawControls(d.C);
            DrawTechnicalData();
        },
        [&d](uint8_t key) { return Pass(d, key); });
}

} // namespace

// Any part type other than object, terrain piece or steel area opens nothing; the dialog is marked
// cancelled and a screen refresh is requested.
void EditPartProperties() {
    const uint8_t type = Sel().Type;
    if (type == PartObject || type == PartTerrain) {
        EditPieceOrObject();
    } else if (type == PartSteel) {
        EditSteelAreaProperties();
    } else {
        DialogState.DialogCancelled = 1;
        DialogState.ScreenRefreshRequest = 1;
    }
}

// Checks the range first, then whether the current graphic set defines that descriptor, and each
// failure shows its own message; for a piece, 64 fails with "NUMBERS FROM 0 TO 63". A selection
// that is neither an object nor a piece returns false without any message.
bool CheckTypeNumber(uint8_t n) {
    const uint8_t type = Sel().Type;
    if (type != PartObject && type != PartTerrain) return false;
    const bool object = type == PartObject;
    const uint8_t highest = object ? HighestObjectNumber : HighestPieceNumber;
    if (n > highest) {
        ShowMessageBox(80, 65, 160, 59,
                       "\rINVALID NUMBER !\r\rPLEASE ENTER ONLY\r\rNUMBERS FROM 0 TO " +
                           IntToStr(highest, 2) + " .");
        return false;
    }
    if (object ? ObjectDescriptorValid(n) : TerrainDescriptorValid(n)) return true;
    ShowMessageBox(80, 50, 160, 60,
                   std::string("\r") + (object ? "THE INTERACTIVE OBJECT" : "THE TERRAIN PIECE") +
                       "\r\rNUMBER " + IntToStr(n, 2) + " IS INVALID FOR\r\rCURRENT GRAPHIC SET #" +
                       IntToStr(GraphicSetState.CurrentGraphicSet, 1) + " !");
    return false;
}
