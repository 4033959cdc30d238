/*
 * Runs the modal loop shared by dialogs, menus and message boxes, in the order open, start, turns,
 * close. A turn becomes a handled pass only when the pointer moved, the left button changed, a key
 * waits or a refresh was requested, and the cursor stays hidden through that pass. The Flags bits
 * choose which shared mouse, pointer and dialog-state fields each step touches.
 */
#include "ui/dialog_loop.h"

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

namespace {
// A zero or negative width or height means no panel: nothing is saved or drawn on open and nothing
// is restored on close.
bool HasPanel(const DialogLoop &loop) {
    return loop.Panel.Width > 0 && loop.Panel.Height > 0;
}
} // namespace

uint8_t TakeWaitingKey() {
    uint8_t key = 0;
    if (KeyEventPending) {
        if (KeyPressed()) key = ReadKey();
        // The event flag is cleared even when no key could be read, so an empty event does not
        // make every later turn a handled pass.
        KeyEventPending = 0;
    }
    return key;
}

void DialogLoopOpen(DialogLoop &loop) {
    loop.Key = 0;
    if (!(loop.Flags & DialogKeepMouseRange)) {
        loop.SavedMinX = MouseState.MouseMinX;
        loop.SavedMaxX = MouseState.MouseMaxX;
        MouseState.MouseMinX = 0;
        MouseState.MouseMaxX = 319;
    }
    loop.Panel.SavedScreen = nullptr;
    if (HasPanel(loop)) PanelOpen(loop.Panel);
    // Set before the dialog runs, so any way out other than the dialog's own confirm reports
    // cancelled; message boxes leave the opener's value alone.
    if (!(loop.Flags & DialogMessageStyle)) DialogState.DialogCancelled = 1;
}

void DialogLoopStart(DialogLoop &loop) {
    if (loop.Flags & DialogMessageStyle) Pointer.LastLeftButton = 0;
    ShowCursor();
    if (!(loop.Flags & DialogPointerOnly)) KeyEventPending = 0;
    loop.Key = 0;
}

bool DialogLoopPass(DialogLoop &loop) {
    PollPlatform();
    Pointer.CursorX = MouseState.MouseX;
    Pointer.CursorY = MouseState.MouseY;
    const bool moved =
        Pointer.CursorX != Pointer.DrawnCursorX || Pointer.CursorY != Pointer.DrawnCursorY;
    const bool button = (Pointer.LastLeftButton != 0) != (MouseState.MouseLeft != 0);
    const bool pointerOnly = (loop.Flags & DialogPointerOnly) != 0;
    const bool refresh = !(loop.Flags & (DialogMessageStyle | DialogPointerOnly)) &&
                         DialogState.ScreenRefreshRequest != 0;
    const bool key = !pointerOnly && KeyEventPending;
    if (!moved && !button && !refresh && !key) {
        loop.Key = 0;
        return false;
    }
    HideCursor();
    loop.Key = pointerOnly ? 0 : TakeWaitingKey();
    return true;
}

void DialogLoopPassDone(DialogLoop &loop) {
    // Recorded after the pass, so the next turn counts only a new press or release as a change.
    Pointer.LastLeftButton = MouseState.MouseLeft ? 1 : 0;
    if (!(loop.Flags & (DialogMessageStyle | DialogRefreshLasts | DialogPointerOnly)))
        DialogState.ScreenRefreshRequest = 0;
    ShowCursor();
}

void DialogLoopClose(DialogLoop &loop) {
    HideCursor();
    if (HasPanel(loop)) PanelClose(loop.Panel);
    if (!(loop.Flags & DialogKeepMouseRange)) {
        MouseState.MouseMinX = loop.SavedMinX;
        MouseState.MouseMaxX = loop.SavedMaxX;
    }
    // A LastLeftButton of 1 makes the loop the box returns into see a change once the button is
    // up, so its next pass is handled; other dialogs ask the editor to redraw instead.
    if (loop.Flags & DialogMessageStyle)
        Pointer.LastLeftButton = 1;
    else if (!(loop.Flags & DialogPointerOnly))
        DialogState.ScreenRefreshRequest = 1;
}

void RunDialogTurns(DialogLoop &loop, const DialogHooks &hooks) {
    bool done = false;
    while (!done && !TerminateRequest) {
        if (DialogLoopPass(loop)) {
            if (hooks.Refresh && !(loop.Flags & DialogMessageStyle) &&
                DialogState.ScreenRefreshRequest)
                hooks.Refresh();
            // With DialogRefreshLasts the request is cleared here, before the pass, and
            // DialogLoopPassDone leaves it alone, so a request that the pass raises survives into
            // the next turn.
            if (loop.Flags & DialogRefreshLasts) DialogState.ScreenRefreshRequest = 0;
            done = hooks.Pass(loop);
            DialogLoopPassDone(loop);
        }
        if (hooks.AfterTurn && hooks.AfterTurn()) done = true;
    }
}

void RunDialogPasses(DialogLoop &loop, const std::function<bool(DialogLoop &loop)> &pass) {
    RunDialogTurns(loop, {.Pass = pass});
}

void RunDialog(DialogLoop &loop, const DialogHooks &hooks) {
    DialogLoopOpen(loop);
    if (hooks.Draw) hooks.Draw();
    DialogLoopStart(loop);
    RunDialogTurns(loop, hooks);
    DialogLoopClose(loop);
}
