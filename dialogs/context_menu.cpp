/*
 * Opens a small menu at the pointer whose captions depend on the selected part's type. It runs
 * until an entry is clicked or the left button goes down outside the menu. With a part selected,
 * the first three entries edit, replicate or remove that part. With none selected, they pick a new
 * object, piece or steel area and place it at the clicked level point. The fourth entry is always
 * the fast screen jump. The level point is taken from the pointer before the menu opens, and the
 * mouse's horizontal range is widened for the menu and restored afterwards.
 */
#include "dialogs/context_menu.h"

#include "dialogs/confirm_remove.h"
#include "dialogs/edit_messages.h"
#include "dialogs/fast_screen_jump.h"
#include "dialogs/part_browsers.h"
#include "dialogs/part_properties.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "platform/mouse.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

constexpr int16_t MenuWidth = 120, MenuHeight = 50;
constexpr int16_t ViewRight = 319;
constexpr int ButtonCount = 4;

// NoEntry means the menu was left by a click outside it.
enum ContextEntry : int { First, Second, Third, Jump, NoEntry = -1 };

// From the menu's corner; the captions follow the selection.
constexpr ControlEntry EntryRow(uint8_t id, int16_t y) {
    return {.Id = id, .Kind = ControlKind::Button, .X = 3, .Y = y, .Width = 114, .Height = 9};
}
// The dashes are drawn last: they touch the third entry's bottom edge.
constexpr ControlEntry Table[] = {
    EntryRow(First, 3),
    EntryRow(Second, 14),
    EntryRow(Third, 25),
    EntryRow(Jump, 38),
    {.X = 7, .Y = 34, .Caption = "------------------"},
};

// Captions by Selection.Type (0 none, 1 object, 2 terrain piece, 3 steel area).
const char *const Captions[4][ButtonCount] = {
    {"NEW INTER. OBJECT", "NEW TERRAIN PIECE", "NEW STEEL AREA", "FAST SCREEN JUMP"},
    {"OBJECT PROPERTIES", "REPLICATE OBJECT", "REMOVE OBJECT", "FAST SCREEN JUMP"},
    {"PIECE PROPERTIES", "REPLICATE PIECE", "REMOVE PIECE", "FAST SCREEN JUMP"},
    {"AREA PROPERTIES", "REPLICATE AREA", "REMOVE STEEL AREA", "FAST SCREEN JUMP"},
};

bool Inside(const Panel &p, int16_t x, int16_t y) {
    // Edges are inclusive, so the menu answers to Width+1 by Height+1 pixels.
    return p.X <= x && x <= p.X + p.Width && p.Y <= y && y <= p.Y + p.Height;
}

// One handled pass: the entry clicked, NoEntry for the left button down
// outside the menu, or nothing yet.
bool Pass(DialogControls &c, const Panel &panel, int &entry) {
    // Passes key 0, so controls react only to the mouse.
    UpdateControls(c, 0);
    for (uint8_t i = 0; i < ButtonCount; ++i) {
        if (c[i].Button.Clicked) {
            entry = i;
            return true;
        }
    }
    // Ends the loop without touching entry, which then stays NoEntry.
    return MouseState.MouseLeft != 0 && !Inside(panel, Pointer.CursorX, Pointer.CursorY);
}

void RunForPart(int entry, int16_t levelX, int16_t levelY) {
    // Only replicate counts as done here. ConfirmRemovePart then sets the flag again from its own
    // answer.
    DialogState.DialogCancelled = entry != Second;
    switch (entry) {
    case First:
        EditPartProperties();
        break;
    case Second:
        ReplicatePart(levelX, levelY);
        break;
    case Third:
        ConfirmRemovePart();
        break;
    case Jump:
        FastScreenJump();
        break;
    default:
        break;
    }
}

void RunForEmptySpace(int entry, int16_t levelX, int16_t levelY) {
    switch (entry) {
    case First:
        SelectObjectToAdd();
        break;
    case Second:
        SelectPieceToAdd();
        break;
    case Third:
        AddSteelArea();
        break;
    case Jump:
        FastScreenJump();
        break;
    default:
        break;
    }
    SelectionRecord &s = EditorState.Selection;
    // Cancelled means nothing ended up selected. This includes leaving the menu by a click outside
    // it.
    DialogState.DialogCancelled = s.Type == PartNone;
    // The jump creates no part, so it must not move the selection.
    if (entry != Jump && s.Type != PartNone) {
        // The new part goes where the user clicked.
        s.X = levelX;
        s.Y = levelY;
        StorePosition();
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
    }
}

} // namespace

void ContextMenu() {
    // X adds the view's horizontal scroll. Y is used as it is, since nothing scrolls the view
    // vertically.
    const int16_t levelX = static_cast<int16_t>(Pointer.CursorX + EditorState.ViewX);
    const int16_t levelY = Pointer.CursorY;
    const int16_t minX = MouseState.MouseMinX, maxX = MouseState.MouseMaxX;
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = ViewRight;

    Panel panel{Pointer.CursorX, Pointer.CursorY, MenuWidth, MenuHeight, nullptr};
    // Flips the menu to the pointer's left near the right edge. Pointer x 250 gives 250+120 = 370
    // > 319, so X becomes 130.
    if (panel.X + MenuWidth > ViewRight) panel.X = static_cast<int16_t>(panel.X - MenuWidth);
    if (panel.Y + MenuHeight > ViewBottom) panel.Y = static_cast<int16_t>(panel.Y - MenuHeight);
    const uint8_t type = EditorState.Selection.Type;
    const bool partSelected = type != PartNone;
    DialogControls c = MakeControls(Table, panel.X, panel.Y);
    // A type above PartSteel falls back to the empty-space captions.
    for (uint8_t i = 0; i < ButtonCount; ++i)
        c[i].Button.Caption = Captions[type <= PartSteel ? type : PartNone][i];

    // Runs until an entry is clicked or the left button goes down outside
    // the menu (NoEntry). Keys are left for the editor.
    int entry = NoEntry;
    DialogLoop loop{.Panel = panel, .Flags = DialogKeepMouseRange | DialogPointerOnly};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass = [&](DialogLoop &) { return Pass(c, panel, entry); }});

    // Dispatch follows the selection as it was when the menu opened.
    if (partSelected)
        RunForPart(entry, levelX, levelY);
    else
        RunForEmptySpace(entry, levelX, levelY);
    // Restores the range the editor had before the menu.
    MouseState.MouseMinX = minX;
    MouseState.MouseMaxX = maxX;
    DialogState.ScreenRefreshRequest = 1;
}
