/*
 * Edits the editor settings record through nine check boxes, an ordered priority list with up and
 * down buttons, and a two-digit shift box. Fill copies the settings into the controls and
 * PrefsPass handles each pass of the dialog loop. Only on CONFIRM does Adopt rebuild the settings
 * from the controls and KeepSettings save them. Until then nothing in EditorState is written, so
 * CANCEL or Escape needs no undo. Check boxes map to setting bits through CheckBits, whose indices
 * stay in step with the Ids that Check gives.
 */
#include "dialogs/preferences.h"

#include <array>
#include <utility>

#include "level/editor_state.h"
#include "level/settings_file.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

constexpr uint8_t ShiftDigits = 2;
constexpr int KindCount = PriorityKinds;

// Which settings byte a check box edits.
enum class Field : uint8_t { Display, Control };

constexpr int CheckCount = 9;
// Ids in order: Confirm 0, Cancel 1, the nine check boxes 2 to 10, then Priority 11, Up 12, Down
// 13 and Shift 14. Check(i) uses FirstCheck + i, which ties check box i to CheckBits[i].
enum : uint8_t {
    Confirm,
    Cancel,
    FirstCheck,
    Priority = FirstCheck + CheckCount,
    Up,
    Down,
    Shift,
};

constexpr int16_t UnderlineLength = 114;

// A plain label; underlined ones get LineX2 = x + 114 and the others leave it at 0.
constexpr ControlEntry Heading(int16_t x, int16_t y, const char *text, bool underlined) {
    return {.X = x,
            .Y = y,
            .Caption = text,
            .LineX2 = underlined ? static_cast<int16_t>(x + UnderlineLength) : int16_t{0}};
}

constexpr ControlEntry Check(int i, int16_t x, int16_t y, int16_t width, const char *caption) {
    return {.Id = static_cast<uint8_t>(FirstCheck + i),
            .Kind = ControlKind::CheckBox,
            .X = x,
            .Y = y,
            .Width = width,
            .Height = 6,
            .Caption = caption};
}

constexpr ControlEntry Table[] = {
    Heading(23, 12, "SET YOUR OWN PREFFERENCES :", false),
    Heading(29, 26, "GENERAL DISPLAYING:", true),
    Heading(29, 75, "SELECTING SETTINGS:", true),
    Heading(29, 101, "SELECTING PRIORITY:", false),
    Heading(169, 26, "OBJECTS DISPLAYING:", true),
    Heading(169, 64, "TERRAIN DISPLAYING:", true),
    Heading(169, 102, "SCROLLING SETTINGS:", true),
    Heading(174, 116, "SHIFT SIZE:", false),
    {.Id = Confirm,
     .Kind = ControlKind::Button,
     .X = 107,
     .Y = 141,
     .Width = 50,
     .Height = 11,
     .Caption = "CONFIRM",
     .Keys = {KeyEnter}},
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 161,
     .Y = 141,
     .Width = 50,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
    Check(0, 34, 38, 110, "  SHOW OBJECTS"),
    Check(1, 34, 60, 110, "  SHOW TERRAIN"),
    Check(2, 174, 76, 120, " SHOW BLACK PIECES"),
    Check(3, 174, 87, 120, " FORCE OVERDRAWING"),
    Check(4, 174, 38, 120, " IGNORE GROUND FLAG"),
    Check(5, 174, 49, 120, " FORCE OVERDRAWING"),
    Check(6, 34, 49, 110, "  SHOW STEEL"),
    Check(7, 174, 128, 120, "  PUSH TO SCROLL"),
    Check(8, 34, 88, 110, "  DRAW SELECT BOX"),
    {.Id = Priority, .Kind = ControlKind::ListBox, .X = 36, .Y = 109, .Width = 90, .Height = 25},
    {.Id = Up, .Kind = ControlKind::Button, .X = 129, .Y = 109, .Width = 14, .Height = 12},
    {.Id = Down, .Kind = ControlKind::Button, .X = 129, .Y = 122, .Width = 14, .Height = 12},
    {.Id = Shift,
     .Kind = ControlKind::TextBox,
     .X = 245,
     .Y = 114,
     .Width = 15,
     .Height = 9,
     .Length = ShiftDigits},
};

// The setting bit each check box edits, in the order of the check boxes.
struct CheckBit {
    Field Setting;
    uint8_t Bit;
    bool Inverted; // checked means the bit is clear
};
// Entry i must describe the check box built by Check(i, ...) in Table. For inverted entries a
// checked box means a clear bit, so a checked SHOW BLACK PIECES leaves EraseWithBlack clear.
constexpr CheckBit CheckBits[CheckCount] = {
    {Field::Display, ShowObjects, false},     {Field::Display, ShowTerrain, false},
    {Field::Display, EraseWithBlack, true},   {Field::Display, ForceOverdrawing, false},
    {Field::Display, HonourGroundFlag, true}, {Field::Display, ForceObjectOverdrawing, false},
    {Field::Display, ShowSteel, false},       {Field::Control, PushToScroll, false},
    {Field::Control, DrawSelectBox, false},
};

// The bits the dialog leaves as it found them.
constexpr uint8_t DisplayKept = 0x80;
constexpr uint8_t ControlKept = 0xFC;

// Indexed by the kind code; 0 never comes from the dialog itself.
constexpr std::array<const char *, 4> KindNames = {"", "INTERACTIVE O.", "TERRAIN PIECES",
                                                   "STEEL AREAS"};

// Codes[k] is the kind code shown on list line k; MoveKind swaps codes and captions together so
// that Adopt can pack the final order back.
struct PrefsDialog {
    DialogControls C;
    std::array<uint8_t, KindCount> Codes; // the kind code of each list line
};

CheckBox &CheckOf(PrefsDialog &d, int i) {
    return d.C[static_cast<uint8_t>(FirstCheck + i)].Check;
}

uint8_t &SettingOf(Field field) {
    EditorSettingsRecord &s = EditorState.EditorSettings;
    return field == Field::Display ? s.DisplayFlags : s.ControlFlags;
}

// Keeps Codes and the list's captions in step. The code indexes KindNames, so it must be below 4.
void SetLine(PrefsDialog &d, int line, uint8_t code) {
    d.Codes[static_cast<size_t>(line)] = code;
    d.C[Priority].List.Items[static_cast<size_t>(line)] = KindNames[code];
}

// A vertical stroke from (31, 112) down to (31, 130), with two short strokes meeting at its top.
void DrawArrowUp() {
    DrawLine(31, 112, 31, 130, ColLabelText);
    DrawLine(28, 115, 31, 112, ColLabelText);
    DrawLine(34, 115, 31, 112, ColLabelText);
}

// The filled triangles on the captionless order buttons.
void DrawTriangle(int16_t baseY, int16_t tipY) {
    // Each line runs from one column of the base (131 to 141 at baseY) to the tip at (136, tipY),
    // which fills the triangle. A base of 117 with a tip at 112 points up; 126 with 131 points
    // down.
    for (int16_t c = 131; c <= 141; ++c)
        DrawLine(c, baseY, 136, tipY, ColButtonCaption);
}

// What the table cannot draw: the arrow beside the list and the order
// buttons' triangles.
void DrawPictures() {
    DrawArrowUp();
    DrawTriangle(117, 112);
    DrawTriangle(126, 131);
}

void Fill(PrefsDialog &d) {
    const EditorSettingsRecord &s = EditorState.EditorSettings;
    for (int i = 0; i < CheckCount; ++i) {
        const CheckBit &b = CheckBits[i];
        // A box is checked when the bit's state differs from Inverted, so a set HonourGroundFlag
        // shows IGNORE GROUND FLAG unchecked.
        const bool set = (SettingOf(b.Setting) & b.Bit) != 0;
        CheckOf(d, i).Checked = static_cast<uint8_t>(set != b.Inverted);
    }
    d.C[Priority].List.Count = KindCount;
    for (int k = 0; k < KindCount; ++k)
        SetLine(d, k, PriorityKind(s.SelectingPriority, k));
    d.C[Shift].Box.Text = IntToStr(s.ShiftSize, ShiftDigits);
}

// Moves the highlighted kind one line up (-1) or down (+1), code and all.
void MoveKind(PrefsDialog &d, int step) {
    ListBox &list = d.C[Priority].List;
    const int from = list.Selected;
    const int to = from + step;
    // Nothing moves when no line is highlighted (Selected negative) or when the move would leave
    // the list, such as Up on the first line.
    if (from < 0 || to < 0 || to >= KindCount) return;
    const uint8_t moved = d.Codes[static_cast<size_t>(from)];
    SetLine(d, from, d.Codes[static_cast<size_t>(to)]);
    SetLine(d, to, moved);
    list.Selected = static_cast<int8_t>(to);
    ListBoxRedraw(list);
}

// One handled pass; true when CONFIRM or CANCEL ends the dialog.
bool PrefsPass(PrefsDialog &d, uint8_t key) {
    DialogControls &c = d.C;
    UpdateControls(c, key);
    // The list and shift box are read only once, by Adopt at the end, so their change flags are
    // simply cleared on each pass.
    c[Priority].List.Changed = 0;
    c[Shift].Box.Changed = 0;
    if (c[Up].Button.Clicked) MoveKind(d, -1);
    if (c[Down].Button.Clicked) MoveKind(d, +1);
    // Either button ends the loop; EditPreferences tells them apart afterwards by Confirm's
    // Clicked flag.
    return c[Confirm].Button.Clicked || c[Cancel].Button.Clicked;
}

void Adopt(PrefsDialog &d) {
    EditorSettingsRecord &s = EditorState.EditorSettings;
    // Only the bits outside DisplayKept and ControlKept are rebuilt from the boxes; the kept bits
    // are carried over as they were.
    uint8_t display = s.DisplayFlags & DisplayKept;
    uint8_t control = s.ControlFlags & ControlKept;
    for (int i = 0; i < CheckCount; ++i) {
        const CheckBit &b = CheckBits[i];
        // The reverse of Fill: a box left as Fill set it gives back the same bit.
        if ((CheckOf(d, i).Checked != 0) != b.Inverted)
            (b.Setting == Field::Display ? display : control) |= b.Bit;
    }
    s.DisplayFlags = display;
    s.ShiftSize = static_cast<uint8_t>(StrToInt(d.C[Shift].Box.Text, ShiftDigits));
    s.ControlFlags = control;
    EditorState.LevelRenderRequest = 1;
    const uint8_t type = EditorState.Selection.Type;
    // Only when a part is selected: if its kind is no longer shown, the selection is to be
    // dropped; otherwise the request is cleared.
    if (type >= PartObject && type <= PartSteel)
        EditorState.DropSelectionRequest = (display & ShowFlagOf(type)) == 0 ? 1 : 0;
    uint8_t priority = 0;
    for (int k = 0; k < KindCount; ++k)
        priority |= static_cast<uint8_t>(d.Codes[static_cast<size_t>(k)] << (PriorityKindBits * k));
    s.SelectingPriority = priority;
}

// The confirmed settings are kept for the next run; when the file cannot be
// written they still hold for this one, and the user is told.
void KeepSettings() {
    // A successful save needs no message.
    if (SaveSettingsFile()) return;
    ShowMessageBox(60, 50, 200, 59,
                   MessageLines({"", "THE SETTINGS HOLD NOW, BUT", "", "COULD NOT BE KEPT IN", "",
                                 "DRAVOLI.INI FOR THE NEXT RUN."}));
}

} // namespace

void EditPreferences() {
    PrefsDialog d{MakeControls(Table), {}};
    // The controls must hold the current settings before the first draw.
    Fill(d);
    DialogLoop loop{.Panel = {15, 6, 289, 150, nullptr}};
    RunDialog(loop, {.Draw =
                         [&d] {
                             DrawControls(d.C);
                             DrawPictures();
                         },
                     .Pass = [&d](DialogLoop &l) { return PrefsPass(d, l.Key); }});
    // Only CONFIRM adopts and saves; any other way out leaves the settings record as it was.
    if (d.C[Confirm].Button.Clicked) {
        Adopt(d);
        KeepSettings();
    }
}
