#pragma once
// The drawn mouse pointer of dialogs and menus.
#include <cstdint>

// The 9 x 16 cursor pictures (255 transparent); start-up allocates them and
// fills them from the data file. Null until then.
extern uint8_t *ArrowCursor;
extern uint8_t *MoveCursor;
extern uint8_t *ScrollLeftCursor;
extern uint8_t *ScrollRightCursor;
constexpr int CursorPictureBytes = 144;

// The screen under the dialog cursor.
extern uint8_t CursorSave[CursorPictureBytes];

// Saves the screen at (CursorX, CursorY)-(+8, +15), draws the arrow there and
// remembers the place in DrawnCursorX, DrawnCursorY.
void ShowCursor();
// Puts the saved screen back at (DrawnCursorX, DrawnCursorY).
void HideCursor();
