/*
 * Draws and erases the editor's own pointer. A shape and hot spot give the box the cursor covers
 * and its picture. Erasing copies that box from the clean offscreen picture onto the screen
 * through CursorSaveBuffer. Because erasing reads the current Pointer fields, they must still
 * match the drawn cursor when it is taken off, or the wrong box is restored.
 */
#include "app/editor_cursor.h"

#include "dialogs/selection_frame.h"
#include "level/editor_state.h"
#include "platform/video.h"
#include "ui/cursor.h"
#include "ui/pointer.h"

namespace {

struct CursorBox {
    int16_t X1, Y1, X2, Y2;
    const uint8_t *Picture;
};

// Example: a scroll-left cursor at (100, 50) covers (100, 44)-(108, 59). Arrow and any unknown
// shape fall to the default box.
CursorBox CursorBoxOf(uint8_t shape, int16_t x, int16_t y) {
    switch (shape) {
    case CursorScrollLeft:
        return {x, static_cast<int16_t>(y - 6), static_cast<int16_t>(x + 8),
                static_cast<int16_t>(y + 9), ScrollLeftCursor};
    case CursorScrollRight:
        return {static_cast<int16_t>(x - 8), static_cast<int16_t>(y - 6), x,
                static_cast<int16_t>(y + 9), ScrollRightCursor};
    case CursorMove:
        return {static_cast<int16_t>(x - 3), y, static_cast<int16_t>(x + 5),
                static_cast<int16_t>(y + 15), MoveCursor};
    default:
        return {x, y, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 15), ArrowCursor};
    }
}

} // namespace

void CleanBoxToScreen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t *buffer) {
    {
        const DrawTarget clean(OffscreenBuffer);
        GetImage(x1, y1, x2, y2, buffer);
    }
    const DrawTarget screen(Screen);
    PutImage(x1, y1, x2, y2, buffer);
}

void RestoreCursorBox(uint8_t shape, int16_t x, int16_t y) {
    const CursorBox box = CursorBoxOf(shape, x, y);
    CleanBoxToScreen(box.X1, box.Y1, box.X2, box.Y2, CursorSaveBuffer);
}

void DrawCursor(uint8_t shape, int16_t x, int16_t y) {
    const CursorBox box = CursorBoxOf(shape, x, y);
    if (box.Picture) PutImageTransparent(box.X1, box.Y1, box.X2, box.Y2, box.Picture);
}

void TakeEditorCursorOff() {
    RestoreCursorBox(Pointer.CursorShape, Pointer.CursorX, Pointer.CursorY);
    const DrawTarget screen(Screen);
    DrawSelectionFrame(EditorState.ViewX);
}

void PutEditorCursorOn() {
    const DrawTarget screen(Screen);
    DrawCursor(Pointer.CursorShape, Pointer.CursorX, Pointer.CursorY);
}
