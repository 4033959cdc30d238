#include "ui/cursor.h"

#include "app/editor_state.h"
#include "platform/video.h"

uint8_t *ArrowCursor = nullptr;
uint8_t *MoveCursor = nullptr;
uint8_t *ScrollLeftCursor = nullptr;
uint8_t *ScrollRightCursor = nullptr;
uint8_t CursorSave[CursorPictureBytes];

void ShowCursor() {
    const int16_t x = EditorState.CursorX, y = EditorState.CursorY;
    const auto x2 = static_cast<int16_t>(x + 8), y2 = static_cast<int16_t>(y + 15);
    GetImage(x, y, x2, y2, CursorSave);
    if (ArrowCursor != nullptr) PutImageTransparent(x, y, x2, y2, ArrowCursor);
    EditorState.DrawnCursorX = x;
    EditorState.DrawnCursorY = y;
}

void HideCursor() {
    const int16_t x = EditorState.DrawnCursorX, y = EditorState.DrawnCursorY;
    PutImage(x, y, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 15), CursorSave);
}
