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

// The minimum picture area.
constexpr int MinLayoutWidth = 120;
constexpr int MinLayoutHeight = 60;

struct Layout : ItemArea {
    int x, y; // panel corner
};

Layout LayOut(uint8_t type, int n) {
    Layout l{};
    static_cast<ItemArea &>(l) = MeasureItem(type, n, MinLayoutWidth, MinLayoutHeight);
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
    if (c.Number.Changed && TakeItemNumber(c.Number, n, highest)) return Choice::Number;
    if (c.Previous.Clicked) return Choice::Previous;
    if (c.Next.Clicked) return Choice::Next;
    return Choice::None;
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
    BrowserPanel panel{};
    Controls c{};
    bool finished = false;
    bool cancelled = true;
    while (!finished) {
        const Layout l = LayOut(type, n);
        BrowserPanelShow(panel, Panel{I16(l.x), I16(l.y), I16(l.W + 20), I16(l.H + 41), nullptr}, 5,
                         5, 130, 90, PreviewFrame(l));
        DrawItem(l, n, c);
        const auto choice = static_cast<Choice>(RunItemLoop(
            l.Item, I16(PreviewX(l)), I16(PreviewY(l)),
            [&](uint8_t key) { return static_cast<int>(HandlePass(l, n, key, c)); }, [](int) {}));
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
    PanelClose(panel.Panel);
    MouseState.MouseMinX = savedMinX;
    MouseState.MouseMaxX = savedMaxX;
    DialogState.ScreenRefreshRequest = 1;
}
