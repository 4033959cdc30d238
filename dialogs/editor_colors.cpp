/*
 * Edits the editor's colour scheme live. One drop box picks a control type from ColorGroups, a
 * second lists that group's colours, and three sliders with matching two-digit boxes set the
 * chosen palette entry's red, green and blue, each 0 to 63. Edits go into a working copy and reach
 * the palette at once; LOAD and DEFAULT read a scheme from the data file, RESTORE reloads the
 * stored one, and SAVE writes the working copy into the data file. Within one pass the change
 * flags chain: a type change flags the colour box, a colour refresh flags the red slider, and a
 * slider change rewrites the boxes. CONFIRM makes the working scheme the live ColorScheme, CANCEL
 * reloads the stored one, and the saved screen returns either way.
 */
#include "dialogs/editor_colors.h"

#include <array>
#include <cstring>
#include <vector>

#include "level/editor_state.h"
#include "platform/data_file_layout.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/bevel.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"

// Each group's first Count indexes are its colours; the trailing 47s fill the unused slots so
// FillColourList can copy every slot, while Count limits what the drop box shows.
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

// Two digits can hold 99, so typed values are capped at MaxComponent in OnTyped, and CopyScheme
// masks bytes with it.
constexpr uint8_t Digits = 2;
constexpr uint8_t MaxComponent = 63;
constexpr int Red = 0, Green = 1, Blue = 2;
constexpr int16_t TypeListHeight = 91;
constexpr int16_t LineHeight = 10;
// Entries 46 and 47 sit under the editor's animated colours; the scheme
// still keeps them, but the palette shows the animation there.
constexpr uint8_t SchemeIndexesShown = SteelPatternColour - ColorSchemeFirstIndex;

const char *const QuotedName = "\"DRAVOLI.DAT\" !";

// In the order they are polled.
enum : uint8_t {
    GreenSlider,
    RedSlider,
    BlueSlider,
    TypeBox,
    ColourBox,
    Cancel,
    Confirm,
    RedBox,
    GreenBox,
    BlueBox,
    Load,
    Save,
    Restore,
    Default,
};

// The three sliders differ only in x, and a slider's Position is used directly as the component
// value.
constexpr ControlEntry SliderRow(uint8_t id, int16_t x) {
    return {.Id = id,
            .Kind = ControlKind::Slider,
            .X = x,
            .Y = 63,
            .Width = 16,
            .Height = 69,
            .Handle = 6,
            .Groove = 4};
}
constexpr ControlEntry ComponentRow(uint8_t id, int16_t x) {
    return {.Id = id,
            .Kind = ControlKind::TextBox,
            .X = x,
            .Y = 139,
            .Width = 20,
            .Height = 8,
            .Length = Digits};
}
// The letter of a button counts in either case.
constexpr ControlEntry ButtonRow(uint8_t id, int16_t x, int16_t y, const char *caption,
                                 uint8_t key) {
    // Only capital letters get a lower-case twin; KeyEscape and KeyEnter get 0 as their second
    // key.
    const bool letter = key >= 'A' && key <= 'Z';
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = x,
            .Y = y,
            .Width = 50,
            .Height = 12,
            .Caption = caption,
            .Keys = {key, letter ? static_cast<uint8_t>(key - 'A' + 'a') : uint8_t{0}}};
}

constexpr ControlEntry Table[] = {
    {.X = 46, .Y = 10, .Caption = "SET YOUR OWN EDITOR COLORS :"},
    {.X = 52, .Y = 25, .Caption = "CONTROL TYPE :"},
    {.X = 155, .Y = 36, .Caption = "->"},
    {.X = 168, .Y = 25, .Caption = "COLOR TO SET :"},
    {.X = 52, .Y = 55, .Caption = "CURRENT COLOR :"},
    {.X = 174, .Y = 55, .Caption = "RED"},
    {.X = 203, .Y = 55, .Caption = "GREEN"},
    {.X = 241, .Y = 55, .Caption = "BLUE"},
    SliderRow(GreenSlider, 209),
    SliderRow(RedSlider, 174),
    SliderRow(BlueSlider, 244),
    {.Id = TypeBox,
     .Kind = ControlKind::DropBox,
     .X = 52,
     .Y = 33,
     .Width = 100,
     .Height = 10,
     .ListHeight = TypeListHeight},
    {.Id = ColourBox, .Kind = ControlKind::DropBox, .X = 168, .Y = 33, .Width = 100, .Height = 10},
    ButtonRow(Cancel, 106, 135, "CANCEL", KeyEscape),
    ButtonRow(Confirm, 52, 135, "CONFIRM", KeyEnter),
    ComponentRow(RedBox, 172),
    ComponentRow(GreenBox, 207),
    ComponentRow(BlueBox, 242),
    ButtonRow(Load, 52, 120, "LOAD", 'L'),
    ButtonRow(Save, 52, 105, "SAVE", 'S'),
    ButtonRow(Restore, 106, 120, "RESTORE", 'R'),
    ButtonRow(Default, 106, 105, "DEFAULT", 'D'),
};

// Red, green and blue, as the scheme holds them.
constexpr uint8_t SliderOf[3] = {RedSlider, GreenSlider, BlueSlider};
// Indexed by Red, Green and Blue so component c finds its own slider and box, although the enum
// lists GreenSlider first.
constexpr uint8_t BoxOf[3] = {RedBox, GreenBox, BlueBox};

// The dialog has no panel of its own: the upper screen is saved whole.
constexpr Panel Face{38, 5, 244, 150, nullptr};

// Edited is set by RefreshEdited before any slider or box change is stored: each Draw flags the
// colour box, and ColorsPass checks that flag before the sliders and boxes.
struct ColorsDialog {
    DialogControls C;
    Scheme Working;
    uint8_t Edited; // the palette index being edited
};

Slider &SliderFor(ColorsDialog &d, int c) {
    return d.C[SliderOf[c]].Slide;
}
TextBox &BoxFor(ColorsDialog &d, int c) {
    return d.C[BoxOf[c]].Box;
}

// The source is flat rows of three bytes, one row per entry, and the mask keeps each component
// within 0 to 63.
void CopyScheme(Scheme &to, const uint8_t *from) {
    for (int i = 0; i < ColorSchemeEntries; ++i)
        for (int c = 0; c < 3; ++c)
            to[i][c] = from[i * 3 + c] & MaxComponent; // the file's bytes are untrusted
}

// Used after LOAD and DEFAULT; rows from SchemeIndexesShown on stay in the working scheme but
// never reach the palette here.
void PaintScheme(const Scheme &scheme) {
    for (uint8_t i = 0; i < SchemeIndexesShown; ++i)
        SetPaletteEntry(static_cast<uint8_t>(ColorSchemeFirstIndex + i), scheme[i][0], scheme[i][1],
                        scheme[i][2]);
}

void FillColourList(ColorsDialog &d) {
    const DropBox &type = d.C[TypeBox].Drop;
    DropBox &colour = d.C[ColourBox].Drop;
    // A type selection past the groups falls back to the first group.
    const ColorGroup &g = ColorGroups[type.Selected < ColorGroupCount ? type.Selected : 0];
    // Every slot is copied, padding 47s included; Count then hides the extras.
    for (int i = 0; i < ColorGroupSlots; ++i)
        colour.Items[static_cast<size_t>(i)] =
            ColorSchemeEntryNames[g.Indexes[i] - ColorSchemeFirstIndex];
    colour.Count = g.Count;
    // For example, a group of 3 colours gets a list 10 * 3 + 1 = 31 pixels high.
    colour.ListHeight = static_cast<int16_t>(LineHeight * g.Count + 1);
    // Each type change starts again at the group's first colour.
    colour.Selected = 0;
}

void Setup(ColorsDialog &d) {
    d.C = MakeControls(Table);
    // The working scheme starts as a copy of the live ColorScheme; the "00" texts are only
    // placeholders until the first colour refresh moves the sliders and rewrites the boxes.
    CopyScheme(d.Working, &ColorScheme[0][0]);
    DropBox &type = d.C[TypeBox].Drop;
    type.Count = ColorGroupCount;
    for (int i = 0; i < ColorGroupCount; ++i)
        type.Items[static_cast<size_t>(i)] = ColorGroups[i].Name;
    FillColourList(d);
    for (int c = 0; c < 3; ++c)
        BoxFor(d, c).Text = "00";
}

void Draw(ColorsDialog &d) {
    PanelRedraw(Face);
    DrawControls(d.C);
    // The sunken bevel frames the sample that RefreshEdited fills from (65,68) to (128,95).
    BevelDraw(Bevel{.X = 64, .Y = 67, .Width = 65, .Height = 29, .Depth = 1, .Style = BevelSunken});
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
    // FileResult holds either the failure code or the new handle.
    if (FileResult == FileFailed) return false;
    const uint16_t handle = FileResult;
    uint8_t bytes[ColorSchemeBytes];
    bool whole = false;
    // A failed seek leaves whole false, but the handle is still closed.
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
    // One byte more than the expected length is asked for, so a read that returns exactly
    // DataFileBytes shows the file is neither shorter nor longer.
    std::vector<uint8_t> file(DataFileBytes + 1);
    FileRead(handle, static_cast<uint16_t>(file.size()), file.data());
    const bool whole = FileResult == DataFileBytes;
    FileClose(handle);
    if (!whole) return false;
    // The spare byte is dropped before the scheme is copied in and the file written.
    file.resize(DataFileBytes);
    std::memcpy(file.data() + ColorSchemeOffset, &d.Working[0][0], ColorSchemeBytes);
    // Stamped after the copy so the checksum covers the new scheme.
    StampDataFileChecksum(file.data());
    return WriteFileSafely(DataFileName, file.data(), DataFileBytes);
}

void RequestColourRefresh(ColorsDialog &d) {
    // A set Changed flag makes the next ColorsPass run RefreshEdited, which reloads the sample,
    // sliders and boxes from the working scheme.
    d.C[ColourBox].Drop.Changed = 1;
}

void StoreComponent(ColorsDialog &d, int c, uint8_t value) {
    // Edited is a palette index; subtracting ColorSchemeFirstIndex finds its row in the working
    // scheme, and the palette entry is set at once so the change shows live.
    uint8_t *entry = d.Working[d.Edited - ColorSchemeFirstIndex];
    entry[c] = value;
    SetPaletteEntry(d.Edited, entry[Red], entry[Green], entry[Blue]);
}

void OnRestore(ColorsDialog &d) {
    LoadColorScheme();
    // The palette is not repainted here; the colour refresh re-sets only the edited entry, through
    // the slider chain.
    CopyScheme(d.Working, &ColorScheme[0][0]);
    RequestColourRefresh(d);
}

// Shared by LOAD and DEFAULT, which differ only in the offset read and the message's x, width and
// text.
void OnLoad(ColorsDialog &d, int32_t offset, int16_t x, int16_t width, const char *first,
            const char *second) {
    if (!ReadScheme(d, offset)) {
        ShowCouldNotOpen("FOR READING ITS DATAFILE");
    } else {
        PaintScheme(d.Working);
        RequestColourRefresh(d);
        ShowMessageBox(x, 50, width, 50, MessageLines({"", first, "", second}));
    }
    // Asked for on failure too, since either message box drew over the dialog.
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
    DropBox &colour = d.C[ColourBox].Drop;
    // Cleared first, because this function is what handles that flag.
    colour.Changed = 0;
    const ColorGroup &g = ColorGroups[d.C[TypeBox].Drop.Selected];
    // A colour selection past the slots falls back to the group's first colour.
    d.Edited = g.Indexes[colour.Selected < ColorGroupSlots ? colour.Selected : 0];
    // The sample is filled with the edited palette index itself, so each later SetPaletteEntry
    // recolours it without a redraw.
    FillBox(65, 68, 128, 95, d.Edited);
    const uint8_t *entry = d.Working[d.Edited - ColorSchemeFirstIndex];
    for (int c = 0; c < 3; ++c) {
        SliderFor(d, c).Position = entry[c];
        SliderMoveHandle(SliderFor(d, c));
    }
    // Flagging the red slider makes OnSliders rewrite all three boxes in the same pass, because
    // the sliders are checked after the colour box.
    SliderFor(d, Red).Changed = 1;
}

void OnSliders(ColorsDialog &d) {
    // All three flags are cleared and all three components stored, so moving one slider also
    // rewrites the other two with their unchanged values.
    for (int c = 0; c < 3; ++c)
        SliderFor(d, c).Changed = 0;
    for (int c = 0; c < 3; ++c) {
        const uint8_t value = static_cast<uint8_t>(SliderFor(d, c).Position);
        StoreComponent(d, c, value);
        TextBox &box = BoxFor(d, c);
        box.Text = IntToStr(value, Digits);
        TextBoxRedraw(box);
    }
}

void OnTyped(ColorsDialog &d, int c) {
    TextBox &box = BoxFor(d, c);
    box.Changed = 0;
    int32_t value = StrToInt(box.Text, Digits);
    // For example, a typed 80 becomes 63, the box is redrawn with 63, and the slider and working
    // entry get 63.
    if (value > MaxComponent) {
        value = MaxComponent;
        box.Text = IntToStr(value, Digits);
        TextBoxRedraw(box);
    }
    Slider &s = SliderFor(d, c);
    s.Position = static_cast<int16_t>(value);
    SliderMoveHandle(s);
    StoreComponent(d, c, static_cast<uint8_t>(value));
}

// One handled pass; true when CANCEL or CONFIRM ends the dialog.
bool ColorsPass(ColorsDialog &d, uint8_t key) {
    DialogControls &c = d.C;
    UpdateControls(c, key);
    if (c[Restore].Button.Clicked) OnRestore(d);
    if (c[Load].Button.Clicked)
        OnLoad(d, ColorSchemeOffset, 90, 140, "COLOR SETTINGS", "SUCCESSFULLY LOADED.");
    if (c[Default].Button.Clicked)
        OnLoad(d, DefaultColorSchemeOffset, 80, 160, "DEFAULT COLOR SETTINGS",
               "SUCCESSFULLY RESTORED.");
    if (c[Save].Button.Clicked) OnSave(d);
    // A type change refills the list, redraws the colour box's text and flags it, so the colour
    // box check just below runs in this same pass.
    if (c[TypeBox].Drop.Changed) {
        c[TypeBox].Drop.Changed = 0;
        FillColourList(d);
        DropBoxRedrawText(c[ColourBox].Drop);
        RequestColourRefresh(d);
    }
    if (c[ColourBox].Drop.Changed) RefreshEdited(d);
    if (SliderFor(d, Red).Changed || SliderFor(d, Green).Changed || SliderFor(d, Blue).Changed)
        OnSliders(d);
    // Typed values are applied after the slider values, in the order blue, green, red.
    for (int component : {Blue, Green, Red})
        if (BoxFor(d, component).Changed) OnTyped(d, component);
    // Both buttons end the loop; EditColors tells them apart afterwards by the CANCEL button's
    // Clicked flag.
    return c[Cancel].Button.Clicked || c[Confirm].Button.Clicked;
}

} // namespace

void EditColors() {
    ColorsDialog d{};
    Setup(d);
    const DataFileBufferHold hold("the colours dialog's view");
    // The hold keeps the DataFileBuffer for the saved upper screen until the function returns, and
    // the cleared background leaves the dialog alone on the screen.
    GetImage(0, 0, ScreenWidth - 1, ViewBottom, DataFileBuffer);
    FillBox(0, 0, ScreenWidth - 1, ViewBottom, ColBackground);
    // A refresh that LOAD, DEFAULT or SAVE asks for makes the next pass
    // handled too, after their message box.
    DialogLoop loop{.Flags = DialogKeepMouseRange | DialogRefreshLasts};
    RunDialog(loop, {.Draw =
                         [&d] {
                             Draw(d);
                             RequestColourRefresh(d);
                             // Each draw clears DialogCancelled, asks for a screen refresh and
                             // flags the colour box, so the first pass fills the sample, sliders
                             // and boxes.
                             DialogState.DialogCancelled = 0;
                             DialogState.ScreenRefreshRequest = 1;
                         },
                     .Pass = [&d](DialogLoop &l) { return ColorsPass(d, l.Key); }});
    // Anything but CANCEL here means CONFIRM, which keeps the working scheme.
    const bool cancelled = d.C[Cancel].Button.Clicked != 0;
    DialogState.DialogCancelled = cancelled ? 1 : 0;
    // Cancelling reloads the scheme through LoadColorScheme, dropping the working copy whose
    // colours were already painted.
    if (cancelled)
        LoadColorScheme();
    else
        std::memcpy(&ColorScheme[0][0], &d.Working[0][0], ColorSchemeBytes);
    // The saved rows go back before the screen refresh request.
    PutRows(0, ViewBottom, DataFileBuffer);
    DialogState.ScreenRefreshRequest = 1;
}
