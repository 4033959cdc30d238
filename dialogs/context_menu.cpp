#include "dialogs/context_menu.h"

#include "dialogs/confirm_remove.h"
#include "dialogs/edit_messages.h"
#include "dialogs/fast_screen_jump.h"
#include "dialogs/part_browsers.h"
#include "dialogs/part_properties.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

constexpr int16_t MenuWidth = 120, MenuHeight = 50;
constexpr int16_t ButtonWidth = 114, ButtonHeight = 9;
constexpr int16_t ViewRight = 319;
constexpr int ButtonCount = 4;
const int16_t ButtonOffsetY[ButtonCount] = {3, 14, 25, 38};

// Captions by Selection.Type (0 none, 1 object, 2 terrain piece, 3 steel area).
const char *const Captions[4][ButtonCount] = {
    {"NEW INTER. OBJECT", "NEW TERRAIN PIECE", "NEW STEEL AREA", "FAST SCREEN JUMP"},
    {"OBJECT PROPERTIES", "REPLICATE OBJECT", "REMOVE OBJECT", "FAST SCREEN JUMP"},
    {"PIECE PROPERTIES", "REPLICATE PIECE", "REMOVE PIECE", "FAST SCREEN JUMP"},
    {"AREA PROPERTIES", "REPLICATE AREA", "REMOVE STEEL AREA", "FAST SCREEN JUMP"},
};
enum ContextEntry : int { First, Second, Third, Jump, NoEntry = -1 };

bool Inside(const Panel &p, int16_t x, int16_t y) {
    return p.X <= x && x <= p.X + p.Width && p.Y <= y && y <= p.Y + p.Height;
}

// The modal part: runs until a button is clicked (its number) or the left
// button goes down outside the menu (NoEntry). Keys are left for the editor.
int ChooseEntry(const Panel &panel, Button (&buttons)[ButtonCount]) {
    while (true) {
        PollPlatform();
        Pointer.CursorX = MouseState.MouseX;
        Pointer.CursorY = MouseState.MouseY;
        const bool left = MouseState.MouseLeft != 0;
        if (Pointer.CursorX == Pointer.DrawnCursorX && Pointer.CursorY == Pointer.DrawnCursorY &&
            (Pointer.LastLeftButton != 0) == left)
            continue;
        HideCursor();
        for (Button &b : buttons)
            ButtonUpdate(b);
        Pointer.LastLeftButton = left ? 1 : 0;
        ShowCursor();
        for (int i = 0; i < ButtonCount; ++i)
            if (buttons[i].Clicked) return i;
        if (left && !Inside(panel, Pointer.CursorX, Pointer.CursorY)) return NoEntry;
    }
}

void RunForPart(int entry, int16_t levelX, int16_t levelY) {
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
    DialogState.DialogCancelled = s.Type == PartNone;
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
    const int16_t levelX = static_cast<int16_t>(Pointer.CursorX + EditorState.ViewX);
    const int16_t levelY = Pointer.CursorY;
    const int16_t minX = MouseState.MouseMinX, maxX = MouseState.MouseMaxX;
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = ViewRight;

    Panel panel{Pointer.CursorX, Pointer.CursorY, MenuWidth, MenuHeight, nullptr};
    if (panel.X + MenuWidth > ViewRight) panel.X = static_cast<int16_t>(panel.X - MenuWidth);
    if (panel.Y + MenuHeight > ViewBottom) panel.Y = static_cast<int16_t>(panel.Y - MenuHeight);
    PanelOpen(panel);
    const uint8_t type = EditorState.Selection.Type;
    const bool partSelected = type != PartNone;
    Button buttons[ButtonCount];
    for (int i = 0; i < ButtonCount; ++i) {
        buttons[i] = Button{static_cast<int16_t>(panel.X + 3),
                            static_cast<int16_t>(panel.Y + ButtonOffsetY[i]),
                            ButtonWidth,
                            ButtonHeight,
                            Captions[type <= PartSteel ? type : PartNone][i],
                            0,
                            0,
                            0,
                            0,
                            0};
        ButtonInit(buttons[i]);
    }
    DrawText(static_cast<int16_t>(panel.X + 7), static_cast<int16_t>(panel.Y + 34), ColLabelText,
             "------------------");
    DialogState.DialogCancelled = 1;
    ShowCursor();

    const int entry = ChooseEntry(panel, buttons);
    HideCursor();
    PanelClose(panel);

    if (partSelected)
        RunForPart(entry, levelX, levelY);
    else
        RunForEmptySpace(entry, levelX, levelY);
    MouseState.MouseMinX = minX;
    MouseState.MouseMaxX = maxX;
    DialogState.ScreenRefreshRequest = 1;
}
