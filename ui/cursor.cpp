/*
 * Draws the arrow at the pointer and takes it off again. ShowCursor saves the 9 x 16 pixels under
 * it (x..x+8, y..y+15, 144 bytes) in the single CursorSave and records the place, so each show
 * must be followed by a hide before the next show.
 */
#include "ui/cursor.h"

#include "platform/video.h"
#include "ui/pointer.h"

uint8_t *ArrowCursor = nullptr;
uint8_t *MoveCursor = nullptr;
uint8_t *ScrollLeftCursor = nullptr;
uint8_t *ScrollRightCursor = nullptr;
uint8_t CursorSave[CursorPictureBytes];

void ShowCursor() {
    const int16_t x = Pointer.CursorX, y = Pointer.CursorY;
    const auto x2 = static_cast<int16_t>(x + 8), y2 = static_cast<int16_t>(y + 15);
    GetImage(x, y, x2, y2, CursorSave);
    if (ArrowCursor != nullptr) PutImageTransparent(x, y, x2, y2, ArrowCursor);
    Pointer.DrawnCursorX = x;
    Pointer.DrawnCursorY = y;
}

void HideCursor() {
    const int16_t x = Pointer.DrawnCursorX, y = Pointer.DrawnCursorY;
    PutImage(x, y, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 15), CursorSave);
}
