#include "dialogs/part_browsers.h"

#include <algorithm>

#include "dialogs/browser_items.h"
#include "dialogs/change_graphic_set.h"
#include "dialogs/edit_messages.h"
#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/bevel.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/text_box.h"

namespace {

// Where the two browsers differ.
struct BrowserKind {
    uint8_t Type;
    const char *Title;
    const char *InfoLine;   // the number box sits in its gap
    int NumberBoxDx;        // from the panel's x
    int ClearRight;         // right edge of the clearing rectangle, from the panel's x
    const char *AddInvalid; // ADD THIS of an invalid item
    const char *InvalidName;
    int InvalidNameDx;
    uint8_t DisplayFlag;
};

const BrowserKind PieceBrowser{.Type = PartTerrain,
                               .Title = "SELECT THE PIECE TO ADD:",
                               .InfoLine = "PIECE #    GRAPHIC SET #",
                               .NumberBoxDx = 50,
                               .ClearRight = 103,
                               .AddInvalid = "----",
                               .InvalidName = "PIECE#",
                               .InvalidNameDx = 21,
                               .DisplayFlag = ShowTerrain};

const BrowserKind ObjectBrowser{.Type = PartObject,
                                .Title = "SELECT THE OBJECT TO ADD:",
                                .InfoLine = "OBJECT #    GRAPHIC SET #",
                                .NumberBoxDx = 56,
                                .ClearRight = 93,
                                .AddInvalid = "-----",
                                .InvalidName = "OBJECT#",
                                .InvalidNameDx = 18,
                                .DisplayFlag = ShowObjects};

// The minimum picture area.
constexpr int MinLayoutWidth = 86;
constexpr int MinLayoutHeight = 80;
// The buttons at the right keep these screen rows wherever the panel is.
constexpr int16_t AddRow = 32;
constexpr int16_t PreviousRow = 56;
constexpr int16_t NextRow = 71;
constexpr int16_t CancelRow = 96;

// The layout of one item: the item measured, the picture's offset in its
// area and the panel's corner.
struct Layout : ItemArea {
    int dx, dy, x, y;
};

Layout LayOut(const BrowserKind &kind, int n) {
    Layout l{};
    static_cast<ItemArea &>(l) = MeasureItem(kind.Type, n, MinLayoutWidth, MinLayoutHeight);
    l.dx = (l.W - l.w) / 2;
    l.dy = (l.H - l.h) / 2;
    l.x = 160 - (l.W + 80) / 2;
    l.y = std::max(0, 80 - (l.H + 51) / 2);
    return l;
}

// In the order they are polled. Their places follow the item (PlaceControls);
// a button with a dashed caption is off.
enum : uint8_t { Cancel, ChangeSet, Add, Number, Previous, Next };

constexpr ControlEntry ColumnButton(uint8_t id, uint8_t key1, uint8_t key2) {
    return {.Id = id, .Kind = ControlKind::Button, .Width = 60, .Height = 11, .Keys = {key1, key2}};
}

constexpr ControlEntry Table[] = {
    ColumnButton(Cancel, KeyEscape, 0),
    {.Id = ChangeSet,
     .Kind = ControlKind::Button,
     .Height = 11,
     .Caption = "CHANGE SET",
     .Keys = {'S', 's'}},
    ColumnButton(Add, KeyEnter, 0),
    {.Id = Number, .Kind = ControlKind::TextBox, .Width = 15, .Height = 9, .Length = 2},
    ColumnButton(Previous, KeyLeft, KeyUp),
    ColumnButton(Next, KeyRight, KeyDown),
};

// The buttons at the right keep their screen rows beside the picture area;
// the number box and CHANGE SET sit under it.
DialogControls MakeItemControls(const BrowserKind &kind, const Layout &l, int n) {
    DialogControls c = MakeControls(Table);
    const int highest = HighestItemNumber(kind.Type);
    const auto column = [&c, &l](uint8_t id, int16_t row, const char *caption, bool on) {
        Button &b = c[id].Button;
        b.X = I16(l.x + 14 + l.W);
        b.Y = row;
        b.Caption = caption;
        c[id].Disabled = !on;
    };
    column(Add, AddRow, l.Item.Valid ? "ADD THIS" : kind.AddInvalid, l.Item.Valid);
    column(Previous, PreviousRow, n > 0 ? "PREVIOUS" : "----", n > 0);
    column(Next, NextRow, n < highest ? "NEXT" : "-------", n < highest);
    column(Cancel, CancelRow, "CANCEL", true);
    Button &changeSet = c[ChangeSet].Button;
    changeSet.X = I16(l.x + 78);
    changeSet.Y = I16(l.y + l.H + 35);
    changeSet.Width = I16(l.W - 4);
    TextBox &number = c[Number].Box;
    number.X = I16(l.x + kind.NumberBoxDx);
    number.Y = I16(l.y + l.H + 21);
    number.Text = IntToStr(n, 2);
    return c;
}

// The sunken frame one pixel around the picture (or the invalid box).
Bevel PreviewFrame(const Layout &l) {
    return Bevel{.X = I16(l.x + 6 + l.dx),
                 .Y = I16(l.y + 14 + l.dy),
                 .Width = I16(l.w + 1),
                 .Height = I16(l.h + 1),
                 .Depth = 1,
                 .Style = BevelSunken};
}

void DrawFrameDigits(const Layout &l, int frame) {
    DrawTextOpaque(I16(l.x + 42), I16(l.y + l.H + 38), ColLabelText, ColPanelFace,
                   IntToStr(frame + 1, 2));
}

void DrawItem(const BrowserKind &kind, const Layout &l, int n, DialogControls &c) {
    DrawText(I16(l.x + 6), I16(l.y + 5), ColLabelText, kind.Title);
    DrawTextOpaque(I16(l.x + 6), I16(l.y + l.H + 23), ColLabelText, ColPanelFace,
                   kind.InfoLine + IntToStr(GraphicSetState.CurrentGraphicSet, 1));
    std::string second;
    if (kind.Type == PartObject)
        second = "FRAME 00/" + IntToStr(l.Item.FrameCount, 2);
    else if (l.Item.Valid)
        second = IntToStr(l.w, 3) + "x" + IntToStr(l.h, 3) + " PTS";
    else
        second = "000x000 PTS";
    DrawTextOpaque(I16(l.x + 6), I16(l.y + l.H + 38), ColLabelText, ColPanelFace, second);
    const int px = l.x + 7 + l.dx, py = l.y + 15 + l.dy;
    if (l.Item.Valid) {
        PutItemPreview(l.Item, 0, I16(px), I16(py));
    } else {
        FillBox(I16(px), I16(py), I16(l.x + 70 + l.dx), I16(l.y + 34 + l.dy), ColPanelFace);
        DrawText(I16(l.x + 18 + l.dx), I16(l.y + 18 + l.dy), ColMessageText, "INVALID");
        DrawText(I16(l.x + kind.InvalidNameDx + l.dx), I16(l.y + 27 + l.dy), ColMessageText,
                 kind.InvalidName);
    }
    BevelDraw(PreviewFrame(l));
    c = MakeItemControls(kind, l, n);
    DrawControls(c);
}

enum class Choice { None, Cancel, ChangeSet, Add, Number, Previous, Next };

// One handled pass: the controls in their order, the keys, then the first
// reaction that applies. A button with a dashed caption is never polled.
Choice HandlePass(const BrowserKind &kind, int &n, uint8_t key, DialogControls &c) {
    UpdateControls(c, key);
    if (c[Cancel].Button.Clicked) return Choice::Cancel;
    if (c[ChangeSet].Button.Clicked) return Choice::ChangeSet;
    if (c[Add].Button.Clicked) return Choice::Add;
    if (c[Number].Box.Changed && TakeItemNumber(c[Number].Box, n, HighestItemNumber(kind.Type)))
        return Choice::Number;
    if (c[Previous].Button.Clicked) return Choice::Previous;
    if (c[Next].Button.Clicked) return Choice::Next;
    return Choice::None;
}

// ADD THIS: the item becomes a new part in the middle of the view. The size
// is set before AddPart, which clamps the position by it.
void AddItem(const BrowserKind &kind, const Layout &l, int n) {
    SelectionRecord &s = EditorState.Selection;
    const SelectionRecord kept = s;
    s.TypeNumber = static_cast<uint8_t>(n);
    s.Type = kind.Type;
    s.X = I16(EditorState.ViewX + 160 - l.w / 2);
    s.Y = I16(80 - l.h / 2);
    s.Width = static_cast<uint8_t>(l.w);
    s.Height = static_cast<uint8_t>(l.h);
    AddPart();
    if (s.Index == -1) {
        s = kept;
        ShowFullTableMessage(kind.Type);
        DialogState.DialogCancelled = 1;
        return;
    }
    s.Flags = 0;
    EditorState.EditorSettings.DisplayFlags |= kind.DisplayFlag;
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
    DialogState.DialogCancelled = 0;
}

void RunBrowser(const BrowserKind &kind) {
    const SelectionRecord &s = EditorState.Selection;
    const int highest = HighestItemNumber(kind.Type);
    // A number beyond the set's range (from a level file) is read as the
    // editing operations store it: masked.
    int n = s.Type == kind.Type ? (s.TypeNumber & highest) : 0;
    DialogState.DialogCancelled = 1;
    DialogControls c{};
    RunBrowserItems([&](BrowserPanel &panel) {
        const Layout l = LayOut(kind, n);
        BrowserPanelShow(panel, Panel{I16(l.x), I16(l.y), I16(l.W + 80), I16(l.H + 51), nullptr}, 6,
                         14, kind.ClearRight, 95, PreviewFrame(l));
        DrawItem(kind, l, n, c);
        const auto choice = static_cast<Choice>(RunItemLoop(
            l.Item, I16(l.x + 7 + l.dx), I16(l.y + 15 + l.dy),
            [&](uint8_t key) { return static_cast<int>(HandlePass(kind, n, key, c)); },
            [&](int frame) { DrawFrameDigits(l, frame); }));
        HideCursor();
        switch (choice) {
        case Choice::Next:
            ++n;
            return false;
        case Choice::Previous:
            --n;
            return false;
        case Choice::ChangeSet:
            PanelClose(panel.Panel);
            ChangeGraphicSet();
            DialogState.DialogCancelled = 1;
            PanelOpen(panel.Panel);
            return false;
        case Choice::Add:
            AddItem(kind, l, n);
            return true;
        case Choice::Cancel:
            DialogState.DialogCancelled = 1;
            return true;
        case Choice::Number:
        case Choice::None:
            break;
        }
        return false;
    });
}

} // namespace

void SelectPieceToAdd() {
    RunBrowser(PieceBrowser);
}

void SelectObjectToAdd() {
    RunBrowser(ObjectBrowser);
}
