#include "dialogs/part_type_browser.h"

#include <algorithm>

#include "dialogs/browser_items.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/text_box.h"

namespace {

// The minimum picture area, and the box that stands for an invalid item.
constexpr int MinLayoutWidth = 120;
constexpr int MinLayoutHeight = 60;
constexpr int InvalidWidth = 64;
constexpr int InvalidHeight = 20;

struct Layout {
    BrowserItem Item;
    int w, h, W, H, x, y; // picture (or invalid box), picture area, panel corner
};

Layout LayOut(uint8_t type, int n) {
    Layout l{};
    l.Item = ReadBrowserItem(type, n);
    l.w = l.Item.Valid ? l.Item.Width : InvalidWidth;
    l.h = l.Item.Valid ? l.Item.Height : InvalidHeight;
    l.W = std::max(l.w, MinLayoutWidth);
    l.H = std::max(l.h, MinLayoutHeight);
    l.x = 160 - (l.W + 20) / 2;
    l.y = std::max(0, 94 - (l.H + 41) / 2);
    return l;
}

int PreviewX(const Layout &l) {
    return 160 - l.w / 2;
}
int PreviewY(const Layout &l) {
    return 80 - l.h / 2;
}

Bevel PreviewFrame(const Layout &l) {
    return Bevel{I16(PreviewX(l) - 1), I16(PreviewY(l) - 1), I16(l.w + 1), I16(l.h + 1), 1,
                 BevelSunken};
}

struct Controls {
    Button Previous, Next, Change, Cancel;
    TextBox Number;
};

Button MakeButton(int x, int y, int width, int height, const char *caption) {
    return Button{I16(x), I16(y), I16(width), I16(height), caption, 0, 0, 0, 0, 0};
}

void DrawItem(const Layout &l, int n, Controls &c) {
    const int highest = HighestItemNumber(l.Item.Type);
    if (l.Item.Valid) {
        PutItemPreview(l.Item, 0, I16(PreviewX(l)), I16(PreviewY(l)));
    } else {
        FillBox(128, 70, 192, 90, ColPanelFace);
        DrawText(139, 73, ColMessageText, "INVALID");
        if (l.Item.Type == PartObject)
            DrawText(139, 82, ColMessageText, "OBJECT#");
        else
            DrawText(142, 82, ColMessageText, "PIECE#");
    }
    BevelDraw(PreviewFrame(l));
    const int row = l.H / 2 + 86;
    c.Previous = MakeButton(100, row, 46, 10, n > 0 ? "<----" : ">----");
    c.Number = TextBox{TextModeDigits, 0, 150, I16(row), 19, 10, 2, 2, IntToStr(n, 2), 0, 0, 0, 0};
    c.Next = MakeButton(173, row, 46, 10, n < highest ? "---->" : "----<");
    c.Change = MakeButton(117, row + 14, 40, 10, l.Item.Valid ? "CHANGE" : "------");
    c.Cancel = MakeButton(161, row + 14, 40, 10, "CANCEL");
    ButtonInit(c.Previous);
    TextBoxDraw(c.Number);
    ButtonInit(c.Next);
    ButtonInit(c.Change);
    ButtonInit(c.Cancel);
}

enum class Choice { None, Cancel, Change, Number, Previous, Next };

// One handled pass. A button with a dashed caption is never polled and its
// key does nothing.
Choice HandlePass(const Layout &l, int &n, uint8_t key, Controls &c) {
    const int highest = HighestItemNumber(l.Item.Type);
    const bool valid = l.Item.Valid;
    ButtonUpdate(c.Cancel);
    if (valid) ButtonUpdate(c.Change);
    TextBoxUpdate(c.Number);
    if (n > 0) ButtonUpdate(c.Previous);
    if (n < highest) ButtonUpdate(c.Next);
    if (key == KeyEscape) c.Cancel.Clicked = 1;
    if (key == KeyEnter && valid) c.Change.Clicked = 1;
    if (key == KeyLeft && n > 0) c.Previous.Clicked = 1;
    if (key == KeyRight && n < highest) c.Next.Clicked = 1;
    if (c.Cancel.Clicked) return Choice::Cancel;
    if (c.Change.Clicked) return Choice::Change;
    if (c.Number.Changed) {
        const int v = StrToInt(c.Number.Text, 2);
        if (v >= 0 && v <= highest) {
            n = v;
            return Choice::Number;
        }
        c.Number.Changed = 0;
        c.Number.Text = IntToStr(n, 2);
        ShowMessageBox(70, 65, 179, 59,
                       "\rINVALID NUMBER !\r\rPLEASE ENTER ONLY NUMBERS\r\rFROM 0 TO " +
                           IntToStr(highest, 2) + " .");
        TextBoxRedraw(c.Number);
    }
    if (c.Previous.Clicked) return Choice::Previous;
    if (c.Next.Clicked) return Choice::Next;
    return Choice::None;
}

Choice RunItemLoop(const Layout &l, int &n, Controls &c) {
    DialogLoop loop{};
    ShowCursor();
    KeyEventPending = 0;
    const bool animated = l.Item.Type == PartObject && l.Item.Valid;
    int frame = 0;
    FrameClock clock{};
    StartFrameClock(clock);
    while (true) {
        if (DialogLoopPass(loop)) {
            const Choice choice = HandlePass(l, n, loop.Key, c);
            DialogLoopPassDone(loop);
            if (choice != Choice::None) return choice;
        }
        if (animated && FrameClockDue(clock)) {
            frame = NextFrame(frame, l.Item.FrameCount);
            HideCursor();
            PutItemPreview(l.Item, frame, I16(PreviewX(l)), I16(PreviewY(l)));
            ShowCursor();
        }
    }
}

} // namespace

void ChoosePartType() {
    SelectionRecord &s = EditorState.Selection;
    const uint8_t type = s.Type == PartObject ? PartObject : PartTerrain;
    const int highest = HighestItemNumber(type);
    // A number beyond the set's range (from a level file) is read as the
    // editing operations store it: masked.
    int n = s.TypeNumber & highest;
    const int16_t savedMinX = MouseState.MouseMinX, savedMaxX = MouseState.MouseMaxX;
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = 319;
    Panel panel{};
    bool opened = false;
    Layout shown{};
    Controls c{};
    bool finished = false;
    bool cancelled = true;
    while (!finished) {
        const Layout l = LayOut(type, n);
        if (opened && l.W == shown.W && l.H == shown.H) {
            FillBox(I16(l.x + 5), I16(l.y + 5), I16(l.x + 130), I16(l.y + 90), ColPanelFace);
            // A picture wider than the clearing rectangle would leave its
            // edges behind: clear the previous frame's area too.
            const Bevel old = PreviewFrame(shown);
            FillBox(old.X, old.Y, I16(old.X + old.Width), I16(old.Y + old.Height), ColPanelFace);
        } else {
            if (opened) PanelClose(panel);
            panel = Panel{I16(l.x), I16(l.y), I16(l.W + 20), I16(l.H + 41), nullptr};
            PanelOpen(panel);
            opened = true;
        }
        shown = l;
        DrawItem(l, n, c);
        const Choice choice = RunItemLoop(l, n, c);
        DialogState.ScreenRefreshRequest = 1;
        HideCursor();
        switch (choice) {
        case Choice::Next:
            ++n;
            break;
        case Choice::Previous:
            --n;
            break;
        case Choice::Change:
            s.TypeNumber = static_cast<uint8_t>(n);
            cancelled = false;
            finished = true;
            break;
        case Choice::Cancel:
            finished = true;
            break;
        case Choice::Number:
        case Choice::None:
            break;
        }
    }
    DialogState.DialogCancelled = cancelled ? 1 : 0;
    PanelClose(panel);
    MouseState.MouseMinX = savedMinX;
    MouseState.MouseMaxX = savedMaxX;
    DialogState.ScreenRefreshRequest = 1;
}
