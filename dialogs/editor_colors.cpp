#include "dialogs/editor_colors.h"

#include <array>
#include <cstring>
#include <vector>

#include "level/editor_state.h"
#include "platform/data_file_layout.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/drop_box.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui/slider.h"
#include "ui/text_box.h"

const ColorGroup ColorGroups[ColorGroupCount] = {
    {"COMMON TO ALL", 5, {16, 17, 18, 19, 20, 47, 47, 47, 47, 47}},
    {"MENU PANEL", 3, {21, 22, 28, 47, 47, 47, 47, 47, 47, 47}},
    {"BUTTON", 2, {23, 24, 47, 47, 47, 47, 47, 47, 47, 47}},
    {"TEXT BOX", 3, {25, 26, 27, 47, 47, 47, 47, 47, 47, 47}},
    {"CHECK BOX", 3, {38, 37, 36, 47, 47, 47, 47, 47, 47, 47}},
    {"LIST BOX", 4, {32, 33, 34, 35, 47, 47, 47, 47, 47, 47}},
    {"DROP BOX", 4, {43, 44, 42, 41, 47, 47, 47, 47, 47, 47}},
    {"SWITCH", 2, {39, 40, 47, 47, 47, 47, 47, 47, 47, 47}},
    {"SLIDER", 2, {45, 46, 47, 47, 47, 47, 47, 47, 47, 47}},
    {"PROGRESS BAR", 3, {29, 30, 31, 47, 47, 47, 47, 47, 47, 47}},
};

namespace {

using Scheme = uint8_t[ColorSchemeEntries][3];

constexpr uint8_t Digits = 2;
constexpr uint8_t MaxComponent = 63;
constexpr int Red = 0, Green = 1, Blue = 2;
constexpr int16_t TypeListHeight = 91;
constexpr int16_t LineHeight = 10;
// Entries 46 and 47 sit under the editor's animated colours; the scheme
// still keeps them, but the palette shows the animation there.
constexpr uint8_t SchemeIndexesShown = SteelPatternColour - ColorSchemeFirstIndex;

const char *const QuotedName = "\"DRAVOLI.DAT\" !";

struct ColorsDialog {
    DialogLoop Loop; // no panel of its own: the upper screen is saved whole
    Panel Face;
    Scheme Working;
    DropBox Type, Colour;
    std::array<Slider, 3> Sliders; // red, green, blue
    std::array<TextBox, 3> Boxes;  // red, green, blue
    Button Save, Default, Load, Restore, Confirm, Cancel;
    uint8_t Edited; // the palette index being edited
};

void CopyScheme(Scheme &to, const uint8_t *from) {
    for (int i = 0; i < ColorSchemeEntries; ++i)
        for (int c = 0; c < 3; ++c)
            to[i][c] = from[i * 3 + c] & MaxComponent; // the file's bytes are untrusted
}

void PaintScheme(const Scheme &scheme) {
    for (uint8_t i = 0; i < SchemeIndexesShown; ++i)
        SetPaletteEntry(static_cast<uint8_t>(ColorSchemeFirstIndex + i), scheme[i][0], scheme[i][1],
                        scheme[i][2]);
}

void FillColourList(ColorsDialog &d) {
    const ColorGroup &g = ColorGroups[d.Type.Selected < ColorGroupCount ? d.Type.Selected : 0];
    for (int i = 0; i < ColorGroupSlots; ++i)
        d.Colour.Items[static_cast<size_t>(i)] =
            ColorSchemeEntryNames[g.Indexes[i] - ColorSchemeFirstIndex];
    d.Colour.Count = g.Count;
    d.Colour.ListHeight = static_cast<int16_t>(LineHeight * g.Count + 1);
    d.Colour.Selected = 0;
}

void Setup(ColorsDialog &d) {
    d.Loop.Flags = DialogKeepMouseRange;
    d.Face = {38, 5, 244, 150, nullptr};
    CopyScheme(d.Working, &ColorScheme[0][0]);
    d.Type = DropBox{52, 33, 100, 10, TypeListHeight, ColorGroupCount, {}, 0, 0, 0, 0, 0};
    for (int i = 0; i < ColorGroupCount; ++i)
        d.Type.Items[static_cast<size_t>(i)] = ColorGroups[i].Name;
    d.Colour = DropBox{168, 33, 100, 10, 0, 0, {}, 0, 0, 0, 0, 0};
    FillColourList(d);
    const std::array<int16_t, 3> sliderX = {174, 209, 244};
    const std::array<int16_t, 3> boxX = {172, 207, 242};
    for (size_t c = 0; c < 3; ++c) {
        d.Sliders[c] = Slider{sliderX[c], 63, 16, 69, 0, 0, 6, 4, 0, 0, {}};
        d.Boxes[c] = TextBox{TextModeDigits, 0, boxX[c], 139, 20, 8, Digits, 0, "00", 0, 0, 0, 0};
    }
    d.Save = MakeButton(52, 105, 50, 12, "SAVE");
    d.Default = MakeButton(106, 105, 50, 12, "DEFAULT");
    d.Load = MakeButton(52, 120, 50, 12, "LOAD");
    d.Restore = MakeButton(106, 120, 50, 12, "RESTORE");
    d.Confirm = MakeButton(52, 135, 50, 12, "CONFIRM");
    d.Cancel = MakeButton(106, 135, 50, 12, "CANCEL");
}

void Draw(ColorsDialog &d) {
    PanelRedraw(d.Face);
    DrawText(46, 10, ColLabelText, "SET YOUR OWN EDITOR COLORS :");
    DrawText(52, 25, ColLabelText, "CONTROL TYPE :");
    DrawText(155, 36, ColLabelText, "->");
    DrawText(168, 25, ColLabelText, "COLOR TO SET :");
    DrawText(52, 55, ColLabelText, "CURRENT COLOR :");
    DrawText(174, 55, ColLabelText, "RED");
    DrawText(203, 55, ColLabelText, "GREEN");
    DrawText(241, 55, ColLabelText, "BLUE");
    DropBoxDraw(d.Type);
    DropBoxDraw(d.Colour);
    BevelDraw(Bevel{64, 67, 65, 29, 1, BevelSunken});
    for (Slider &s : d.Sliders)
        SliderDraw(s);
    for (TextBox &b : d.Boxes)
        TextBoxDraw(b);
    for (Button *b : {&d.Save, &d.Default, &d.Load, &d.Restore, &d.Confirm, &d.Cancel})
        ButtonInit(*b);
}

void ShowCouldNotOpen(const char *purpose) {
    ShowMessageBox(80, 50, 160, 60,
                   MessageLines({"", "DRAVOLI COULD NOT OPEN", "", purpose, "", QuotedName}));
}

// Reads the scheme at offset of the data file into the working scheme. A file
// too short to hold it counts as one that could not be read: half a scheme
// read over the working one would pass for a loaded one.
bool ReadScheme(ColorsDialog &d, int32_t offset) {
    FileOpen(DataFileName, 0);
    if (FileResult == FileFailed) return false;
    const uint16_t handle = FileResult;
    uint8_t bytes[ColorSchemeBytes];
    bool whole = false;
    FileSeek(handle, offset, 0);
    if (FileResult != FileFailed) {
        FileRead(handle, ColorSchemeBytes, bytes);
        whole = FileResult == ColorSchemeBytes;
    }
    FileClose(handle);
    if (whole) CopyScheme(d.Working, bytes);
    return whole;
}

// The file read whole, the scheme placed, the checksum made anew and the
// file replaced in one step: a file of another length is left alone, and a
// failed write leaves the old file as it was, so start-up never meets a file
// whose checksum does not match.
bool SaveScheme(const ColorsDialog &d) {
    FileOpen(DataFileName, 0);
    if (FileResult == FileFailed) return false;
    const uint16_t handle = FileResult;
    std::vector<uint8_t> file(DataFileBytes + 1);
    FileRead(handle, static_cast<uint16_t>(file.size()), file.data());
    const bool whole = FileResult == DataFileBytes;
    FileClose(handle);
    if (!whole) return false;
    file.resize(DataFileBytes);
    std::memcpy(file.data() + ColorSchemeOffset, &d.Working[0][0], ColorSchemeBytes);
    StampDataFileChecksum(file.data());
    return WriteFileSafely(DataFileName, file.data(), DataFileBytes);
}

void RequestColourRefresh(ColorsDialog &d) {
    d.Colour.Changed = 1;
}

void StoreComponent(ColorsDialog &d, int c, uint8_t value) {
    uint8_t *entry = d.Working[d.Edited - ColorSchemeFirstIndex];
    entry[c] = value;
    SetPaletteEntry(d.Edited, entry[Red], entry[Green], entry[Blue]);
}

void OnRestore(ColorsDialog &d) {
    LoadColorScheme();
    CopyScheme(d.Working, &ColorScheme[0][0]);
    RequestColourRefresh(d);
}

void OnLoad(ColorsDialog &d, int32_t offset, int16_t x, int16_t width, const char *first,
            const char *second) {
    if (!ReadScheme(d, offset)) {
        ShowCouldNotOpen("FOR READING ITS DATAFILE");
    } else {
        PaintScheme(d.Working);
        RequestColourRefresh(d);
        ShowMessageBox(x, 50, width, 50, MessageLines({"", first, "", second}));
    }
    DialogState.ScreenRefreshRequest = 1;
}

void OnSave(const ColorsDialog &d) {
    if (SaveScheme(d))
        ShowMessageBox(90, 50, 140, 50,
                       MessageLines({"", "COLOR SETTINGS", "", "SUCCESSFULLY SAVED."}));
    else
        ShowCouldNotOpen("FOR UPDATING ITS DATAFILE");
    DialogState.ScreenRefreshRequest = 1;
}

// The sample, the sliders and (through the sliders) the text boxes follow the
// colour now chosen.
void RefreshEdited(ColorsDialog &d) {
    d.Colour.Changed = 0;
    const ColorGroup &g = ColorGroups[d.Type.Selected];
    d.Edited = g.Indexes[d.Colour.Selected < ColorGroupSlots ? d.Colour.Selected : 0];
    FillBox(65, 68, 128, 95, d.Edited);
    const uint8_t *entry = d.Working[d.Edited - ColorSchemeFirstIndex];
    for (int c = 0; c < 3; ++c) {
        d.Sliders[static_cast<size_t>(c)].Position = entry[c];
        SliderMoveHandle(d.Sliders[static_cast<size_t>(c)]);
    }
    d.Sliders[Red].Changed = 1;
}

void OnSliders(ColorsDialog &d) {
    for (Slider &s : d.Sliders)
        s.Changed = 0;
    for (int c = 0; c < 3; ++c) {
        const uint8_t value = static_cast<uint8_t>(d.Sliders[static_cast<size_t>(c)].Position);
        StoreComponent(d, c, value);
        TextBox &box = d.Boxes[static_cast<size_t>(c)];
        box.Text = IntToStr(value, Digits);
        TextBoxRedraw(box);
    }
}

void OnTyped(ColorsDialog &d, int c) {
    TextBox &box = d.Boxes[static_cast<size_t>(c)];
    box.Changed = 0;
    int32_t value = StrToInt(box.Text, Digits);
    if (value > MaxComponent) {
        value = MaxComponent;
        box.Text = IntToStr(value, Digits);
        TextBoxRedraw(box);
    }
    Slider &s = d.Sliders[static_cast<size_t>(c)];
    s.Position = static_cast<int16_t>(value);
    SliderMoveHandle(s);
    StoreComponent(d, c, static_cast<uint8_t>(value));
}

// The keys of the buttons; a letter counts in either case.
struct ButtonKey {
    uint8_t Key;
    Button ColorsDialog::*Target;
};
constexpr ButtonKey ButtonKeys[] = {
    {'D', &ColorsDialog::Default},      {'L', &ColorsDialog::Load},
    {'R', &ColorsDialog::Restore},      {'S', &ColorsDialog::Save},
    {KeyEscape, &ColorsDialog::Cancel}, {KeyEnter, &ColorsDialog::Confirm},
};

void TakeKey(ColorsDialog &d, uint8_t key) {
    const uint8_t upper = key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
    for (const ButtonKey &k : ButtonKeys)
        if (upper == k.Key) (d.*k.Target).Clicked = 1;
}

// One handled pass; true when CANCEL or CONFIRM ends the dialog.
bool ColorsPass(ColorsDialog &d, uint8_t key) {
    SliderUpdate(d.Sliders[Green]);
    SliderUpdate(d.Sliders[Red]);
    SliderUpdate(d.Sliders[Blue]);
    DropBoxUpdate(d.Type);
    DropBoxUpdate(d.Colour);
    ButtonUpdate(d.Cancel);
    ButtonUpdate(d.Confirm);
    for (TextBox &b : d.Boxes)
        TextBoxUpdate(b);
    ButtonUpdate(d.Load);
    ButtonUpdate(d.Save);
    ButtonUpdate(d.Restore);
    ButtonUpdate(d.Default);
    TakeKey(d, key);

    if (d.Restore.Clicked) OnRestore(d);
    if (d.Load.Clicked)
        OnLoad(d, ColorSchemeOffset, 90, 140, "COLOR SETTINGS", "SUCCESSFULLY LOADED.");
    if (d.Default.Clicked)
        OnLoad(d, DefaultColorSchemeOffset, 80, 160, "DEFAULT COLOR SETTINGS",
               "SUCCESSFULLY RESTORED.");
    if (d.Save.Clicked) OnSave(d);
    if (d.Type.Changed) {
        d.Type.Changed = 0;
        FillColourList(d);
        DropBoxRedrawText(d.Colour);
        RequestColourRefresh(d);
    }
    if (d.Colour.Changed) RefreshEdited(d);
    if (d.Sliders[Red].Changed || d.Sliders[Green].Changed || d.Sliders[Blue].Changed) OnSliders(d);
    for (int c : {Blue, Green, Red})
        if (d.Boxes[static_cast<size_t>(c)].Changed) OnTyped(d, c);
    return d.Cancel.Clicked || d.Confirm.Clicked;
}

} // namespace

void EditColors() {
    ColorsDialog d{};
    Setup(d);
    const DataFileBufferHold hold("the colours dialog's view");
    GetImage(0, 0, ScreenWidth - 1, ViewBottom, DataFileBuffer);
    FillBox(0, 0, ScreenWidth - 1, ViewBottom, ColBackground);
    DialogLoopOpen(d.Loop);
    Draw(d);
    RequestColourRefresh(d);
    DialogState.DialogCancelled = 0;
    DialogState.ScreenRefreshRequest = 1;
    DialogLoopStart(d.Loop);
    bool done = false;
    while (!done) {
        if (!DialogLoopPass(d.Loop)) continue;
        // A refresh that LOAD, DEFAULT or SAVE asks for makes the next pass
        // handled too, after their message box.
        DialogState.ScreenRefreshRequest = 0;
        done = ColorsPass(d, d.Loop.Key);
        Pointer.LastLeftButton = MouseState.MouseLeft ? 1 : 0;
        ShowCursor();
    }
    DialogLoopClose(d.Loop);
    DialogState.DialogCancelled = d.Cancel.Clicked ? 1 : 0;
    if (d.Cancel.Clicked)
        LoadColorScheme();
    else
        std::memcpy(&ColorScheme[0][0], &d.Working[0][0], ColorSchemeBytes);
    PutRows(0, ViewBottom, DataFileBuffer);
    DialogState.ScreenRefreshRequest = 1;
}
