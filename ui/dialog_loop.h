#pragma once
// How to write a dialog. Every modal menu and dialog has the same three
// pieces, in this order in its file:
//
// 1. Its control table (ui/control_table.h): one constant array of
//    ControlEntry built with designated initialisers (or a constexpr helper
//    for rows of alike controls): the labels, then the controls in the order
//    they are polled, each with its Id, place, kind, caption and the keys
//    that click it (Esc on CANCEL, Enter on CONFIRM). The table is also the
//    drawing order. Controls are reached by an enum of Ids:
//    c[Confirm].Button.Clicked. A menu that opens where the pointer is
//    writes its table from its corner (MakeControls(Table, x, y)); a button
//    with nothing to do is switched off (c[Next].Disabled).
// 2. Its handlers: free functions on the dialog's record (its
//    DialogControls and whatever it edits): the values put into the controls
//    before drawing, drawing what the table cannot (pictures, values of
//    their own), one pass (UpdateControls, then the dialog's rules in their
//    order; true ends the dialog) and the store on CONFIRM.
// 3. The shared loop, RunDialog: opens the panel, draws, runs the passes
//    and closes. It also puts back what the dialog draws beside its controls
//    after something drew over the screen (the Refresh hook), runs work that
//    is due on every turn (AfterTurn: animation, an edit a click asked for,
//    the right button) and ends when the program must end
//    (TerminateRequest), so no dialog writes a polling loop or tests either
//    request by hand:
//
//   void EditSomething() {
//       DialogControls c = MakeControls(Table);
//       FillValues(c);
//       DialogLoop loop{.Panel = {25, 20, 270, 119, nullptr}};
//       RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
//                        .Pass = [&c](DialogLoop &l) { return Pass(c, l.Key); }});
//       if (c[Confirm].Button.Clicked) { Store(c); DialogState.DialogCancelled = 0; }
//   }
//
// The steps RunDialog is made of (open, start, pass, pass done, close) and
// RunDialogTurns stay public for the few loops that are not one dialog (a
// browser that swaps its panel between items, the failure screen, the
// message boxes).
#include <cstdint>
#include <functional>

#include "ui/panel.h"

struct DialogLoop;

// What a dialog gives RunDialog; Pass is required.
struct DialogHooks {
    // After the panel is open: labels, controls, pictures, values.
    std::function<void()> Draw = nullptr;
    // One handled pass (cursor hidden, loop.Key set); true ends the dialog.
    std::function<bool(DialogLoop &loop)> Pass = nullptr;
    // Before a handled pass when something drew over the screen
    // (ScreenRefreshRequest): put back what the dialog draws beside its
    // controls.
    std::function<void()> Refresh = nullptr;
    // Every turn, handled or not, after the pass (also after the last one):
    // animation, edits a click asked for, input the pass does not see (the
    // right button's press). Called with the cursor shown; true ends the
    // dialog.
    std::function<bool()> AfterTurn = nullptr;
};

// Leave the mouse range as the caller has it (the colours dialog does).
constexpr uint8_t DialogKeepMouseRange = 0x01;
// Message and question boxes: LastLeftButton is 0 on entry and 1 on exit (so
// the loop they return into handles its next pass); the request flags of the
// editor state are left alone.
constexpr uint8_t DialogMessageStyle = 0x02;
// The refresh request is cleared before each pass instead of after it: a
// refresh that a pass asks for (after a message box over the dialog) makes
// the next pass handled too.
constexpr uint8_t DialogRefreshLasts = 0x04;
// A menu that only the pointer works (the context menu): waiting keys stay
// for the editor (neither taken, dropped nor a reason for a pass), and the
// refresh request is neither answered nor set.
constexpr uint8_t DialogPointerOnly = 0x08;

struct DialogLoop {
    // The dialog's panel; Width 0 means the dialog draws its own background.
    struct Panel Panel = {0, 0, 0, 0, nullptr};
    // DialogKeepMouseRange, DialogMessageStyle, DialogRefreshLasts,
    // DialogPointerOnly.
    uint8_t Flags = 0;
    // The waiting key of the current pass (ReadKey code), 0 when none.
    uint8_t Key = 0;
    int16_t SavedMinX = 0;
    int16_t SavedMaxX = 0;
};

// Saves the mouse range and sets it to 0..319, opens the panel and sets
// DialogCancelled (the dialog clears it when it completes).
void DialogLoopOpen(DialogLoop &loop);
// After the dialog has drawn itself: shows the cursor at CursorX, CursorY and
// drops a key that was waiting.
void DialogLoopStart(DialogLoop &loop);
// One turn of the loop: polls the platform and copies the pointer. True when
// the pass is to be handled (the pointer moved, the left button changed, a key
// is waiting or a screen refresh was requested); the cursor is then hidden and
// Key holds the waiting key, already consumed.
bool DialogLoopPass(DialogLoop &loop);
// Ends a handled pass: remembers the button, clears the refresh request
// (unless DialogRefreshLasts) and shows the cursor.
void DialogLoopPassDone(DialogLoop &loop);
// Hides the cursor, closes the panel, restores the mouse range and asks the
// editor to redraw its screen.
void DialogLoopClose(DialogLoop &loop);

// The turns of RunDialog alone, between DialogLoopStart and DialogLoopClose,
// for a loop whose panel is not one dialog's (a browser that swaps its panel
// between items).
void RunDialogTurns(DialogLoop &loop, const DialogHooks &hooks);

// The loop between DialogLoopStart and DialogLoopClose: calls pass on every
// handled pass (cursor hidden, loop.Key set) until it returns true or
// TerminateRequest is set.
void RunDialogPasses(DialogLoop &loop, const std::function<bool(DialogLoop &loop)> &pass);

// A whole dialog: DialogLoopOpen, hooks.Draw, DialogLoopStart, the passes
// until hooks.Pass returns true or TerminateRequest is set, DialogLoopClose.
void RunDialog(DialogLoop &loop, const DialogHooks &hooks);

// Takes the waiting key, if any, by the program's calling pattern; returns 0
// when there is none.
uint8_t TakeWaitingKey();
