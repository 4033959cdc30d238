#pragma once
// The editor screen's own pointer: drawn on the screen over the composed
// picture, taken off before a dialog draws and put back after it.
#include <cstdint>

#include "platform/video.h"

// Copies the box (x1, y1)-(x2, y2) of the clean picture (the
// OffscreenBuffer) onto the screen through `buffer`, which is left holding it.
void CleanBoxToScreen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t *buffer);
// Copies the box under a cursor of `shape` at (x, y) from the clean picture
// onto the screen.
void RestoreCursorBox(uint8_t shape, int16_t x, int16_t y);
// Draws a cursor of `shape` at (x, y) on the current surface.
void DrawCursor(uint8_t shape, int16_t x, int16_t y);

// Takes the cursor off the screen (and shows the selection frame there, as
// dialogs draw over the level with it) / puts it back; the draw target is
// left as it was.
void TakeEditorCursorOff();
void PutEditorCursorOn();

// For its scope the cursor is off the screen and the primitives draw on the
// screen, as every menu, dialog and modal text edit expects; at its end the
// cursor is back and the draw target and clip window from before return.
class EditorCursorHidden {
  public:
    EditorCursorHidden() : Target(Screen) { TakeEditorCursorOff(); }
    ~EditorCursorHidden() { PutEditorCursorOn(); }
    EditorCursorHidden(const EditorCursorHidden &) = delete;
    EditorCursorHidden &operator=(const EditorCursorHidden &) = delete;

  private:
    DrawTarget Target;
};
