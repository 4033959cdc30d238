#include "dialogs/part_properties.h"

#include <cstring>
#include <string>

#include "dialogs/part_type_browser.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/part_rules.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

constexpr uint8_t HighestObjectNumber = 15;
constexpr uint8_t HighestPieceNumber = 63;
constexpr int32_t HighestSlotOrdinal = ObjectSlots - 1; // objects and steel areas
static_assert(SteelSlots == ObjectSlots);
constexpr int MaxEntryBytes = ObjectEntryBytes;

// What differs between the three layouts.
struct Layout {
    int16_t PanelHeight;
    int16_t ButtonsY; // CONFIRM and CANCEL
    int16_t XRowY;    // X sign button and box; Y's row is 13 lower
    int16_t OrdinalX, OrdinalY, OrdinalWidth;
    uint8_t OrdinalDigits;
};

constexpr Layout ObjectLayout{190, 179, 114, 218, 90, 15, 2};
constexpr Layout PieceLayout{182, 171, 114, 212, 90, 21, 3};
constexpr Layout SteelLayout{148, 137, 94, 194, 121, 15, 2};

struct Label {
    int16_t X, Y;
    const char *Text;
};

constexpr Label ObjectLabels[] = {
    {84, 24, "- INTERACTIVE OBJECT"}, {84, 36, "- TYPE NUMBER :"},
    {84, 48, "- DISPLAYING FLAGS :"}, {84, 93, "- DRAWING Z-ORDINAL# :"},
    {84, 105, "- OBJECT POSITION :"}, {102, 117, "X- COORDINATE :"},
    {102, 130, "Y- COORDINATE :"},    {84, 142, "- TECHNICAL DATA :"},
};
constexpr Label PieceLabels[] = {
    {84, 24, "- TERRAIN PIECE"},      {84, 36, "- TYPE NUMBER :"},
    {84, 48, "- DISPLAYING FLAGS :"}, {84, 93, "- DRAWING Z-ORDER # :"},
    {84, 105, "- PIECE POSITION :"},  {102, 117, "X- COORDINATE :"},
    {102, 130, "Y- COORDINATE :"},    {84, 142, "- TECHNICAL DATA :"},
};
constexpr Label SteelLabels[] = {
    {84, 24, "- STEEL AREA"},
    {84, 48, "- STEEL AREA DIMENSIONS :"},
    {96, 60, "HORIZONTALLY :    PIXELS"},
    {96, 73, "VERTICALLY   :    PIXELS"},
    {84, 85, "- AREA POSITION :"},
    {102, 97, "X- COORDINATE :"},
    {102, 110, "Y- COORDINATE :"},
    {84, 124, "- ORDINAL NUMBER :"},
};

// The dialog while it is open.
struct PropertiesRecord {
    Layout L;
    uint8_t Type;
    Button Confirm, Cancel, XSign, YSign, Menu;
    TextBox XBox, YBox, Ordinal, TypeBox, WidthBox, HeightBox;
    CheckBox Flag[3]; // Selection.Flags bits 0, 1, 2
    bool MenuUsed;
    bool PositionRefresh;
    // Taken at opening for CANCEL.
    SelectionRecord Saved;
    uint8_t SavedEntry[MaxEntryBytes];
    int EntryBytes;
};

PropertiesRecord P;

SelectionRecord &Sel() {
    return EditorState.Selection;
}

bool IsSteel() {
    return P.Type == PartSteel;
}

CheckBox MakeCheckBox(int y, const char *caption, uint8_t checked) {
    CheckBox box{};
    box.X = 95;
    box.Y = I16(y);
    box.Width = 138;
    box.Height = 6;
    box.Caption = caption;
    box.Checked = checked;
    return box;
}

int32_t BoxValue(const TextBox &box) {
    return StrToInt(box.Text, box.MaxLen);
}

void SetBox(TextBox &box, int32_t value) {
    box.Text = IntToStr(value, box.MaxLen);
    TextBoxRedraw(box);
}

const char *SignOf(int16_t value) {
    return value < 0 ? "-" : "+";
}

// The entry the dialog edits, or null when the Selection names no slot.
uint8_t *SelectedEntryBytes() {
    const SelectionRecord &s = Sel();
    if (s.Index < 0 || s.Index >= SlotCountOf(s.Type)) return nullptr;
    return LevelImage.Bytes + EntryOffsetOf(s.Type, s.Index);
}

void TakeCopy() {
    P.Saved = Sel();
    P.EntryBytes = 0;
    if (const uint8_t *entry = SelectedEntryBytes()) {
        P.EntryBytes = EntryBytesOf(P.Type);
        std::memcpy(P.SavedEntry, entry, static_cast<size_t>(P.EntryBytes));
    }
}

// Written over ColPanelFace, so a redraw replaces the old value.
void DrawOpaque(int x, int y, const std::string &text) {
    DrawTextOpaque(I16(x), I16(y), ColLabelText, ColPanelFace, text);
}

void DrawTechnicalData() {
    const SelectionRecord &s = Sel();
    const int n = s.TypeNumber;
    const int area = s.Width * s.Height / 2;
    DrawOpaque(102, 152,
               "SIZE  : " + IntToStr(s.Width, 3) + "x" + IntToStr(s.Height, 3) + " PIXELS");
    if (P.Type == PartObject) {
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

void DrawSteelTypeLine() {
    DrawOpaque(84, 36, "- TYPE NUMBER : " + HexToStr(Sel().TypeNumber, 2));
}

void DrawLabels() {
    DrawText(78, 10, ColLabelText, "SELECTED PART PROPERTIES :");
    const Label *begin = P.Type == PartObject    ? ObjectLabels
                         : P.Type == PartTerrain ? PieceLabels
                                                 : SteelLabels;
    for (const Label *l = begin; l != begin + 8; ++l)
        DrawText(l->X, l->Y, ColLabelText, l->Text);
}

void MakeControls() {
    const SelectionRecord &s = Sel();
    const Layout &L = P.L;
    P.Confirm = MakeButton(97, L.ButtonsY, 60, 11, "CONFIRM");
    P.Cancel = MakeButton(162, L.ButtonsY, 60, 11, "CANCEL");
    P.XSign = MakeButton(194, L.XRowY, 10, 10, SignOf(s.X));
    P.YSign = MakeButton(194, L.XRowY + 13, 10, 10, SignOf(s.Y));
    P.XBox = DigitBox(206, L.XRowY, 27, 10, 4, s.X < 0 ? -s.X : s.X);
    P.YBox = DigitBox(206, L.XRowY + 13, 27, 10, 4, s.Y < 0 ? -s.Y : s.Y);
    P.Ordinal = DigitBox(L.OrdinalX, L.OrdinalY, L.OrdinalWidth, 10, L.OrdinalDigits, s.Index);
    if (IsSteel()) {
        P.WidthBox = DigitBox(183, 57, 15, 10, 2, s.Width);
        P.HeightBox = DigitBox(183, 70, 15, 10, 2, s.Height);
        return;
    }
    P.TypeBox = DigitBox(176, 33, 15, 10, 2, s.TypeNumber);
    P.Menu = MakeButton(195, 33, 41, 10, "MENU");
    const bool object = P.Type == PartObject;
    P.Flag[0] = MakeCheckBox(58, " NO DRAWING OVER OTHER", (s.Flags & NoOverwrite) ? 1 : 0);
    P.Flag[1] = MakeCheckBox(69, " DRAW IT UPSIDE-DOWN", (s.Flags & UpsideDown) ? 1 : 0);
    P.Flag[2] = MakeCheckBox(80, object ? " DRAW ON GROUND ONLY" : " DRAW IT AS BLACK AREA",
                             (s.Flags & ThirdFlag) ? 1 : 0);
}

void DrawControls() {
    DrawLabels();
    ButtonInit(P.Confirm);
    ButtonInit(P.Cancel);
    ButtonInit(P.XSign);
    ButtonInit(P.YSign);
    TextBoxDraw(P.XBox);
    TextBoxDraw(P.YBox);
    TextBoxDraw(P.Ordinal);
    if (IsSteel()) {
        TextBoxDraw(P.WidthBox);
        TextBoxDraw(P.HeightBox);
        DrawSteelTypeLine();
        return;
    }
    TextBoxDraw(P.TypeBox);
    ButtonInit(P.Menu);
    for (CheckBox &box : P.Flag)
        CheckBoxDraw(box);
    DrawTechnicalData();
}

void PollControls() {
    ButtonUpdate(P.Cancel);
    ButtonUpdate(P.Confirm);
    ButtonUpdate(P.XSign);
    TextBoxUpdate(P.XBox);
    ButtonUpdate(P.YSign);
    TextBoxUpdate(P.YBox);
    TextBoxUpdate(P.Ordinal);
    if (IsSteel()) {
        TextBoxUpdate(P.WidthBox);
        TextBoxUpdate(P.HeightBox);
        return;
    }
    TextBoxUpdate(P.TypeBox);
    ButtonUpdate(P.Menu);
}

void PollFlagBoxes() {
    if (IsSteel()) return;
    CheckBoxUpdate(P.Flag[0]);
    CheckBoxUpdate(P.Flag[2]);
    CheckBoxUpdate(P.Flag[1]);
}

// The first and third boxes exclude each other; the second combines with both.
void ReactToFlags() {
    CheckBox &first = P.Flag[0], &second = P.Flag[1], &third = P.Flag[2];
    if (!(first.Changed || second.Changed || third.Changed)) return;
    uint8_t flags =
        static_cast<uint8_t>((first.Checked ? NoOverwrite : 0) | (second.Checked ? UpsideDown : 0) |
                             (third.Checked ? ThirdFlag : 0));
    // Both at once: "no drawing over" wins.
    if (third.Changed) flags = SwitchFlag(flags, ThirdFlag, third.Checked);
    if (first.Changed) flags = SwitchFlag(flags, NoOverwrite, first.Checked);
    first.Checked = (flags & NoOverwrite) ? 1 : 0;
    third.Checked = (flags & ThirdFlag) ? 1 : 0;
    CheckBoxRedraw(first);
    CheckBoxRedraw(third);
    Sel().Flags = flags;
    StoreFlags();
    first.Changed = second.Changed = third.Changed = 0;
}

void ReactToTypedNumber() {
    if (!P.TypeBox.Changed) return;
    const uint8_t n = static_cast<uint8_t>(BoxValue(P.TypeBox));
    if (CheckTypeNumber(n)) {
        Sel().TypeNumber = n;
        StoreTypeNumber();
        StorePosition();
        P.PositionRefresh = true;
    }
    SetBox(P.TypeBox, Sel().TypeNumber);
}

void ReactToMenu() {
    if (!P.MenuUsed) return;
    ChoosePartType();
    SetBox(P.TypeBox, Sel().TypeNumber);
    P.PositionRefresh = true;
    StoreTypeNumber();
}

void ReactToSteelSize() {
    if (!(P.WidthBox.Changed || P.HeightBox.Changed)) return;
    const int32_t width = SteelSide(BoxValue(P.WidthBox));
    const int32_t height = SteelSide(BoxValue(P.HeightBox));
    Sel().TypeNumber = SteelSizeCode(width, height);
    StoreTypeNumber();
    StorePosition();
    P.PositionRefresh = true;
    SetBox(P.WidthBox, width);
    SetBox(P.HeightBox, height);
    DrawSteelTypeLine();
    P.WidthBox.Changed = P.HeightBox.Changed = 0;
}

void ReactToKeys(uint8_t key) {
    if (key == KeyEscape) P.Cancel.Clicked = 1;
    if (key == KeyEnter) P.Confirm.Clicked = 1;
}

// An accepted ordinal stays accepted, so the bound holds on every pass.
void ReactToOrdinalBounds() {
    if (!P.Ordinal.Changed) return;
    int32_t highest = HighestSlotOrdinal;
    if (P.Type == PartTerrain) {
        CountParts();
        highest = PartCounts.TerrainCount > 0 ? PartCounts.TerrainCount - 1 : 0;
    }
    if (BoxValue(P.Ordinal) > highest) SetBox(P.Ordinal, highest);
}

int16_t SignedValue(const Button &sign, const TextBox &box) {
    const int32_t value = BoxValue(box);
    return I16(sign.Caption == "-" ? -value : value);
}

void ShowCoordinate(Button &sign, TextBox &box, int16_t value) {
    sign.Caption = SignOf(value);
    ButtonRedraw(sign);
    SetBox(box, value < 0 ? -value : value);
}

void ReactToPosition() {
    const bool xBox = P.XBox.Changed || P.PositionRefresh;
    const bool yBox = P.YBox.Changed || P.PositionRefresh;
    if (!(P.XSign.Clicked || P.YSign.Clicked || xBox || yBox)) return;
    SelectionRecord &s = Sel();
    if (P.XSign.Clicked) s.X = I16(-s.X);
    if (P.YSign.Clicked) s.Y = I16(-s.Y);
    if (xBox) s.X = SignedValue(P.XSign, P.XBox);
    if (yBox) s.Y = SignedValue(P.YSign, P.YBox);
    StorePosition();
    ShowCoordinate(P.XSign, P.XBox, s.X);
    ShowCoordinate(P.YSign, P.YBox, s.Y);
    P.XBox.Changed = P.YBox.Changed = 0;
    P.PositionRefresh = false;
}

// One handled pass; true when CONFIRM or CANCEL ends the dialog.
bool HandlePass(DialogLoop &loop) {
    PollControls();
    uint8_t key = loop.Key;
    P.MenuUsed = !IsSteel() && P.Menu.Clicked;
    if (!IsSteel() && (key == 'M' || key == 'm')) {
        P.MenuUsed = true;
        key = 0;
    }
    PollFlagBoxes();
    if (!IsSteel()) {
        ReactToFlags();
        ReactToTypedNumber();
        ReactToMenu();
    } else {
        ReactToSteelSize();
    }
    ReactToKeys(key);
    if (!IsSteel() && (P.MenuUsed || P.TypeBox.Changed)) {
        P.MenuUsed = false;
        P.TypeBox.Changed = 0;
        DrawTechnicalData();
    }
    ReactToOrdinalBounds();
    ReactToPosition();
    return P.Cancel.Clicked || P.Confirm.Clicked;
}

void Restore() {
    SelectionRecord &s = Sel();
    s.X = P.Saved.X;
    s.Y = P.Saved.Y;
    s.Height = P.Saved.Height;
    s.Width = P.Saved.Width;
    s.TypeNumber = P.Saved.TypeNumber;
    s.Flags = P.Saved.Flags;
    StoreTypeNumber();
    StoreFlags();
    StorePosition();
    // The stores align and clamp; an entry made elsewhere (another editor,
    // a hand-made file) may hold values they would change, and CANCEL must
    // leave it exactly as it was.
    if (uint8_t *entry = SelectedEntryBytes(); entry != nullptr && P.EntryBytes > 0)
        std::memcpy(entry, P.SavedEntry, static_cast<size_t>(P.EntryBytes));
    s = P.Saved;
}

} // namespace

void EditPartProperties() {
    const uint8_t type = Sel().Type;
    if (type != PartObject && type != PartTerrain && type != PartSteel) {
        DialogState.DialogCancelled = 1;
        DialogState.ScreenRefreshRequest = 1;
        return;
    }
    P = PropertiesRecord{};
    P.Type = type;
    P.L = type == PartObject ? ObjectLayout : type == PartTerrain ? PieceLayout : SteelLayout;
    TakeCopy();
    DialogLoop loop{};
    loop.Panel = {70, 5, 180, P.L.PanelHeight, nullptr};
    DialogLoopOpen(loop);
    MakeControls();
    DrawControls();
    DialogLoopStart(loop);
    RunDialogPasses(loop, HandlePass);
    const bool cancelled = P.Cancel.Clicked != 0;
    DialogLoopClose(loop);
    if (cancelled) {
        Restore();
        EditorState.LevelRenderRequest = 0;
    } else {
        MoveToOrdinal(static_cast<uint16_t>(BoxValue(P.Ordinal)));
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
    }
    DialogState.DialogCancelled = cancelled ? 1 : 0;
    DialogState.ScreenRefreshRequest = 1;
}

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
