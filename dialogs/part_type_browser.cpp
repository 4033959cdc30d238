/*
 * Lets the user step through the object or terrain-piece numbers of the current graphic set, in a
 * panel sized to each picture, and pick one as the selection's type number. ChoosePartType gives
 * RunBrowserItems a callback that, for the current number, lays out the panel from the measured
 * item, draws it through DrawItem and runs RunItemLoop with HandlePass until some choice ends the
 * loop. Next and Previous step the number and return false, after which the panel is rebuilt.
 * CHANGE stores the number and CANCEL leaves it, and both return true. DialogState.DialogCancelled
 * then tells the caller which of the two happened.
 */
#include "dialogs/part_type_browser.h"

#include <algorithm>

#include "dialogs/browser_items.h"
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

// The minimum picture area.
constexpr int MinLayoutWidth = 120;
constexpr int MinLayoutHeight = 60;

// W and H size the panel, and w and h size the preview picture inside it; x and y are the panel's
// corner.
struct Layout : ItemArea {
    int x, y; // panel corner
};

// Centres the panel on x 160 with 20 pixels beyond the measured width, and on y 94 with 41 beyond
// the height, never above row 0; W 120 and H 60 give x 90 and y 94 - 50 = 44.
Layout LayOut(uint8_t type, int n) {
    Layout l{};
    static_cast<ItemArea &>(l) = MeasureItem(type, n, MinLayoutWidth, MinLayoutHeight);
    l.x = 160 - (l.W + 20) / 2;
    l.y = std::max(0, 94 - (l.H + 41) / 2);
    return l;
}

// The picture is centred on 160, 80; a 40x20 picture starts at 140, 70.
int PreviewX(const Layout &l) {
    return 160 - l.w / 2;
}
int PreviewY(const Layout &l) {
    return 80 - l.h / 2;
}

// The sunken frame starts one pixel left of and above the picture.
Bevel PreviewFrame(const Layout &l) {
    return Bevel{.X = I16(PreviewX(l) - 1),
                 .Y = I16(PreviewY(l) - 1),
                 .Width = I16(l.w + 1),
                 .Height = I16(l.h + 1),
                 .Depth = 1,
                 .Style = BevelSunken};
}

// In the order they are polled, from the left end of the button row under
// the picture; a button with a dashed caption is off.
enum : uint8_t { Cancel, Change, Number, Previous, Next };

// The captions of Change, Previous and Next are left empty here and set by DrawItem for each
// number; Escape, Enter and the arrow keys act as the buttons.
constexpr ControlEntry Table[] = {
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 161,
     .Y = 14,
     .Width = 40,
     .Height = 10,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
    {.Id = Change,
     .Kind = ControlKind::Button,
     .X = 117,
     .Y = 14,
     .Width = 40,
     .Height = 10,
     .Keys = {KeyEnter}},
    {.Id = Number, .Kind = ControlKind::TextBox, .X = 150, .Width = 19, .Height = 10, .Length = 2},
    {.Id = Previous,
     .Kind = ControlKind::Button,
     .X = 100,
     .Width = 46,
     .Height = 10,
     .Keys = {KeyLeft}},
    {.Id = Next,
     .Kind = ControlKind::Button,
     .X = 173,
     .Width = 46,
     .Height = 10,
     .Keys = {KeyRight}},
};

// Draws the picture, or an INVALID notice for a number the set does not define, then rebuilds the
// controls so their captions and states fit n: at 0 Previous reads >---- and is off, at the
// highest number Next reads ----< and is off, and CHANGE is off for an invalid item.
void DrawItem(const Layout &l, int n, DialogControls &c) {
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
    c = MakeControls(Table, 0, l.H / 2 + 86);
    const bool previous = n > 0, next = n < highest, change = l.Item.Valid;
    c[Previous].Button.Caption = previous ? "<----" : ">----";
    c[Previous].Disabled = !previous;
    c[Next].Button.Caption = next ? "---->" : "----<";
    c[Next].Disabled = !next;
    c[Change].Button.Caption = change ? "CHANGE" : "------";
    c[Change].Disabled = !change;
    c[Number].Box.Text = IntToStr(n, 2);
    DrawControls(c);
}

enum class Choice { None, Cancel, Change, Number, Previous, Next };

// One handled pass: the controls, then the first reaction that applies.
Choice HandlePass(const Layout &l, int &n, uint8_t key, DialogControls &c) {
    UpdateControls(c, key);
    if (c[Cancel].Button.Clicked) return Choice::Cancel;
    if (c[Change].Button.Clicked) return Choice::Change;
    // A typed number counts only when TakeItemNumber accepts it against the highest number; it
    // updates n in place, and the callback then returns false so the panel is redrawn for the new
    // number.
    if (c[Number].Box.Changed && TakeItemNumber(c[Number].Box, n, HighestItemNumber(l.Item.Type)))
        return Choice::Number;
    if (c[Previous].Button.Clicked) return Choice::Previous;
    if (c[Next].Button.Clicked) return Choice::Next;
    return Choice::None;
}

} // namespace

void ChoosePartType() {
    SelectionRecord &s = EditorState.Selection;
    // Any selection that is not an object is browsed as a terrain piece.
    const uint8_t type = s.Type == PartObject ? PartObject : PartTerrain;
    const int highest = HighestItemNumber(type);
    // A number beyond the set's range (from a level file) is read as the
    // editing operations store it: masked.
    int n = s.TypeNumber & highest;
    // Stays true unless CHANGE is chosen, so every other way out counts as cancelled.
    bool cancelled = true;
    DialogControls c{};
    RunBrowserItems([&](BrowserPanel &panel) {
        const Layout l = LayOut(type, n);
        BrowserPanelShow(panel, Panel{I16(l.x), I16(l.y), I16(l.W + 20), I16(l.H + 41), nullptr}, 5,
                         5, 130, 90, PreviewFrame(l));
        DrawItem(l, n, c);
        const auto choice = static_cast<Choice>(RunItemLoop(
            l.Item, I16(PreviewX(l)), I16(PreviewY(l)),
            [&](uint8_t key) { return static_cast<int>(HandlePass(l, n, key, c)); }, [](int) {}));
        HideCursor();
        switch (choice) {
        // Neither step needs a bound check, because DrawItem disables the button that would leave
        // the range.
        case Choice::Next:
            ++n;
            return false;
        case Choice::Previous:
            --n;
            return false;
        case Choice::Change:
            // Only CHANGE writes the selection; CANCEL returns with the type number untouched.
            s.TypeNumber = static_cast<uint8_t>(n);
            cancelled = false;
            return true;
        case Choice::Cancel:
            return true;
        case Choice::Number:
        case Choice::None:
            break;
        }
        return false;
    });
    DialogState.DialogCancelled = cancelled ? 1 : 0;
}
