#include "dialogs/preferences.h"

#include <array>
#include <utility>

#include "level/editor_state.h"
#include "level/settings_file.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/list_box.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

constexpr uint8_t ShiftDigits = 2;
constexpr int KindCount = 3;
constexpr int KindBits = 2;
constexpr uint8_t KindMask = 0x03;

// Which settings byte a check box edits.
enum class Field : uint8_t { Display, Control };

struct PrefBox {
    int16_t X, Y, Width;
    const char *Caption;
    Field Setting;
    uint8_t Bit;
    bool Inverted; // checked means the bit is clear
};

// In the order the boxes are polled.
constexpr std::array<PrefBox, 9> Boxes = {{
    {34, 38, 110, "  SHOW OBJECTS", Field::Display, ShowObjects, false},
    {34, 60, 110, "  SHOW TERRAIN", Field::Display, ShowTerrain, false},
    {174, 76, 120, " SHOW BLACK PIECES", Field::Display, EraseWithBlack, true},
    {174, 87, 120, " FORCE OVERDRAWING", Field::Display, ForceOverdrawing, false},
    {174, 38, 120, " IGNORE GROUND FLAG", Field::Display, HonourGroundFlag, true},
    {174, 49, 120, " FORCE OVERDRAWING", Field::Display, ForceObjectOverdrawing, false},
    {34, 49, 110, "  SHOW STEEL", Field::Display, ShowSteel, false},
    {174, 128, 120, "  PUSH TO SCROLL", Field::Control, PushToScroll, false},
    {34, 88, 110, "  DRAW SELECT BOX", Field::Control, DrawSelectBox, false},
}};
constexpr int16_t BoxHeight = 6;

// The bits the dialog leaves as it found them.
constexpr uint8_t DisplayKept = 0x80;
constexpr uint8_t ControlKept = 0xFC;

// Indexed by the kind code; 0 never comes from the dialog itself.
constexpr std::array<const char *, 4> KindNames = {"", "INTERACTIVE O.", "TERRAIN PIECES",
                                                   "STEEL AREAS"};

struct Heading {
    int16_t X, Y;
    const char *Text;
    bool Underlined; // a line 7 rows below the text, 115 pixels long
};
constexpr std::array<Heading, 7> Headings = {{
    {29, 26, "GENERAL DISPLAYING:", true},
    {29, 75, "SELECTING SETTINGS:", true},
    {29, 101, "SELECTING PRIORITY:", false},
    {169, 26, "OBJECTS DISPLAYING:", true},
    {169, 64, "TERRAIN DISPLAYING:", true},
    {169, 102, "SCROLLING SETTINGS:", true},
    {174, 116, "SHIFT SIZE:", false},
}};
constexpr int16_t UnderlineDrop = 7;
constexpr int16_t UnderlineLength = 114;

struct PrefsDialog {
    DialogLoop Loop;
    std::array<CheckBox, Boxes.size()> Checks;
    ListBox Priority;
    std::array<uint8_t, KindCount> Codes; // the kind code of each list line
    Button Up, Down, Confirm, Cancel;
    TextBox Shift;
};

uint8_t &SettingOf(Field field) {
    EditorSettingsRecord &s = EditorState.EditorSettings;
    return field == Field::Display ? s.DisplayFlags : s.ControlFlags;
}

void SetLine(PrefsDialog &d, int line, uint8_t code) {
    d.Codes[static_cast<size_t>(line)] = code;
    d.Priority.Items[static_cast<size_t>(line)] = KindNames[code];
}

void DrawArrowUp() {
    DrawLine(31, 112, 31, 130, ColLabelText);
    DrawLine(28, 115, 31, 112, ColLabelText);
    DrawLine(34, 115, 31, 112, ColLabelText);
}

// The filled triangles on the captionless order buttons.
void DrawTriangle(int16_t baseY, int16_t tipY) {
    for (int16_t c = 131; c <= 141; ++c)
        DrawLine(c, baseY, 136, tipY, ColButtonCaption);
}

void DrawDialog(PrefsDialog &d) {
    DrawText(23, 12, ColLabelText, "SET YOUR OWN PREFFERENCES :");
    for (const Heading &h : Headings) {
        DrawText(h.X, h.Y, ColLabelText, h.Text);
        if (h.Underlined) {
            const int16_t y = static_cast<int16_t>(h.Y + UnderlineDrop);
            DrawLine(h.X, y, static_cast<int16_t>(h.X + UnderlineLength), y, ColLabelText);
        }
    }
    for (CheckBox &box : d.Checks)
        CheckBoxDraw(box);
    DrawArrowUp();
    ListBoxDraw(d.Priority);
    ButtonInit(d.Up);
    DrawTriangle(117, 112);
    ButtonInit(d.Down);
    DrawTriangle(126, 131);
    TextBoxDraw(d.Shift);
    ButtonInit(d.Confirm);
    ButtonInit(d.Cancel);
}

void Open(PrefsDialog &d) {
    const EditorSettingsRecord &s = EditorState.EditorSettings;
    for (size_t i = 0; i < Boxes.size(); ++i) {
        const PrefBox &b = Boxes[i];
        const bool set = (SettingOf(b.Setting) & b.Bit) != 0;
        d.Checks[i] = CheckBox{b.X,       b.Y,       b.Width,
                               BoxHeight, b.Caption, static_cast<uint8_t>(set != b.Inverted),
                               0,         0,         0};
    }
    d.Priority = ListBox{36, 109, 90, 25, KindCount, {}, 0, 0};
    for (int k = 0; k < KindCount; ++k)
        SetLine(d, k, static_cast<uint8_t>((s.SelectingPriority >> (KindBits * k)) & KindMask));
    d.Up = Button{129, 109, 14, 12, "", 0, 0, 0, 0, 0};
    d.Down = Button{129, 122, 14, 12, "", 0, 0, 0, 0, 0};
    d.Confirm = Button{107, 141, 50, 11, "CONFIRM", 0, 0, 0, 0, 0};
    d.Cancel = Button{161, 141, 50, 11, "CANCEL", 0, 0, 0, 0, 0};
    d.Shift = TextBox{TextModeDigits,
                      0,
                      245,
                      114,
                      15,
                      9,
                      ShiftDigits,
                      0,
                      IntToStr(s.ShiftSize, ShiftDigits),
                      0,
                      0,
                      0,
                      0};
}

// Moves the highlighted kind one line up (-1) or down (+1), code and all.
void MoveKind(PrefsDialog &d, int step) {
    const int from = d.Priority.Selected;
    const int to = from + step;
    if (from < 0 || to < 0 || to >= KindCount) return;
    const uint8_t moved = d.Codes[static_cast<size_t>(from)];
    SetLine(d, from, d.Codes[static_cast<size_t>(to)]);
    SetLine(d, to, moved);
    d.Priority.Selected = static_cast<int8_t>(to);
    ListBoxRedraw(d.Priority);
}

// One handled pass; true when CONFIRM or CANCEL ends the dialog.
bool PrefsPass(PrefsDialog &d, uint8_t key) {
    ButtonUpdate(d.Confirm);
    ButtonUpdate(d.Cancel);
    for (CheckBox &box : d.Checks)
        CheckBoxUpdate(box);
    ListBoxUpdate(d.Priority);
    ButtonUpdate(d.Up);
    ButtonUpdate(d.Down);
    TextBoxUpdate(d.Shift);
    d.Priority.Changed = 0;
    d.Shift.Changed = 0;
    if (d.Up.Clicked) MoveKind(d, -1);
    if (d.Down.Clicked) MoveKind(d, +1);
    if (key == KeyEscape) d.Cancel.Clicked = 1;
    if (key == KeyEnter) d.Confirm.Clicked = 1;
    return d.Confirm.Clicked || d.Cancel.Clicked;
}

void Adopt(const PrefsDialog &d) {
    EditorSettingsRecord &s = EditorState.EditorSettings;
    uint8_t display = s.DisplayFlags & DisplayKept;
    uint8_t control = s.ControlFlags & ControlKept;
    for (size_t i = 0; i < Boxes.size(); ++i) {
        const PrefBox &b = Boxes[i];
        if ((d.Checks[i].Checked != 0) != b.Inverted)
            (b.Setting == Field::Display ? display : control) |= b.Bit;
    }
    s.DisplayFlags = display;
    s.ShiftSize = static_cast<uint8_t>(StrToInt(d.Shift.Text, ShiftDigits));
    s.ControlFlags = control;
    EditorState.LevelRenderRequest = 1;
    const uint8_t type = EditorState.Selection.Type;
    if (type >= PartObject && type <= PartSteel)
        EditorState.DropSelectionRequest = (display & (1u << (type - 1))) == 0 ? 1 : 0;
    uint8_t priority = 0;
    for (int k = 0; k < KindCount; ++k)
        priority |= static_cast<uint8_t>(d.Codes[static_cast<size_t>(k)] << (KindBits * k));
    s.SelectingPriority = priority;
}

// The confirmed settings are kept for the next run; when the file cannot be
// written they still hold for this one, and the user is told.
void KeepSettings() {
    if (SaveSettingsFile()) return;
    ShowMessageBox(60, 50, 200, 59,
                   MessageLines({"", "THE SETTINGS HOLD NOW, BUT", "", "COULD NOT BE KEPT IN", "",
                                 "DRAVOLI.INI FOR THE NEXT RUN."}));
}

} // namespace

void EditPreferences() {
    PrefsDialog d{};
    d.Loop.Panel = {15, 6, 289, 150, nullptr};
    Open(d);
    DialogLoopOpen(d.Loop);
    DrawDialog(d);
    DialogLoopStart(d.Loop);
    RunDialogPasses(d.Loop, [&](DialogLoop &loop) { return PrefsPass(d, loop.Key); });
    DialogLoopClose(d.Loop);
    if (d.Confirm.Clicked) {
        Adopt(d);
        KeepSettings();
    }
}
