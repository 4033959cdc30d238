#pragma once
// The polling pattern every modal menu and dialog runs:
//
//   DialogLoop loop{};
//   loop.Panel = {x, y, w, h, nullptr};
//   DialogLoopOpen(loop);              // mouse range 0..319, panel drawn
//   ... draw labels and controls ...
//   DialogLoopStart(loop);             // cursor shown, waiting key dropped
//   while (!done) {
//       if (!DialogLoopPass(loop)) continue;   // nothing changed
//       ButtonUpdate(ok); ...                   // cursor is hidden here
//       if (loop.Key == KeyEscape) cancel.Clicked = 1;
//       ...
//       DialogLoopPassDone(loop);               // cursor shown again
//   }
//   DialogLoopClose(loop);             // cursor hidden, panel closed, range back
#include <cstdint>
#include <functional>

#include "ui/panel.h"

// Leave the mouse range as the caller has it (the colours dialog does).
constexpr uint8_t DialogKeepMouseRange = 0x01;
// Message and question boxes: LastLeftButton is 0 on entry and 1 on exit (so
// the loop they return into handles its next pass); the request flags of the
// editor state are left alone.
constexpr uint8_t DialogMessageStyle = 0x02;

struct DialogLoop {
    // The dialog's panel; Width 0 means the dialog draws its own background.
    struct Panel Panel;
    // DialogKeepMouseRange, DialogMessageStyle.
    uint8_t Flags;
    // The waiting key of the current pass (ReadKey code), 0 when none.
    uint8_t Key;
    int16_t SavedMinX;
    int16_t SavedMaxX;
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
// Ends a handled pass: remembers the button, clears the refresh request and
// shows the cursor.
void DialogLoopPassDone(DialogLoop &loop);
// Hides the cursor, closes the panel, restores the mouse range and asks the
// editor to redraw its screen.
void DialogLoopClose(DialogLoop &loop);

// The loop between DialogLoopStart and DialogLoopClose: calls pass on every
// handled pass (cursor hidden, loop.Key set) until it returns true.
void RunDialogPasses(DialogLoop &loop, const std::function<bool(DialogLoop &loop)> &pass);

// Takes the waiting key, if any, by the program's calling pattern; returns 0
// when there is none.
uint8_t TakeWaitingKey();
